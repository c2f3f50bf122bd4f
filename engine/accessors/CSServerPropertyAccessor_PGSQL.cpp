// Saved PostgreSQL connections by property id.
#include "engine/accessors/CSServerPropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tools/CMProfile.h"

namespace {

using Server = CMServer_PGSQL;
namespace Rule = CSPropertyRule;

Server& server(CMObject* model) { return *static_cast<Server*>(model); }

// The server owns what its lists hold and parents it (a saved query takes its project's cloud mark as it is
// parented); clearing a whole list through the accessor is not offered.
constexpr std::uint32_t kList = Rule::Owned | Rule::Parented | Rule::NoClear;

constexpr CSPropertyHooks kActiveSessions{
    .getNumber = [](CMObject* m) -> std::int64_t { return server(m).activeSessionCountRef()->load(); }};
constexpr CSPropertyHooks kServerType{
    .getNumber = [](CMObject* m) -> std::int64_t { return server(m).getServerType(); }};

// The databases are the server's child holders.
constexpr CSPropertyHooks kCatalogs{
    .accepts = &rows::isA<CMCatalog_PGSQL>,
    .count = [](CMObject* m) { return static_cast<std::int32_t>(server(m).getCatalogs()->count()); },
    .at = [](CMObject* m, std::int32_t index) -> CMObject* {
        return server(m).getCatalogs()->at(static_cast<std::uint64_t>(index));
    },
    .insert = [](CMObject* m, CMObject* catalog, std::int32_t index) {
        server(m).insertCatalog(static_cast<CMCatalog_PGSQL*>(catalog), index);
    },
    .remove = [](CMObject* m, CMObject* catalog) { server(m).removeCatalog(static_cast<CMCatalog_PGSQL*>(catalog)); },
    .removeAt = [](CMObject* m, std::int32_t index) {
        server(m).removeObjectAt(index);
    },
};

const CSPropertyRow kServerRows[] = {
    rows::field<Server>(0, [](Server& m) -> auto& { return m.name; }),
    rows::field<Server>(1, [](Server& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::computed(3, CSPropertyKind::Int, &kActiveSessions, Rule::ReadOnly),
    rows::field<Server>(4, [](Server& m) -> auto& { return m.serverVersion; }),
    rows::field<Server>(5, [](Server& m) -> auto& { return m.serverVersionText; }),
    rows::computed(6, CSPropertyKind::Object, &rows::kVirtualGroupHooks),
    rows::computed(7, CSPropertyKind::Int, &kServerType, Rule::ReadOnly),
    rows::objectGetter<Server>(8, [](Server& m) -> CMObject* { return m.getSettings(); }),
    rows::objects<Server>(9, [](Server& m) { return m.getQueries(); }, kList | Rule::AppendOnly),
    rows::objects<Server>(10, [](Server& m) { return m.getUsers(); }, kList | Rule::AppendOnly),
    rows::objects<Server>(11, [](Server& m) { return m.getRoles(); }, kList | Rule::AppendOnly),
    rows::objects<Server>(12, [](Server& m) { return m.getGroups(); }, kList | Rule::AppendOnly),
    rows::objects<Server>(13, [](Server& m) { return m.getTablespaces(); }, kList | Rule::AppendOnly),
    rows::computed(14, CSPropertyKind::ObjectList, &kCatalogs, kList),
    rows::objects<Server>(16, [](Server& m) { return m.getQueryGroups(); }, kList),
    rows::objects<Server>(17, [](Server& m) { return m.getQueryExportProfiles(); }, kList),
    rows::field<Server>(18, [](Server& m) -> auto& { return m.lastSystemOID; }),
    rows::field<Server>(19, [](Server& m) -> auto& { return m.connectionId; }),
    rows::field<Server>(20, [](Server& m) -> auto& { return m.cloudText2; }),
    rows::field<Server>(21, [](Server& m) -> auto& { return m.flag21; }),
    rows::field<Server>(22, [](Server& m) -> auto& { return m.flag22; }),
    rows::field<Server>(23, [](Server& m) -> auto& { return m.isChanged; }),
    rows::field<Server>(24, [](Server& m) -> auto& { return m.cloudText3; }),
    rows::field<Server>(25, [](Server& m) -> auto& { return m.text25; }),
    rows::field<Server>(26, [](Server& m) -> auto& { return m.text26; }),
    rows::field<Server>(27, [](Server& m) -> auto& { return m.value27; }),
    rows::field<Server>(28, [](Server& m) -> auto& { return m.value28; }),
    rows::field<Server>(29, [](Server& m) -> auto& { return m.value29; }),
    rows::field<Server>(30, [](Server& m) -> auto& { return m.syncUserName; }),
    rows::field<Server>(31, [](Server& m) -> auto& { return m.syncSSHUserName; }),
    rows::field<Server>(32, [](Server& m) -> auto& { return m.syncHTTPUserName; }),
    rows::field<Server>(33, [](Server& m) -> auto& { return m.flag33; }),
    rows::field<Server>(34, [](Server& m) -> auto& { return m.alternativeUserName; }),
    rows::field<Server>(35, [](Server& m) -> auto& { return m.alternativeSSHUserName; }),
    rows::field<Server>(36, [](Server& m) -> auto& { return m.alternativeHTTPUserName; }),
    rows::field<Server>(37, [](Server& m) -> auto& { return m.text37; }),
    rows::field<Server>(38, [](Server& m) -> auto& { return m.dateStyle; }),
};

constexpr std::int32_t kPublicCollection = Server::PropPrivilegeCollection;

}  // namespace

std::span<const CSPropertyRow> CSServerPropertyAccessor_PGSQL::properties() const { return kServerRows; }

CMObject* CSServerPropertyAccessor_PGSQL::getObject(std::int32_t id, std::int32_t index) {
    if (id == kPublicCollection) return server(m_accessedObject).getPrivilegeCollection();
    return CSPropertyAccessorBase::getObject(id, index);
}

std::int32_t CSServerPropertyAccessor_PGSQL::getCount(std::int32_t id) {
    if (id == kPublicCollection) return 1;
    return CSPropertyAccessorBase::getCount(id);
}
