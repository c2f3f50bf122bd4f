// Users and user-member entries by property id.
#include "engine/accessors/CSUserPropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMUserMember_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"

namespace {

using User = CMUser_PGSQL;
using Member = CMUserMember_PGSQL;
namespace Rule = CSPropertyRule;

constexpr std::uint32_t kGrants = Rule::Owned | Rule::Parented | Rule::AppendOnly;

constexpr CSPropertyHooks kPassword{
    .getText = [](CMObject* m) { return static_cast<User*>(m)->password; },
    .setText = [](CMObject* m, const std::string& text) { static_cast<User*>(m)->setPassword(text); },
};

const CSPropertyRow kUserRows[] = {
    rows::field<User>(0, [](User& m) -> auto& { return m.name; }),
    rows::field<User>(1, [](User& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<User>(3, [](User& m) -> auto& { return m.oid; }),
    rows::computed(4, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::computed(5, CSPropertyKind::String, &kPassword),
    rows::field<User>(6, [](User& m) -> auto& { return m.passwordEncryption; }),
    rows::field<User>(7, [](User& m) -> auto& { return m.expiryDate; }),
    rows::field<User>(8, [](User& m) -> auto& { return m.isSuperuser; }),
    rows::field<User>(9, [](User& m) -> auto& { return m.canCreateDatabases; }),
    rows::field<User>(10, [](User& m) -> auto& { return m.groups.mutableValues(); }, Rule::BoundsTested),
    rows::objects<User>(11, [](User& m) { return m.getPrivileges(User::PrivilegesOnDatabases); }, kGrants),
    rows::objects<User>(12, [](User& m) { return m.getPrivileges(User::PrivilegesOnSchemas); }, kGrants),
    rows::objects<User>(13, [](User& m) { return m.getPrivileges(User::PrivilegesOnTablespaces); }, kGrants),
    rows::objects<User>(14, [](User& m) { return m.getPrivileges(User::PrivilegesOnLanguages); }, kGrants),
    rows::objects<User>(15, [](User& m) { return m.getPrivileges(User::PrivilegesOnFunctions); }, kGrants),
    rows::objects<User>(16, [](User& m) { return m.getPrivileges(User::PrivilegesOnTables); }, kGrants),
    rows::objects<User>(17, [](User& m) { return m.getPrivileges(User::PrivilegesOnViews); }, kGrants),
    rows::objects<User>(18, [](User& m) { return m.getPrivileges(User::PrivilegesOnSequences); }, kGrants),
};

const CSPropertyRow kMemberRows[] = {
    rows::field<Member>(0, [](Member& m) -> auto& { return m.name; }),
    rows::field<Member>(1, [](Member& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Member>(3, [](Member& m) -> auto& { return m.granted; }),
};

}  // namespace

std::span<const CSPropertyRow> CSUserPropertyAccessor_PGSQL::properties() const { return kUserRows; }

std::span<const CSPropertyRow> CSUserMemberPropertyAccessor_PGSQL::properties() const { return kMemberRows; }
