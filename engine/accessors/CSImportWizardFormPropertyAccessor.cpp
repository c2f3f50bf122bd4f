// The import wizard's model and progress record by property id.
#include "engine/accessors/CSImportWizardFormPropertyAccessor.h"

#include <array>
#include <utility>

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMImportWizardForm.h"

namespace {

using Wizard = CMImportWizardForm;
using Progress = CMImportProgressInfo;
namespace Rule = CSPropertyRule;

constexpr std::int32_t kFirstFlagId = 2;

template <std::size_t I>
void* wizardFlag(CMObject* model) {
    return &static_cast<Wizard*>(model)->flags[I];
}

template <std::size_t I>
void* progressCounter(CMObject* model) {
    return &static_cast<Progress*>(model)->counters[I];
}

template <std::size_t... I>
constexpr auto wizardFlagRows(std::index_sequence<I...>) {
    return std::array<CSPropertyRow, sizeof...(I)>{
        CSPropertyRow{static_cast<std::int32_t>(kFirstFlagId + I), CSPropertyKind::Bool, 0, &wizardFlag<I>, nullptr}...};
}

template <std::size_t... I>
constexpr auto counterRows(std::index_sequence<I...>) {
    return std::array<CSPropertyRow, sizeof...(I)>{CSPropertyRow{static_cast<std::int32_t>(I), CSPropertyKind::UInt64,
                                                                 Rule::ReadOnly, &progressCounter<I>, nullptr}...};
}

const auto kWizardRows = [] {
    constexpr auto flags = wizardFlagRows(std::make_index_sequence<Wizard::kFlagCount>());
    std::array<CSPropertyRow, 2 + flags.size()> all{
        rows::objectGetter<Wizard>(0, [](Wizard& m) { return m.getImport(); }),
        rows::objectGetter<Wizard>(1, [](Wizard& m) { return m.getProgressInfo(); }),
    };
    for (std::size_t i = 0; i < flags.size(); ++i) all[2 + i] = flags[i];
    return all;
}();

const auto kProgressRows = [] {
    constexpr auto counters = counterRows(std::make_index_sequence<Progress::kCounterCount>());
    std::array<CSPropertyRow, counters.size() + 2> all{};
    for (std::size_t i = 0; i < counters.size(); ++i) all[i] = counters[i];
    all[counters.size()] = rows::field<Progress>(8, [](Progress& m) -> auto& { return m.messages; }, Rule::BoundsTested);
    all[counters.size() + 1] = rows::field<Progress>(9, [](Progress& m) -> auto& { return m.lastValue; });
    return all;
}();

}  // namespace

std::span<const CSPropertyRow> CSImportWizardFormPropertyAccessor::properties() const { return kWizardRows; }

std::span<const CSPropertyRow> CSImportProgressInfoPropertyAccessor::properties() const { return kProgressRows; }
