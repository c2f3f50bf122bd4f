// Virtual groups in the model and in "vgroup.json": exact file bytes for local and cloud holders, naming,
// renaming, putting in and taking out (the item's type counts), deleting, fetching back into a fresh model, and
// files that are garbage or hold wrong JSON types.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tools/CMProfile.h"
#include "engine/objects/CSObjectDeleter.h"
#include "engine/objects/CSObjectRenamer.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/session/CSVirtualGroupService.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

constexpr std::int32_t kTable = CMVirtualGroupType::Table;

// One server "srv" > database "shop" > schema "public" with tables and a table export profile, in a project.
struct Tree {
    Tree(ICSAppFactory* app, CMProject* project) {
        server = new CMServer_PGSQL;
        server->name = "srv";
        project->addObject(server);
        catalog = new CMCatalog_PGSQL;
        catalog->name = "shop";
        server->addObject(catalog);
        schema = new CMSchema_PGSQL;
        schema->name = "public";
        catalog->addObject(schema);
        CSPropertyAccessorScope lock(app, schema, CSPropertyAccessorScope::Lock::Write);
        for (const char* name : {"t", "u", "v"}) {
            auto* table = new CMTable_PGSQL;
            table->name = name;
            lock->insertObject(CMSchema_PGSQL::PropTables, table, -1);
            tables.push_back(table);
        }
        profile = new CMTableExportProfile;
        profile->name = "t";  // named like table t
        lock->insertObject(CMSchema_PGSQL::PropTableExportProfiles, profile, -1);
    }
    std::vector<std::string> groupNames() const {
        std::vector<std::string> names;
        for (CMVirtualGroup* group : schema->getTableGroups()->items()) names.push_back(group->name);
        return names;
    }
    CMServer_PGSQL* server;
    CMCatalog_PGSQL* catalog;
    CMSchema_PGSQL* schema;
    std::vector<CMTable_PGSQL*> tables;
    CMTableExportProfile* profile;
};

class VirtualGroupServiceTest : public ::testing::Test {
protected:
    VirtualGroupServiceTest() { useProfiles(context); }

    void useProfiles(CMContext& target) {
        CSPropertyAccessorScope options(app, target.getCoreOptions(), CSPropertyAccessorScope::Lock::Write);
        options->setString(CMOptions::PropProfileFolder, (temp.path() / "Profiles").string(), -1);
    }
    std::string file() const { return TempDir::read(temp.path() / "Profiles" / "vgroup.json"); }
    std::unique_ptr<CSVirtualGroupService> service() { return std::make_unique<CSVirtualGroupService>(app); }
    static std::unique_ptr<COList<CMBase*>> list(std::initializer_list<CMBase*> objects) {
        auto result = std::make_unique<COList<CMBase*>>();
        for (CMBase* object : objects) result->add(object);
        return result;
    }

    ICSAppFactory* app = CSAppFactory::instance();
    TempDir temp;
    CMContext context;
    Tree tree{app, context.getLocalProject()};
};

TEST_F(VirtualGroupServiceTest, FirstGroupOfALocalSchemaWritesTheWholePath) {
    CMVirtualGroup* group = service()->createVirtualGroup(tree.schema, kTable);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getParent(), tree.schema);
    EXPECT_EQ(file(),
              R"({"version":"1.1","vgroups":[],"connections":[{"conn_name":"srv","conn_type":"PGSQL","vgroups":[],)"
              R"("catalogs":[{"catalog_name":"shop","vgroups":[],"schemas":[{"schema_name":"public","vgroups":[)"
              R"({"vgroup_name":"New Group","vgroup_type":"TABLE","items":[]}]}]}]}]})");
}

TEST_F(VirtualGroupServiceTest, NewGroupNamesCountUpAndReuseAFreedNumber) {
    auto groups = service();
    CMVirtualGroup* first = groups->createVirtualGroup(tree.schema, kTable);
    CMVirtualGroup* second = groups->createVirtualGroup(tree.schema, kTable);
    groups->createVirtualGroup(tree.schema, kTable);
    EXPECT_EQ(tree.groupNames(), (std::vector<std::string>{"New Group", "New Group 2", "New Group 3"}));
    groups->createVirtualGroup(tree.schema, CMVirtualGroupType::View);  // another kind counts apart
    EXPECT_EQ(tree.schema->getViewGroups()->items().front()->name, "New Group");
    EXPECT_EQ(groups->dropVirtualGroups(*list({second})), 0);
    groups->createVirtualGroup(tree.schema, kTable);
    EXPECT_EQ(tree.groupNames(), (std::vector<std::string>{"New Group", "New Group 3", "New Group 2"}));
    EXPECT_EQ(first->name, "New Group");
}

