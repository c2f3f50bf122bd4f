// Text and list-property helpers of the designers' one-line texts.
#include "engine/sqlgen/DefinitionTextHelpers.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"

namespace {

struct AccessorClose {
    void operator()(ICSPropertyAccessor* accessor) const { closePropertyAccessor(accessor); }
};
using Accessor = std::unique_ptr<ICSPropertyAccessor, AccessorClose>;

}  // namespace

void trimCharacters(std::string& text, const char* characters) {
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::int64_t findOutsideQuotes(char wanted, const std::string& text, char quote) {
    bool inside = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == quote) {
            inside = !inside;
        } else if (!inside && text[i] == wanted) {
            return static_cast<std::int64_t>(i);
        }
    }
    return -1;
}

std::int64_t findBlankOutsideQuotes(const std::string& text, char quote) { return findOutsideQuotes(' ', text, quote); }

void splitAtFirstDotOutsideQuotes(const std::string& text, std::string& head, std::string& tail) {
    const std::int64_t dot = findOutsideQuotes('.', text, '"');
    if (dot < 0) {
        tail = text;
        return;
    }
    head = text.substr(0, static_cast<std::size_t>(dot));
    tail = text.substr(static_cast<std::size_t>(dot) + 1);
}

std::int64_t findNoCase(const std::string& text, const std::string& pattern) {
    const std::size_t at = toUpperString(text).find(toUpperString(pattern));
    return at == std::string::npos ? -1 : static_cast<std::int64_t>(at);
}

std::int64_t rfindNoCase(const std::string& text, const std::string& pattern) {
    const std::size_t at = toUpperString(text).rfind(toUpperString(pattern));
    return at == std::string::npos ? -1 : static_cast<std::int64_t>(at);
}

std::vector<std::string> splitAtTopLevelCommas(const std::string& text) {
    std::vector<std::string> pieces;
    if (text.empty()) {
        return pieces;
    }
    std::string current;
    int depth = 0;
    char quote = '\0';
    for (char c : text) {
        if (quote != '\0') {
            quote = c == quote ? '\0' : quote;  // a doubled quote closes and reopens: the same stretch
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(' || c == '[') {
            ++depth;
        } else if ((c == ')' || c == ']') && depth > 0) {
            --depth;
        } else if (c == ',' && depth == 0) {
            pieces.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    pieces.push_back(current);
    return pieces;
}

ICSPropertyAccessor* openPropertyAccessor(CMObject* object) {
    ICSPropertyAccessor* accessor =
        CSAppFactory::instance()->getPropertyAccessorFactory()->createPropertyAccessor(object);
    if (accessor != nullptr) {
        accessor->disableLock();
    }
    return accessor;
}

void closePropertyAccessor(ICSPropertyAccessor* accessor) {
    if (accessor != nullptr) {
        accessor->endLock();
        delete accessor;
    }
}

CMObject* insertNewListObject(ICSPropertyAccessor* accessor, std::int32_t propertyId, std::int32_t objectType,
                              std::int32_t index) {
    if (accessor == nullptr) {
        return nullptr;
    }
    CMObject* object = CSAppFactory::instance()->getObjectFactory()->createObject(objectType);
    if (object != nullptr) {
        accessor->insertObject(propertyId, object, index);
    }
    return object;
}

std::string joinListProperty(CMObject* object, std::int32_t propertyId) {
    Accessor accessor(openPropertyAccessor(object));
    if (accessor == nullptr) {
        return {};
    }
    std::vector<std::string> items;
    const std::int32_t count = accessor->getCount(propertyId);
    for (std::int32_t i = 0; i < count; ++i) {
        items.push_back(accessor->getString(propertyId, i));
    }
    return joinStrings(items, ", ");
}

void splitIntoListProperty(CMObject* object, const std::string& text, std::int32_t propertyId, char separator) {
    const std::vector<std::string> pieces =
        separator == ',' ? splitAtTopLevelCommas(text) : splitStringByCharToVector(text, separator);
    Accessor accessor(openPropertyAccessor(object));
    if (accessor == nullptr) {
        return;
    }
    accessor->removeAllStrings(propertyId);
    for (std::string piece : pieces) {
        trimInPlace(piece);
        accessor->insertString(propertyId, piece, -1);
    }
}

void deleteListObjects(ICSPropertyAccessor* accessor, std::int32_t propertyId) {
    std::vector<CMObject*> held;
    const std::int32_t count = accessor->getCount(propertyId);
    for (std::int32_t i = 0; i < count; ++i) {
        held.push_back(accessor->getObject(propertyId, i));
    }
    accessor->removeAllObjects(propertyId);
    for (CMObject* object : held) {
        delete object;
    }
}
