// The find-in-database form accessor.
#include "engine/accessors/CSFindInDBFormPropertyAccessor.h"

#include "engine/model/CMHolder.h"
#include "engine/model/tools/CMFindInDBForm.h"

CSFindInDBFormPropertyAccessor::CSFindInDBFormPropertyAccessor(ICSAppFactory* appFactory, CMObject* model)
    : CSPropertyAccessorBase(appFactory, model), m_form(static_cast<CMFindInDBForm*>(model)) {}

bool* CSFindInDBFormPropertyAccessor::flag(std::int32_t id) {
    switch (id) {
        case PropCaseSensitive:
            return &m_form->caseSensitive;
        case PropIncludeTable:
            return &m_form->includeTable;
        case PropIncludeView:
            return &m_form->includeView;
        case PropIncludeFunction:
            return &m_form->includeFunction;
        case PropIncludeQuery:
            return &m_form->includeQuery;
        case PropIncludeIndex:
            return &m_form->includeIndex;
        case PropIncludeTrigger:
            return &m_form->includeTrigger;
        case PropIncludeEvent:
            return &m_form->includeEvent;
        case PropIncludeMaterializedView:
            return &m_form->includeMaterializedView;
        default:
            return nullptr;
    }
}

std::int32_t* CSFindInDBFormPropertyAccessor::integer(std::int32_t id) {
    switch (id) {
        case PropLookIn:
            return &m_form->lookIn;
        case PropSearchMode:
            return &m_form->searchMode;
        case PropObjectCount:
            return &m_form->objectCount;
        case PropMatchedCount:
            return &m_form->matchedCount;
        default:
            return nullptr;
    }
}

bool CSFindInDBFormPropertyAccessor::getBool(std::int32_t id, std::int32_t) {
    const bool* value = flag(id);
    return value != nullptr && *value;
}

std::string CSFindInDBFormPropertyAccessor::getString(std::int32_t id, std::int32_t) {
    return id == PropSearchText ? m_form->searchText : std::string();
}

std::int32_t CSFindInDBFormPropertyAccessor::getInt(std::int32_t id, std::int32_t) {
    const std::int32_t* value = integer(id);
    return value != nullptr ? *value : 0;
}

CMObject* CSFindInDBFormPropertyAccessor::getObject(std::int32_t id, std::int32_t index) {
    switch (id) {
        case PropScope:
            return m_form->getScope();
        case PropResults:
            // A negative index turns into a huge one, which `at` refuses like any other outside the list.
            return m_form->getResults().at(static_cast<std::size_t>(index));
        default:
            return nullptr;
    }
}

std::int32_t CSFindInDBFormPropertyAccessor::getCount(std::int32_t id) {
    return id == PropResults ? static_cast<std::int32_t>(m_form->getResults().size()) : 0;
}

void CSFindInDBFormPropertyAccessor::setBool(std::int32_t id, bool value, std::int32_t) {
    if (bool* target = flag(id)) {
        *target = value;
    }
}

void CSFindInDBFormPropertyAccessor::setString(std::int32_t id, const std::string& value, std::int32_t) {
    if (id == PropSearchText) {
        m_form->searchText = value;
    }
}

void CSFindInDBFormPropertyAccessor::setInt(std::int32_t id, std::int32_t value, std::int32_t) {
    if (std::int32_t* target = integer(id)) {
        *target = value;
    }
}

void CSFindInDBFormPropertyAccessor::setObject(std::int32_t id, CMObject* object, std::int32_t) {
    if (id == PropScope) {
        m_form->setScope(object);
    }
}

void CSFindInDBFormPropertyAccessor::setObjectProperty(std::int32_t id, CMObject* object) {
    if (id == PropScope) {
        m_form->setScope(dynamic_cast<CMHolder*>(object));
    }
}
