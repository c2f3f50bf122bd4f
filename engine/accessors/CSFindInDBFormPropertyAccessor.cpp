// The find-in-database form accessor.
#include "engine/accessors/CSFindInDBFormPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMHolder.h"
#include "engine/model/tools/CMFindInDBForm.h"

namespace {

using Form = CMFindInDBForm;
using Accessor = CSFindInDBFormPropertyAccessor;

constexpr CSPropertyHooks kScope{.getRef = [](CMObject* m) { return static_cast<Form*>(m)->getScope(); }};

// The results are read only: the search fills them.
constexpr CSPropertyHooks kResults{
    .count = [](CMObject* m) { return static_cast<std::int32_t>(static_cast<Form*>(m)->getResults().size()); },
    .at = [](CMObject* m, std::int32_t index) -> CMObject* {
        return static_cast<Form*>(m)->getResults()[static_cast<std::size_t>(index)];
    },
};

const CSPropertyRow kRows[] = {
    rows::computed(Accessor::PropScope, CSPropertyKind::Object, &kScope, CSPropertyRule::ReadOnly),
    rows::field<Form>(Accessor::PropSearchText, [](Form& m) -> auto& { return m.searchText; }),
    rows::field<Form>(Accessor::PropLookIn, [](Form& m) -> auto& { return m.lookIn; }),
    rows::field<Form>(Accessor::PropSearchMode, [](Form& m) -> auto& { return m.searchMode; }),
    rows::field<Form>(Accessor::PropObjectCount, [](Form& m) -> auto& { return m.objectCount; }),
    rows::field<Form>(Accessor::PropMatchedCount, [](Form& m) -> auto& { return m.matchedCount; }),
    rows::field<Form>(Accessor::PropCaseSensitive, [](Form& m) -> auto& { return m.caseSensitive; }),
    rows::field<Form>(Accessor::PropIncludeTable, [](Form& m) -> auto& { return m.includeTable; }),
    rows::field<Form>(Accessor::PropIncludeView, [](Form& m) -> auto& { return m.includeView; }),
    rows::field<Form>(Accessor::PropIncludeFunction, [](Form& m) -> auto& { return m.includeFunction; }),
    rows::field<Form>(Accessor::PropIncludeQuery, [](Form& m) -> auto& { return m.includeQuery; }),
    rows::field<Form>(Accessor::PropIncludeIndex, [](Form& m) -> auto& { return m.includeIndex; }),
    rows::field<Form>(Accessor::PropIncludeTrigger, [](Form& m) -> auto& { return m.includeTrigger; }),
    rows::field<Form>(Accessor::PropIncludeEvent, [](Form& m) -> auto& { return m.includeEvent; }),
    rows::field<Form>(Accessor::PropIncludeMaterializedView,
                      [](Form& m) -> auto& { return m.includeMaterializedView; }),
    rows::computed(Accessor::PropResults, CSPropertyKind::ObjectList, &kResults, CSPropertyRule::ReadOnly),
};

}  // namespace

CSFindInDBFormPropertyAccessor::CSFindInDBFormPropertyAccessor(ICSAppFactory* appFactory, CMObject* model)
    : CSPropertyAccessorBase(appFactory, model), m_form(static_cast<CMFindInDBForm*>(model)) {}

std::span<const CSPropertyRow> CSFindInDBFormPropertyAccessor::properties() const { return kRows; }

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
