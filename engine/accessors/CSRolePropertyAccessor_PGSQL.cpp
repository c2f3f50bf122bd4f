// Roles, groups and role memberships by property id.
#include "engine/accessors/CSRolePropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"

namespace {

using Role = CMRole_PGSQL;
using Group = CMGroup_PGSQL;
using Member = CMRoleMember_PGSQL;
using Kinds = CMPrivilegeCollectionBase_PGSQL;
namespace Rule = CSPropertyRule;

// Grantee lists own their entries, parent them, and append whatever the index.
constexpr std::uint32_t kGranteeList = Rule::Owned | Rule::Parented | Rule::AppendOnly;

constexpr CSPropertyHooks kPassword{
    .getText = [](CMObject* m) { return static_cast<Role*>(m)->password; },
    .setText = [](CMObject* m, const std::string& text) { static_cast<Role*>(m)->setPassword(text); },
};

// A membership list whose inserted entries take the list's direction.
template <bool MemberOf>
struct MembershipList {
    static Role::MemberList* list(Role& role) { return MemberOf ? role.getMemberOf() : role.getMembers(); }
    static constexpr CSPropertyHooks hooks = [] {
        CSPropertyHooks h = rows::listHooks<Role>([](Role& m) { return list(m); });
        h.afterInsert = [](CMObject*, CMObject* entry) { static_cast<Member*>(entry)->isMemberOfEntry = MemberOf; };
        return h;
    }();
};

template <class Model, int Kind>
CSPropertyRow privileges(std::int32_t id) {
    return rows::objects<Model>(id, [](Model& m) { return m.getPrivileges(Kind); }, kGranteeList);
}

const CSPropertyRow kRoleRows[] = {
    rows::field<Role>(0, [](Role& m) -> auto& { return m.name; }),
    rows::field<Role>(1, [](Role& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Role>(3, [](Role& m) -> auto& { return m.oid; }),
    rows::computed(4, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Role>(5, [](Role& m) -> auto& { return m.comment; }),
    rows::field<Role>(6, [](Role& m) -> auto& { return m.canLogin; }),
    rows::computed(7, CSPropertyKind::String, &kPassword),
    rows::field<Role>(8, [](Role& m) -> auto& { return m.passwordEncryption; }),
    rows::field<Role>(9, [](Role& m) -> auto& { return m.connectionLimit; }),
    rows::field<Role>(10, [](Role& m) -> auto& { return m.expiryDate; }),
    rows::field<Role>(11, [](Role& m) -> auto& { return m.isSuperuser; }),
    rows::field<Role>(12, [](Role& m) -> auto& { return m.canCreateDatabases; }),
    rows::field<Role>(13, [](Role& m) -> auto& { return m.canCreateRoles; }),
    rows::field<Role>(14, [](Role& m) -> auto& { return m.inheritsPrivileges; }),
    rows::field<Role>(15, [](Role& m) -> auto& { return m.canUpdateCatalog; }),
    rows::field<Role>(16, [](Role& m) -> auto& { return m.canReplicate; }),
    rows::field<Role>(17, [](Role& m) -> auto& { return m.canBypassRowSecurity; }),
    rows::computed(18, CSPropertyKind::ObjectList, &MembershipList<true>::hooks, kGranteeList),
    rows::computed(19, CSPropertyKind::ObjectList, &MembershipList<false>::hooks, kGranteeList),
    privileges<Role, Kinds::PrivilegesOnDatabases>(20),
    privileges<Role, Kinds::PrivilegesOnSchemas>(21),
    privileges<Role, Kinds::PrivilegesOnTablespaces>(22),
    privileges<Role, Kinds::PrivilegesOnLanguages>(23),
    privileges<Role, Kinds::PrivilegesOnFunctions>(24),
    privileges<Role, Kinds::PrivilegesOnTables>(25),
    // The model keeps views before materialized views; the ids name them the other way round.
    privileges<Role, Kinds::PrivilegesOnMaterializedViews>(26),
    privileges<Role, Kinds::PrivilegesOnViews>(27),
    privileges<Role, Kinds::PrivilegesOnSequences>(28),
    privileges<Role, Kinds::PrivilegesOnColumns>(29),
    privileges<Role, Kinds::PrivilegesOnForeignDataWrappers>(30),
    privileges<Role, Kinds::PrivilegesOnForeignServers>(31),
};

const CSPropertyRow kGroupRows[] = {
    rows::field<Group>(0, [](Group& m) -> auto& { return m.name; }),
    rows::field<Group>(1, [](Group& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Group>(3, [](Group& m) -> auto& { return m.oid; }),
    rows::computed(4, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Group>(5, [](Group& m) -> auto& { return m.members.mutableValues(); }, Rule::BoundsTested),
    privileges<Group, Kinds::PrivilegesOnDatabases>(6),
    privileges<Group, Kinds::PrivilegesOnSchemas>(7),
    privileges<Group, Kinds::PrivilegesOnTablespaces>(8),
    privileges<Group, Kinds::PrivilegesOnLanguages>(9),
    privileges<Group, Kinds::PrivilegesOnFunctions>(10),
    privileges<Group, Kinds::PrivilegesOnTables>(11),
    privileges<Group, Kinds::PrivilegesOnViews>(12),
    privileges<Group, Kinds::PrivilegesOnSequences>(13),
};

const CSPropertyRow kMemberRows[] = {
    rows::field<Member>(0, [](Member& m) -> auto& { return m.name; }),
    rows::field<Member>(1, [](Member& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Member>(3, [](Member& m) -> auto& { return m.granted; }),
    rows::field<Member>(4, [](Member& m) -> auto& { return m.adminOption; }),
};

}  // namespace

std::span<const CSPropertyRow> CSRolePropertyAccessor_PGSQL::properties() const { return kRoleRows; }

std::span<const CSPropertyRow> CSGroupPropertyAccessor_PGSQL::properties() const { return kGroupRows; }

std::span<const CSPropertyRow> CSRoleMemberPropertyAccessor_PGSQL::properties() const { return kMemberRows; }

void CSGroupPropertyAccessor_PGSQL::insertString(std::int32_t id, const std::string& value, std::int32_t index) {
    if (id == Group::PropMembers &&
        (index < -1 || index > static_cast<std::int32_t>(static_cast<Group*>(m_accessedObject)->members.count()))) {
        return;
    }
    CSPropertyAccessorBase::insertString(id, value, index);
}
