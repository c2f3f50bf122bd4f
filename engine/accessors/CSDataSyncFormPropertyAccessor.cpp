// The data synchronization models by property id.
#include "engine/accessors/CSDataSyncFormPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMDataSyncForm.h"

namespace {

using Form = CMDataSyncForm;
using TableMapping = CMDataSyncTableMapping;
using FieldMapping = CMDataSyncFieldMapping;
namespace Rule = CSPropertyRule;

constexpr CSPropertyHooks kProgress{.getReal = [](CMObject* m) { return static_cast<Form*>(m)->progress.load(); }};

const CSPropertyRow kFormRows[] = {
    rows::objectGetter<Form>(0, [](Form& m) { return m.getDataSync(); }),
    rows::computed(1, CSPropertyKind::Double, &kProgress, Rule::ReadOnly),
    rows::readOnly<Form>(2, [](Form& m) -> auto& { return m.message; }),
};

constexpr auto kFieldList = [](TableMapping& m) { return m.getFields(); };
constexpr auto kKeyList = [](TableMapping& m) { return m.getKeys(); };

// The mapping lists insert at an index above 0 and append for 0 and -1, as the data synchronization profiles
// have always filled them.
template <auto List>
constexpr CSPropertyHooks mappingHooks() {
    CSPropertyHooks hooks = rows::listHooks<TableMapping>(List);
    hooks.insert = [](CMObject* m, CMObject* element, std::int32_t index) {
        rows::ListHooks<TableMapping, decltype(List)>::hooks.insert(m, element, index > 0 ? index : -1);
    };
    return hooks;
}

constexpr CSPropertyHooks kFieldHooks = mappingHooks<kFieldList>();
constexpr CSPropertyHooks kKeyHooks = mappingHooks<kKeyList>();
constexpr std::uint32_t kMappingList = Rule::Owned | Rule::DeleteRemoved;

const CSPropertyRow kTableMappingRows[] = {
    rows::field<TableMapping>(0, [](TableMapping& m) -> auto& { return m.selected; }),
    rows::field<TableMapping>(1, [](TableMapping& m) -> auto& { return m.sourceTable; }),
    rows::field<TableMapping>(2, [](TableMapping& m) -> auto& { return m.targetTable; }),
    rows::computed(3, CSPropertyKind::ObjectList, &kFieldHooks, kMappingList),
    rows::computed(4, CSPropertyKind::ObjectList, &kKeyHooks, kMappingList),
};

const CSPropertyRow kFieldMappingRows[] = {
    rows::field<FieldMapping>(0, [](FieldMapping& m) -> auto& { return m.sourceField; }),
    rows::field<FieldMapping>(1, [](FieldMapping& m) -> auto& { return m.targetField; }),
};

}  // namespace

std::span<const CSPropertyRow> CSDataSyncFormPropertyAccessor::properties() const { return kFormRows; }

std::span<const CSPropertyRow> CSDataSyncTableMappingPropertyAccessor::properties() const { return kTableMappingRows; }

std::span<const CSPropertyRow> CSDataSyncFieldMappingPropertyAccessor::properties() const { return kFieldMappingRows; }
