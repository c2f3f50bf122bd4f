// Snippets by property id.
#include "engine/accessors/CSSnippetPropertyAccessor.h"

#include <stdexcept>

#include "engine/model/CMRange.h"
#include "engine/model/CMSnippet.h"

namespace {

enum : std::int32_t { kName = 0, kPreset = 1, kKind = 2, kLabel = 3, kComment = 4, kText = 5, kPlaceholders = 6 };

CMSnippet& snippet(ICSPropertyAccessor* accessor) { return *static_cast<CMSnippet*>(accessor->getAccessedObject()); }

std::string* textField(CMSnippet& s, std::int32_t id) {
    switch (id) {
        case kName: return &s.name;
        case kLabel: return &s.label;
        case kComment: return &s.comment;
        case kText: return &s.text;
        default: return nullptr;
    }
}

}  // namespace

bool CSSnippetPropertyAccessor::getBool(std::int32_t id, std::int32_t) {
    CMSnippet& s = snippet(this);
    return id == kPreset && s.isPreset() && s.getPath().empty();
}

std::string CSSnippetPropertyAccessor::getString(std::int32_t id, std::int32_t) {
    const std::string* field = textField(snippet(this), id);
    return field != nullptr ? *field : std::string();
}

void CSSnippetPropertyAccessor::setString(std::int32_t id, const std::string& value, std::int32_t) {
    if (std::string* field = textField(snippet(this), id)) *field = value;
}

std::int32_t CSSnippetPropertyAccessor::getInt(std::int32_t id, std::int32_t) {
    return id == kKind ? snippet(this).connType : 0;
}

void CSSnippetPropertyAccessor::setInt(std::int32_t id, std::int32_t value, std::int32_t) {
    if (id == kKind) snippet(this).connType = value;
}

std::int32_t CSSnippetPropertyAccessor::getCount(std::int32_t id) {
    return id == kPlaceholders ? static_cast<std::int32_t>(snippet(this).getPlaceholders().count()) : 0;
}

CMObject* CSSnippetPropertyAccessor::getObject(std::int32_t id, std::int32_t index) {
    if (id != kPlaceholders) return nullptr;
    const COList<CMRange*>& ranges = snippet(this).getPlaceholders();
    if (index < 0 || static_cast<std::uint64_t>(index) >= ranges.count()) {
        throw std::out_of_range("placeholder index outside the list");
    }
    return ranges.at(static_cast<std::uint64_t>(index));
}

void CSSnippetPropertyAccessor::_insertObject(std::int32_t id, CMObject* object, std::int32_t index) {
    auto* range = dynamic_cast<CMRange*>(object);
    if (id == kPlaceholders && range != nullptr) snippet(this).insertPlaceholder(range, index);
}

void CSSnippetPropertyAccessor::removeAllObjects(std::int32_t id) {
    if (id == kPlaceholders) snippet(this).takePlaceholders();
}
