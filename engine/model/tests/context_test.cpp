// The root context: its initial state, project and schedule look-ups, list changes, the cloud marking of the
// objects placed under a project, and deletion of a whole tree with every object deleted exactly once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMFormServices.h"
#include "engine/model/CMOptions.h"
#include "engine/model/tests/ModelTree.h"

namespace corelline::test {
namespace {

using ContextTest = LiveObjectTest;

TEST_F(ContextTest, NewContext) {
    CMContext context;
    EXPECT_EQ(context.getObjectType(), 47);
    EXPECT_EQ(context.getObjects()->count(), 0u);
    EXPECT_EQ(context.getProjects()->count(), 0u);
    ASSERT_NE(context.getLocalProject(), nullptr);
    EXPECT_EQ(context.getLocalProject()->getParent(), &context);
    EXPECT_EQ(context.getLocalProject()->getLockOwner(), &context);
    EXPECT_EQ(context.getLocalProject()->kind, CMProject::KindLocal);
    EXPECT_EQ(context.getLockOwner(), &context);
    EXPECT_EQ(context.getParent(), nullptr);
    EXPECT_NE(context.getFormServices(), nullptr);
    EXPECT_NE(context.getCoreOptions(), nullptr);
    EXPECT_NE(context.getAutoSaveJumps(), nullptr);
    for (auto* list : {context.getFavoriteJumps(), context.getRecentJumps(), context.getContinueJumps(),
                       context.getStartupJumps()}) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 0u);
    }
    EXPECT_NE(context.getSchedules(), nullptr);
    EXPECT_NE(context.getVirtualGroups(), nullptr);
    EXPECT_EQ(context.copy(), nullptr);
}

TEST_F(ContextTest, FindCloudProject) {
    CMContext context;
    context.getLocalProject()->cloudProjectId = "p-local";
    auto* first = newCloudProject("Team", "acct-1", "p-1");
    auto* otherOwner = newCloudProject("Team", "acct-2", "p-2");
    auto* sameId = newCloudProject("Later", "acct-1", "p-1");
    context.insertProject(otherOwner, -1);
    context.insertProject(first, -1);
    context.insertProject(sameId, -1);

    EXPECT_EQ(context.findCloudProject("p-local"), nullptr);  // never the local project
    EXPECT_EQ(context.findCloudProject("p-1"), first);        // first match in list order
    EXPECT_EQ(context.findCloudProject("P-1"), nullptr);
    EXPECT_EQ(context.findCloudProject("Team", "acct-1"), first);
    EXPECT_EQ(context.findCloudProject("Team", "acct-2"), otherOwner);
    EXPECT_EQ(context.findCloudProject("Team", "acct-3"), nullptr);  // right name, another owner
    EXPECT_EQ(context.findCloudProject("team", "acct-1"), nullptr);
    EXPECT_EQ(first->getParent(), &context);

    CMContext empty;
    EXPECT_EQ(empty.findCloudProject("p-1"), nullptr);
    EXPECT_EQ(empty.findCloudProject("", ""), nullptr);
}

TEST_F(ContextTest, SchedulesAreFoundWithRegardToCase) {
    CMContext context;
    auto* nightly = new CountedSchedule("Nightly");
    context.insertSchedule(new CountedSchedule("Weekly"), -1);
    context.insertSchedule(nightly, 0);
    EXPECT_EQ(context.getSchedules()->at(0), nightly);
    EXPECT_EQ(context.findSchedule("Nightly"), nightly);
    EXPECT_EQ(context.findSchedule("nightly"), nullptr);
    EXPECT_EQ(context.findObject(ObjectType::CMSchedule, "Nightly"), nightly);
    EXPECT_EQ(context.findObject(ObjectType::CMSchedule, "NIGHTLY"), nullptr);
    EXPECT_EQ(context.findObject(ObjectType::CMProject, "Nightly"), nullptr);  // no list for that code
    EXPECT_NE(context.getObjectList(ObjectType::CMSchedule), nullptr);
    EXPECT_EQ(context.getObjectList(ObjectType::CMVirtualGroup), nullptr);

    // A removed schedule stays alive and keeps pointing at the context; its remover owns it.
    context.removeSchedule(nightly);
    EXPECT_EQ(context.findSchedule("Nightly"), nullptr);
    EXPECT_EQ(nightly->getParent(), &context);
    EXPECT_EQ(LiveObjects::count, 2);
    delete nightly;
}

