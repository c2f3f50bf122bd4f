// The structure synchronization form by property id.
#include "engine/accessors/CSStructureSyncFormPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMStructureSyncForm.h"

namespace {

using Form = CMStructureSyncForm;
namespace Rule = CSPropertyRule;

// A holder is stored as it is; anything else, null included, clears the reference.
constexpr std::uint32_t kHolder = Rule::AcceptsNull | Rule::ReplaceOnSet;

const CSPropertyRow kFormRows[] = {
    rows::reference<Form>(0, [](Form& m) -> auto& { return m.sourceHolder; }, kHolder),
    rows::reference<Form>(1, [](Form& m) -> auto& { return m.targetHolder; }, kHolder),
    rows::objectGetter<Form>(2, [](Form& m) { return m.getStructureSync(); }),
    rows::field<Form>(3, [](Form& m) -> auto& { return m.groupingMode; }),
    rows::objects<Form>(4, [](Form& m) { return m.getGroupedRows(); }, Rule::ReadOnly),
    rows::objects<Form>(5, [](Form& m) { return m.getDisplayRows(); }, Rule::ReadOnly),
    rows::field<Form>(6, [](Form& m) -> auto& { return m.progressPercent; }),
    rows::field<Form>(7, [](Form& m) -> auto& { return m.progressStepCount; }),
    rows::field<Form>(8, [](Form& m) -> auto& { return m.statusText; }),
};

}  // namespace

std::span<const CSPropertyRow> CSStructureSyncFormPropertyAccessor::properties() const { return kFormRows; }