TEST_F(VirtualGroupServiceTest, RenameRefusesInvalidAndTakenNames) {
    auto groups = service();
    CMVirtualGroup* a = groups->createVirtualGroup(tree.schema, kTable);
    CMVirtualGroup* b = groups->createVirtualGroup(tree.schema, kTable);
    groups->createVirtualGroup(tree.schema, CMVirtualGroupType::View);
    ICSErrorCenter* errors = app->getErrorCenterFactory()->getShared();
    struct Case {
        std::string name;
        bool ok;
    };
    const Case cases[] = {
        {"", false},           {" lead", false},  {"trail ", false},  {"tab\t", false}, {"a/b", false},
        {"a:b", false},        {"a\\b", false},   {"a|b", false},     {"bell\x07", false}, {"del\x7f", false},
        {"New Group 2", false},  // b's name, same kind and holder
        {"New Group", true},     // its own name
        {"Orders", true},        {"mid space ok", true},
    };
    for (const Case& c : cases) {
        const std::string before = a->name;
        const std::string fileBefore = file();
        const std::int32_t code = groups->renameVirtualGroup(a, c.name);
        if (c.ok) {
            EXPECT_EQ(code, 0) << c.name;
            EXPECT_EQ(a->name, c.name);
            EXPECT_NE(file().find("\"vgroup_name\":\"" + c.name + "\""), std::string::npos) << c.name;
        } else {
            ASSERT_GT(code, 0) << c.name;
            std::string title, message;
            EXPECT_TRUE(errors->takeError(code, title, message));
            EXPECT_EQ(message, "The group name is either invalid or already exist");
            EXPECT_EQ(a->name, before) << c.name;
            EXPECT_EQ(file(), fileBefore) << c.name;
        }
    }
    // The view group may share a table group's name.
    CMVirtualGroup* view = tree.schema->getViewGroups()->items().front();
    EXPECT_EQ(groups->renameVirtualGroup(view, b->name), 0);
}

TEST_F(VirtualGroupServiceTest, PutInTakeOutAndFetchBackIntoAFreshModel) {
    auto groups = service();
    CMVirtualGroup* a = groups->createVirtualGroup(tree.schema, kTable);
    CMVirtualGroup* b = groups->createVirtualGroup(tree.schema, kTable);
    CMTable_PGSQL* t = tree.tables[0];
    groups->addObjectsToVirtualGroup(*list({t, tree.profile, tree.tables[1]}), a);
    EXPECT_EQ(t->getVirtualGroup(), a);
    EXPECT_EQ(a->getMembers()->count(), 3u);
    // Table t moves to b: its item leaves a, the export profile named t stays there.
    groups->addObjectsToVirtualGroup(*list({t}), b);
    EXPECT_EQ(t->getVirtualGroup(), b);
    EXPECT_EQ(tree.profile->getVirtualGroup(), a);
    const std::string text = file();
    EXPECT_NE(text.find(R"("vgroup_name":"New Group","vgroup_type":"TABLE","items":[{"name":"t","type":"TEPROFILE"},)"
                        R"({"name":"u","type":"TABLE"}])"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("vgroup_name":"New Group 2","vgroup_type":"TABLE","items":[{"name":"t","type":"TABLE"}])"),
              std::string::npos)
        << text;
    // Taking out a list whose first object is in a: only a's members leave.
    groups->removeObjectsFromVirtualGroup(*list({tree.tables[1], t}));
    EXPECT_EQ(tree.tables[1]->getVirtualGroup(), nullptr);
    EXPECT_EQ(t->getVirtualGroup(), b);

    // A fresh model of the same connection finds the groups and their members again from the file.
    CMContext again;
    useProfiles(again);
    Tree fresh(app, again.getLocalProject());
    groups->fetchVirtualGroups(fresh.schema, kTable);
    ASSERT_EQ(fresh.groupNames(), (std::vector<std::string>{"New Group", "New Group 2"}));
    CMVirtualGroup* freshA = fresh.schema->getTableGroups()->items()[0];
    CMVirtualGroup* freshB = fresh.schema->getTableGroups()->items()[1];
    EXPECT_EQ(fresh.profile->getVirtualGroup(), freshA);
    EXPECT_EQ(fresh.tables[0]->getVirtualGroup(), freshB);
    EXPECT_EQ(fresh.tables[1]->getVirtualGroup(), nullptr);
    EXPECT_EQ(freshA->getMembers()->count(), 1u);

    // Deleting b in the first model: the fresh model's next fetch drops it and ungroups its member.
    EXPECT_EQ(groups->dropVirtualGroups(*list({b})), 0);
    EXPECT_EQ(t->getVirtualGroup(), nullptr);
    groups->fetchVirtualGroups(fresh.schema, kTable);
    EXPECT_EQ(fresh.groupNames(), std::vector<std::string>{"New Group"});
    EXPECT_EQ(fresh.tables[0]->getVirtualGroup(), nullptr);
}

TEST_F(VirtualGroupServiceTest, CloudProjectGroupsGoToTheCloudFileWithTheProjectId) {
    auto* project = new CMProject;
    project->kind = CMProject::KindCloud;
    project->cloudProjectId = "p1";
    context.insertProject(project, -1);
    Tree cloud(app, project);
    auto groups = service();
    ASSERT_NE(groups->createVirtualGroup(cloud.schema, kTable), nullptr);
    ASSERT_NE(groups->createVirtualGroup(project, CMVirtualGroupType::Connection), nullptr);
    const std::string path = groups->groupFilePath(&context, project);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(TempDir::read(path),
              R"({"project_connections":[{"proj_id":"p1","connections":[{"conn_name":"srv","conn_type":"PGSQL",)"
              R"("vgroups":[],"catalogs":[{"catalog_name":"shop","vgroups":[],"schemas":[{"schema_name":"public",)"
              R"("vgroups":[{"vgroup_name":"New Group","vgroup_type":"TABLE","items":[],"proj_id":"p1"}]}]}]}]}],)"
              R"("project_vgroups":[{"vgroup_name":"New Group","vgroup_type":"CONNECTION","items":[],"proj_id":"p1"}]})");
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "Profiles" / "vgroup.json"));
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