TEST_F(ContextTest, FilesAndGroupsTakeTheCloudMarkOfTheirProject) {
    CMContext context;
    auto* cloud = newCloudProject("Shared", "acct", "p-9");
    context.insertProject(cloud, -1);
    auto* cloudServer = new TestServer("db1");
    auto* localServer = new TestServer("db1");
    cloud->addObject(cloudServer);
    context.getLocalProject()->addObject(localServer);

    auto* sharedQuery = new CountedQuery("q");
    cloudServer->addQuery(sharedQuery);
    EXPECT_TRUE(sharedQuery->isCloudFile());

    auto* localQuery = new CountedQuery("q");
    localQuery->setCloudFile(true);
    localServer->addQuery(localQuery);
    EXPECT_FALSE(localQuery->isCloudFile());  // a local project clears the mark

    auto* group = new CountedGroup("g");
    cloudServer->insertQueryGroup(group, -1);
    EXPECT_TRUE(group->isCloudGroup());

    // No project above the context: the mark stays as it was.
    auto* schedule = new CountedSchedule("s");
    auto* topGroup = new CountedGroup("t");
    topGroup->setCloudGroup(true);
    context.insertSchedule(schedule, -1);
    context.insertVirtualGroup(topGroup, -1);
    EXPECT_TRUE(topGroup->isCloudGroup());
    EXPECT_EQ(schedule->getParent(), &context);
    EXPECT_EQ(cloudServer->getProject(), cloud);
}

TEST_F(ContextTest, DeletingTheContextDeletesTheWholeTreeOnce) {
    auto context = std::make_unique<CMContext>();
    for (CMProject* project :
         {static_cast<CMProject*>(newCloudProject("Shared", "a", "p")), context->getLocalProject()}) {
        if (project != context->getLocalProject()) {
            context->insertProject(project, -1);
        }
        project->getVirtualGroups()->add(new CountedGroup("project group"));
        for (int kind : {2, 1}) {
            auto* server = new TestServer("srv", kind);
            project->addObject(server);
            server->addQuery(new CountedQuery("server query"));
            server->insertQueryGroup(new CountedGroup("server group"), -1);
            server->insertQueryExportProfile(new CountedQueryExportProfile("server profile"), 0);
            auto* catalog = new TestCatalog("db");
            server->addObject(catalog);
            catalog->addQuery(new CountedQuery("catalog query"));
            catalog->insertQueryExportProfile(new CountedQueryExportProfile("catalog profile"), -1);
            auto* schema = new TestSchema("public");
            catalog->addObject(schema);
            schema->addQuery(new CountedQuery("schema query"));
            schema->addBackupFile(new CountedBackupFile("backup"));
            schema->addReport(new CountedReport("report"));
            schema->insertReportGroup(new CountedGroup("reports"), -1);
            schema->insertBackupGroup(new CountedGroup("backups"), -1);
            schema->insertQueryGroup(new CountedGroup("queries"), -1);
            schema->insertQueryExportProfile(new CountedQueryExportProfile("schema profile"), -1);
        }
    }
    context->insertSchedule(new CountedSchedule("job"), -1);
    context->insertVirtualGroup(new CountedGroup("top"), -1);
    context->insertFavoriteJump(new CountedJump, -1);
    context->insertRecentJump(new CountedJump, -1);
    context->insertContinueJump(new CountedJump, 0);
    context->insertStartupJump(new CountedJump, 5);
    EXPECT_EQ(LiveObjects::count, 1 + 2 * (1 + 2 * 15) + 6);
    context.reset();
    EXPECT_EQ(LiveObjects::count, 0);
}

TEST_F(ContextTest, RemovedObjectsOutliveTheContext) {
    auto* project = newCloudProject("Shared", "a", "p");
    auto* jump = new CountedJump;
    auto* group = new CountedGroup("g");
    {
        CMContext context;
        context.insertProject(project, -1);
        context.insertFavoriteJump(jump, -1);
        context.insertVirtualGroup(group, -1);
        context.removeProject(project);
        context.removeFavoriteJump(jump);
        context.removeVirtualGroup(group);
        context.removeRecentJump(jump);  // absent: nothing changes
        EXPECT_EQ(context.getProjects()->count(), 0u);
    }
    EXPECT_EQ(LiveObjects::count, 3);
    delete project;
    delete jump;
    delete group;
}

}  // namespace
}  // namespace corelline::test
