// Restore form, recovery form and form services by property id.
#include "engine/accessors/CSRestoreFormPropertyAccessor.h"

#include <array>
#include <utility>

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMFormServices.h"
#include "engine/model/CMRecoverForm.h"
#include "engine/model/CMRestoreForm.h"
#include "engine/model/ICSForm.h"

namespace {

using Restore = CMRestoreForm;
namespace Rule = CSPropertyRule;

CMRestoreForm& restoreForm(CMObject* model) { return *static_cast<CMRestoreForm*>(model); }

constexpr CSPropertyHooks kRestoreJob{
    .accepts = &rows::isA<CMRestore>,
    .getRef = [](CMObject* m) -> CMObject* { return restoreForm(m).getRestore(); },
    // The accessor hands the job this one replaces to the garbage centre.
    .setRef = [](CMObject* m, CMObject* job) { restoreForm(m).replaceRestore(static_cast<CMRestore*>(job)); },
};

// The counters are written by the restore engine's worker while the window reads them: atomic stores and loads.
template <std::atomic<std::int64_t> CMRestoreForm::*Counter>
constexpr CSPropertyHooks kCounter{
    .getNumber = [](CMObject* m) { return (restoreForm(m).*Counter).load(); },
    .setNumber = [](CMObject* m, std::int64_t value) { (restoreForm(m).*Counter).store(value); },
};

template <std::int32_t Id>
void* restoreFlag(CMObject* model) {
    return restoreForm(model).flag(Id);
}

template <std::size_t... I>
constexpr auto flagRows(std::index_sequence<I...>) {
    return std::array<CSPropertyRow, sizeof...(I)>{CSPropertyRow{static_cast<std::int32_t>(Restore::kFirstFlagId + I),
                                                                 CSPropertyKind::Bool, Rule::ReadOnly,
                                                                 &restoreFlag<Restore::kFirstFlagId + I>, nullptr}...};
}

const auto kRestoreRows = [] {
    constexpr auto flags =
        flagRows(std::make_index_sequence<Restore::kLastFlagId - Restore::kFirstFlagId + 1>());
    std::array<CSPropertyRow, 5 + flags.size()> all{
        rows::computed(0, CSPropertyKind::Object, &kRestoreJob, Rule::Owned),
        rows::computed(1, CSPropertyKind::Int64, &kCounter<&Restore::objectCount>),
        rows::computed(2, CSPropertyKind::Int64, &kCounter<&Restore::recordCount>),
        rows::computed(3, CSPropertyKind::Int64, &kCounter<&Restore::processedObjects>),
        rows::computed(4, CSPropertyKind::Int64, &kCounter<&Restore::processedRecords>),
    };
    for (std::size_t i = 0; i < flags.size(); ++i) all[5 + i] = flags[i];
    return all;
}();

const CSPropertyRow kRecoverRows[] = {
    rows::objects<CMRecoverForm>(0, [](CMRecoverForm& m) { return m.getInfos(); },
                                 Rule::Owned | Rule::DeleteRemoved),
};

CMFormServices& services(CMObject* model) { return *static_cast<CMFormServices*>(model); }

}  // namespace

std::span<const CSPropertyRow> CSRestoreFormPropertyAccessor::properties() const { return kRestoreRows; }

std::span<const CSPropertyRow> CSRecoverFormPropertyAccessor::properties() const { return kRecoverRows; }

ICSInterface* CSFormServicesPropertyAccessor::getInterface(std::int32_t id, std::int32_t index) {
    if (id != 0) return nullptr;
    if (index < 0) throw std::out_of_range("form list index");
    return services(m_accessedObject).getForms().at(static_cast<std::uint64_t>(index));
}

std::int32_t CSFormServicesPropertyAccessor::getCount(std::int32_t id) {
    return id == 0 ? static_cast<std::int32_t>(services(m_accessedObject).getForms().count()) : 0;
}

void CSFormServicesPropertyAccessor::insertInterface(std::int32_t id, ICSInterface* value, std::int32_t index) {
    auto* form = dynamic_cast<ICSForm*>(value);
    if (id == 0 && form != nullptr) services(m_accessedObject).insertForm(form, index);
}

void CSFormServicesPropertyAccessor::removeInterface(std::int32_t id, ICSInterface* value) {
    auto* form = dynamic_cast<ICSForm*>(value);
    if (id == 0 && form != nullptr) services(m_accessedObject).removeForm(form);
}