TEST_F(VirtualGroupServiceTest, UnreadableFileIsKeptAsideAndWrongTypesAreIgnored) {
    std::filesystem::create_directories(temp.path() / "Profiles");
    struct Case {
        const char* text;
        bool keptAside;
    };
    const Case cases[] = {
        {"{\"version\":\"1.1\",\"vgroups\":[", true},  // truncated
        {"garbage", true},
        {"[1,2,3]", true},  // JSON, but not an object
        {R"({"version":7,"vgroups":{},"connections":[{"conn_name":1},{"conn_name":"srv","conn_type":"PGSQL","catalogs":"x"}]})",
         false},
    };
    for (const Case& c : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(temp.path() / "Profiles")) {
            std::filesystem::remove(entry.path());
        }
        temp.write("Profiles/vgroup.json", c.text);
        auto groups = service();
        groups->fetchVirtualGroups(tree.schema, kTable);  // nothing to find, nothing breaks
        CMVirtualGroup* group = groups->createVirtualGroup(tree.schema, kTable);
        ASSERT_NE(group, nullptr) << c.text;
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path() / "Profiles")) {
            if (entry.path().filename().string().starts_with("vgroup.json.unreadable-")) {
                aside.push_back(TempDir::read(entry.path()));
            }
        }
        EXPECT_EQ(aside, c.keptAside ? std::vector<std::string>{c.text} : std::vector<std::string>{}) << c.text;
        EXPECT_NE(file().find(R"("vgroup_name":"New Group")"), std::string::npos) << c.text;
        EXPECT_EQ(groups->dropVirtualGroups(*list({group})), 0);
    }
}

TEST_F(VirtualGroupServiceTest, DeleterAndRenamerOfGroupsAreTheService) {
    CMVirtualGroup* group = service()->createVirtualGroup(tree.schema, kTable);
    std::unique_ptr<ICSObjectRenamer> renamer(app->getObjectRenamerFactory()->create(ObjectType::CMVirtualGroup, &context));
    ASSERT_NE(renamer, nullptr);
    EXPECT_EQ(renamer->renameObject(group, "Orders"), 0);
    EXPECT_EQ(group->name, "Orders");
    EXPECT_EQ(renamer->buildRenameSQL(group), "");
    std::unique_ptr<ICSObjectDeleter> deleter(
        app->getObjectDeleterFactory()->create(ObjectType::CMVirtualGroup, &context, nullptr));
    ASSERT_NE(deleter, nullptr);
    EXPECT_EQ(deleter->emptyObject(group), 0);
    EXPECT_EQ(deleter->deleteObject(group), 0);
    EXPECT_TRUE(tree.groupNames().empty());
    EXPECT_EQ(file().find("Orders"), std::string::npos);
}

TEST_F(VirtualGroupServiceTest, ListEventsFollowTheNotifyFlag) {
    std::vector<std::int32_t> types;
    std::unique_ptr<ICSObserver> observer(app->getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::SchemaObjectListFetched, tree.schema,
        [&](std::string, void*, void* info) { types.push_back(*static_cast<std::int32_t*>(info)); }));
    auto groups = service();
    groups->createVirtualGroup(tree.schema, kTable);
    groups->createVirtualGroup(tree.schema, CMVirtualGroupType::View);
    EXPECT_EQ(types, (std::vector<std::int32_t>{476, 544}));
    groups->setNotifyEnabled(false);
    groups->createVirtualGroup(tree.schema, kTable);
    groups->fetchVirtualGroups(tree.schema, kTable);
    EXPECT_EQ(types.size(), 2u);
}

}  // namespace
}  // namespace corelline::test
