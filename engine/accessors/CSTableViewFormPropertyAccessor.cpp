// The data tab's form model by property id.
#include "engine/accessors/CSTableViewFormPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMDataViewConditions.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMForeignKeyPath.h"
#include "engine/model/CMTableViewForm.h"

namespace {

using Form = CMTableViewForm;
namespace Rule = CSPropertyRule;

Form& form(CMObject* model) { return *static_cast<Form*>(model); }

constexpr CSPropertyHooks kStopHooks{
    .getFlag = [](CMObject* model) { return form(model).stopRequested.load(); },
    .setFlag = [](CMObject* model, bool value) { form(model).stopRequested = value; },
};
constexpr CSPropertyHooks kAutoCommitHooks{.getFlag = [](CMObject* model) { return form(model).sessionAutoCommit(); }};
constexpr CSPropertyHooks kInTransactionHooks{
    .getFlag = [](CMObject* model) { return form(model).sessionInTransaction(); }};
constexpr CSPropertyHooks kReceivedHooks{
    .getNumber = [](CMObject* model) { return static_cast<std::int64_t>(form(model).receivedRows()); }};

const CSPropertyRow kRows[] = {
    rows::field<Form>(0, [](Form& m) -> auto& { return m.currentPage; }),
    rows::field<Form>(1, [](Form& m) -> auto& { return m.recordsPerPage; }),
    rows::field<Form>(2, [](Form& m) -> auto& { return m.currentRow; }),
    rows::field<Form>(3, [](Form& m) -> auto& { return m.usePaging; }),
    rows::reference<Form>(4, [](Form& m) -> auto& { return m.object; }, Rule::AcceptsNull | Rule::ReplaceOnSet),
    rows::objectGetter<Form>(5, [](Form& m) -> CMObject* { return m.getForeignKeyPath(); }),
    rows::objectGetter<Form>(6, [](Form& m) -> CMObject* { return m.dataset(); }),
    rows::computed(7, CSPropertyKind::Bool, &kStopHooks),
    rows::objectGetter<Form>(8, [](Form& m) -> CMObject* { return m.getSorts(); }),
    rows::field<Form>(9, [](Form& m) -> auto& { return m.filterActive; }),
    rows::field<Form>(10, [](Form& m) -> auto& { return m.filterProfileNames; }, Rule::BoundsTested),
    rows::field<Form>(11, [](Form& m) -> auto& { return m.filterProfileName; }),
    rows::objectGetter<Form>(12, [](Form& m) -> CMObject* { return m.getFilters(); }),
    rows::computed(13, CSPropertyKind::Bool, &kAutoCommitHooks, Rule::ReadOnly),
    rows::computed(14, CSPropertyKind::Bool, &kInTransactionHooks, Rule::ReadOnly),
    rows::readOnly<Form>(15, [](Form& m) -> auto& { return m.transactionsAvailable; }),
    rows::readOnly<Form>(16, [](Form& m) -> auto& { return m.hasPrimaryKey; }),
    rows::field<Form>(18, [](Form& m) -> auto& { return m.sqlTextMode; }),
    rows::computed(19, CSPropertyKind::UInt64, &kReceivedHooks, Rule::ReadOnly),
    rows::readOnly<Form>(20, [](Form& m) -> auto& { return m.sql; }),
};

}  // namespace

std::span<const CSPropertyRow> CSTableViewFormPropertyAccessor::properties() const { return kRows; }

bool CSTableViewFormPropertyAccessor::getBool(std::int32_t id, std::int32_t index) {
    if (id == 17) {
        auto* model = dynamic_cast<Form*>(getAccessedObject());
        return model != nullptr && model->hasForeignKeyForm(index);
    }
    return CSPropertyAccessorBase::getBool(id, index);
}
