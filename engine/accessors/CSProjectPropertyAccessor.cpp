// Projects and data transfer options by property id.
#include "engine/accessors/CSProjectPropertyAccessor.h"

#include <array>
#include <utility>

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMDataTransferOption.h"
#include "engine/model/CMModel.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMSnippet.h"
#include "engine/model/CMVirtualGroup.h"

namespace {

using Project = CMProject;
namespace Rule = CSPropertyRule;

CMProject& project(CMObject* model) { return *static_cast<CMProject*>(model); }


// The connections are the project's child holders.
constexpr CSPropertyHooks kServers{
    .accepts = &rows::isA<CMServer>,
    .count = [](CMObject* m) { return static_cast<std::int32_t>(project(m).getHolders()->count()); },
    .at = [](CMObject* m, std::int32_t index) -> CMObject* {
        return project(m).getHolders()->at(static_cast<std::uint64_t>(index));
    },
    .insert = [](CMObject* m, CMObject* server, std::int32_t index) {
        project(m).insertObject(static_cast<CMServer*>(server), index);
    },
    .remove = [](CMObject* m, CMObject* server) { project(m).removeObject(static_cast<CMServer*>(server)); },
    .removeAt = [](CMObject* m, std::int32_t index) {
        project(m).removeObject(project(m).getHolders()->at(static_cast<std::uint64_t>(index)));
    },
    // A connection of a cloud project is a cloud object.
    .afterInsert = [](CMObject* m, CMObject* server) {
        static_cast<CMServer*>(server)->flag22 = project(m).kind == CMProject::KindCloud;
    },
};

// The snippets: inserting makes the project the parent, removing clears it.
constexpr CSPropertyHooks kSnippets{
    .accepts = &rows::isA<CMSnippet>,
    .count = [](CMObject* m) { return static_cast<std::int32_t>(project(m).getSnippets()->count()); },
    .at = [](CMObject* m, std::int32_t index) -> CMObject* {
        return project(m).getSnippets()->at(static_cast<std::uint64_t>(index));
    },
    .insert = [](CMObject* m, CMObject* snippet, std::int32_t index) {
        project(m).insertSnippet(static_cast<CMSnippet*>(snippet), index);
    },
    .remove = [](CMObject* m, CMObject* snippet) { project(m).removeSnippet(static_cast<CMSnippet*>(snippet)); },
    .removeAt = [](CMObject* m, std::int32_t index) {
        project(m).removeSnippet(project(m).getSnippets()->at(static_cast<std::uint64_t>(index)));
    },
};

constexpr std::uint32_t kOwnedPart = Rule::Owned | Rule::Parented;

const CSPropertyRow kProjectRows[] = {
    rows::field<Project>(0, [](Project& m) -> auto& { return m.name; }),
    rows::computed(1, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::readOnly<Project>(2, [](Project& m) -> auto& { return m.kind; }),
    rows::field<Project>(3, [](Project& m) -> auto& { return m.ownerAccountId; }),
    rows::field<Project>(4, [](Project& m) -> auto& { return m.ownerUserId; }),
    rows::field<Project>(5, [](Project& m) -> auto& { return m.cloudProjectId; }),
    rows::field<Project>(6, [](Project& m) -> auto& { return m.initial; }),
    rows::field<Project>(7, [](Project& m) -> auto& { return m.otherUser; }),
    rows::field<Project>(8, [](Project& m) -> auto& { return m.role; }),
    rows::field<Project>(9, [](Project& m) -> auto& { return m.memberCount; }),
    rows::computed(10, CSPropertyKind::ObjectList, &kServers, kOwnedPart | Rule::NoClear),
    // A model placed in a project takes over the project's cloud mark through its parent setter.
    rows::objects<Project>(11, [](Project& m) { return m.getModels(); }, kOwnedPart),
    rows::objects<Project>(12, [](Project& m) { return m.getVirtualGroups(); }, kOwnedPart | Rule::NoClear),
    rows::objects<Project>(13, [](Project& m) { return m.getOtherVirtualGroups(); }, kOwnedPart | Rule::NoClear),
    rows::computed(14, CSPropertyKind::ObjectList, &kSnippets, Rule::Owned | Rule::NoClear),
};

template <std::size_t I>
void* transferFlag(CMObject* model) {
    return &static_cast<CMDataTransferOption*>(model)->flags[I];
}

template <std::size_t... I>
constexpr auto transferRows(std::index_sequence<I...>) {
    return std::array<CSPropertyRow, sizeof...(I)>{
        CSPropertyRow{static_cast<std::int32_t>(I), CSPropertyKind::Bool, 0, &transferFlag<I>, nullptr}...};
}

constexpr auto kTransferRows = transferRows(std::make_index_sequence<CMDataTransferOption::kFlagCount>());

}  // namespace

std::span<const CSPropertyRow> CSProjectPropertyAccessor::properties() const { return kProjectRows; }

std::span<const CSPropertyRow> CSDataTransferOptionPropertyAccessor::properties() const { return kTransferRows; }
