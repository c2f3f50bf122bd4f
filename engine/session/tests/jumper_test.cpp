// The jumper on a model tree of real PostgreSQL holders in a local and a cloud project: which jumps open which form
// on which holder and object with which follow-up, the one generic failure of a target that is gone, and a jump
// carried out while another thread keeps replacing the favourite it reads.
#include "engine/session/CSJumper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "engine/formats/COJson.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/tools/CMSchedule.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/FormTypes.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSJumpManager.h"
#include "engine/session/tests/BridgeFiles.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// What one "JumpOpenFormForObject" carried; the follow-up is taken over as a window would.
struct Opened {
    void* subject = nullptr;
    CMBase* holder = nullptr;
    CMBase* object = nullptr;
    bool selectHolder = false;
    std::int32_t formType = 0;
    std::int32_t windowLevel = 0;
    bool isNewObject = false;
    std::int32_t formObjectType = 0;
    std::unique_ptr<CMJumpFollowUpInfo> followUp;
};

// The plain follow-up, which says only "reopen".
bool isPlain(const CMJumpFollowUpInfo* followUp) {
    return followUp != nullptr && typeid(*followUp) == typeid(CMJumpFollowUpInfo);
}

// A server with one database and one schema.
struct PgServer {
    CMServer_PGSQL* server;
    CMCatalog_PGSQL* catalog;
    CMSchema_PGSQL* schema;
};

class JumperTest : public TempDirTest {
protected:
    void SetUp() override {
        files.install();
        local = place(context.getLocalProject(), "Local PG", "srv-local", "shop");
        auto* cloud = new CMProject;
        cloud->kind = CMProject::KindCloud;
        cloud->name = "Team";
        cloud->ownerAccountId = "acct";
        cloud->cloudProjectId = "p-1";
        context.insertProject(cloud, -1);
        team = place(cloud, "Prod", "srv-1", "sales");

        orders = new CMTableNormal_PGSQL;
        orders->name = "orders";
        local.schema->addTable(orders);
        schedule = new CMSchedule;
        schedule->name = "nightly";
        schedule->setPath(tmp.file("nightly.kbs"));
        context.insertSchedule(schedule, -1);

        observer.reset(app.getNotificationCenterFactory()->getShared()->addObserver(
            CSNotificationName::JumpOpenFormForObject, nullptr, [this](std::string, void* subject, void* userInfo) {
                auto* info = static_cast<JumpOpenFormInfo*>(userInfo);
                Opened seen;
                seen.subject = subject;
                seen.holder = info->holder;
                seen.object = info->object;
                seen.selectHolder = info->shouldSelectHolder;
                seen.formType = info->formType;
                seen.windowLevel = info->windowLevel;
                seen.isNewObject = info->isNewObject;
                seen.formObjectType = info->formObjectType;
                seen.followUp.reset(info->followUpInfo);
                info->followUpInfo = nullptr;
                opened.push_back(std::move(seen));
            }));
    }

    PgServer place(CMProject* project, const std::string& name, const std::string& id, const std::string& database) {
        PgServer made{new CMServer_PGSQL, new CMCatalog_PGSQL, new CMSchema_PGSQL};
        made.server->name = name;
        made.server->connectionId = id;
        made.catalog->name = database;
        made.schema->name = "public";
        project->addObject(made.server);
        made.server->addCatalog(made.catalog);
        made.catalog->addSchema(made.schema);
        return made;
    }

    // A jump made the way the engine makes them, from an object in its place.
    std::unique_ptr<CMJump> jumpFor(CMBase* object, std::int32_t formType, CMJumpFollowUpInfo* followUp = nullptr) {
        std::unique_ptr<ICSJumpManager> maker(app.getJumpManagerFactory()->create(5, &context));
        return std::unique_ptr<CMJump>(maker->createJump(object, "", formType, 2, followUp));
    }

    std::uint32_t jump(CMJump* target) {
        std::unique_ptr<ICSJumper> jumper(app.getJumperFactory()->createJumper(&context));
        return jumper->jump(target);
    }

    // The number of a probe entry: everything the jump registers comes after it.
    std::int32_t probe() {
        ICSErrorCenter* errors = app.getErrorCenterFactory()->getShared();
        const std::int32_t number = errors->addError("", "probe");
        errors->removeError(number);
        return number;
    }

    // The messages still held under the numbers after the probe, up to and including the last one.
    std::vector<std::string> errorsAfter(std::int32_t probeNumber, std::int32_t last) {
        std::vector<std::string> held;
        ICSErrorCenter* errors = app.getErrorCenterFactory()->getShared();
        for (std::int32_t number = probeNumber + 1; number <= last; ++number) {
            std::string code;
            std::string message;
            if (errors->takeError(number, code, message)) held.push_back(message);
        }
        return held;
    }

    std::vector<CMTable_PGSQL*> tables(CMSchema_PGSQL* schema) {
        std::vector<CMTable_PGSQL*> all;
        for (CMTable_PGSQL* table : *schema->getTables()) all.push_back(table);
        return all;
    }

    CSAppFactory app;
    BridgeFiles files{tmp.path()};
    CMContext context;
    PgServer local{};
    PgServer team{};
    CMTableNormal_PGSQL* orders = nullptr;
    CMSchedule* schedule = nullptr;
    std::unique_ptr<ICSObserver> observer;
    std::vector<Opened> opened;
};

TEST_F(JumperTest, TheFactoryServesTheJumperAndItsFormKindQuestions) {
    std::unique_ptr<ICSJumper> jumper(app.getJumperFactory()->createJumper(&context));
    ASSERT_NE(dynamic_cast<CSJumper*>(jumper.get()), nullptr);
    for (std::int32_t tool : {FormType::DataSync, FormType::DataTransfer, FormType::StructureSync}) {
        EXPECT_FALSE(jumper->isObjectFormType(tool)) << tool;
        EXPECT_FALSE(jumper->needsHolder(tool)) << tool;
        EXPECT_FALSE(jumper->needsObjectLookup(orders, tool)) << tool;
    }
    for (std::int32_t kind : {FormType::Unknown, FormType::DesignForm, FormType::QueryView, 200}) {
        EXPECT_TRUE(jumper->isObjectFormType(kind)) << kind;
        EXPECT_TRUE(jumper->needsHolder(kind)) << kind;
    }
    CMTableNormal_PGSQL unnamed;
    EXPECT_TRUE(jumper->needsObjectLookup(orders, FormType::DesignForm));
    EXPECT_FALSE(jumper->needsObjectLookup(&unnamed, FormType::DesignForm));
    EXPECT_FALSE(jumper->needsObjectLookup(nullptr, FormType::DesignForm));
}

TEST_F(JumperTest, HolderPathsResolveByProjectServerDatabaseAndSchema) {
    std::unique_ptr<ICSJumper> jumper(app.getJumperFactory()->createJumper(&context));
    struct Case {
        const char* what;
        std::string owner, projectName;
        std::int32_t projectKind;
        std::string projectId, serverId;
        std::string serverName, database, schemaName;
        CMBase* expected;
    };
    const Case cases[] = {
        {"local project, kind 0", "", "", 0, "", "", "Local PG", "shop", "public", local.schema},
        {"cloud project by kind and identifier", "", "", 1, "p-1", "", "Prod", "sales", "", team.catalog},
        {"cloud project by owner and name", "acct", "Team", 1, "", "", "Prod", "sales", "public", team.schema},
        // The connection identifier wins over a name the server no longer has.
        {"server by connection identifier", "", "", 0, "", "srv-local", "Renamed", "shop", "", local.catalog},
        // Without an identifier the name is matched ignoring case; the walk then uses the server's own name.
        {"server by name in another case", "", "", 0, "", "", "local pg", "", "", local.server},
        {"no server: the project", "", "", 0, "", "", "", "", "", context.getLocalProject()},
    };
    for (const Case& c : cases) {
        CMBase* holder = nullptr;
        EXPECT_EQ(jumper->resolveHolder(c.owner, c.projectName, c.projectKind, c.projectId, c.serverId, 2, c.serverName,
                                        c.database, c.schemaName, holder),
                  0)
            << c.what;
        EXPECT_EQ(holder, c.expected) << c.what;
    }
    CMBase* holder = local.server;
    const std::int32_t number = jumper->resolveHolder("", "", 1, "p-2", "", 2, "Prod", "", "", holder);
    EXPECT_NE(number, 0);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(errorsAfter(number - 1, number), std::vector<std::string>{"Failed to locate project"});
}

TEST_F(JumperTest, ClearedFavouriteOpensNothingAndRegistersNothing) {
    CMJump cleared;  // form object type 249, form kind 0
    const std::int32_t before = probe();
    EXPECT_EQ(jump(&cleared), 0u);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(probe(), before + 1);
}

TEST_F(JumperTest, DesignerJumpsOpenOnTheObjectInItsHolder) {
    // One table is in its schema, the other only in the jump: a copy of it goes into the holder's list.
    CMTableNormal_PGSQL missing;
    missing.name = "invoices";
    missing.setParent(team.schema);
    struct Case {
        const char* what;
        CMBase* object;
        CMSchema_PGSQL* schema;
    };
    for (const Case& c :
         {Case{"present", orders, local.schema}, Case{"missing from its holder", &missing, team.schema}}) {
        opened.clear();
        std::unique_ptr<CMJump> target = jumpFor(c.object, FormType::DesignForm);
        target->selectHolder = true;
        std::unique_ptr<CMJump> before(target->clone());
        ASSERT_EQ(jump(target.get()), 0u) << c.what;
        ASSERT_EQ(opened.size(), 1u) << c.what;
        const Opened& seen = opened[0];
        EXPECT_EQ(seen.subject, &context);
        EXPECT_EQ(seen.holder, c.schema) << c.what;
        ASSERT_EQ(tables(c.schema).size(), 1u) << c.what;
        EXPECT_EQ(seen.object, tables(c.schema)[0]) << c.what;
        EXPECT_EQ(seen.object->name, c.object->name);
        EXPECT_FALSE(seen.isNewObject);
        EXPECT_TRUE(seen.selectHolder);
        EXPECT_EQ(seen.formType, FormType::DesignForm);
        EXPECT_EQ(seen.windowLevel, 2);
        EXPECT_EQ(seen.formObjectType, ObjectType::CMTableNormal_PGSQL);
        EXPECT_TRUE(isPlain(seen.followUp.get())) << c.what;
        EXPECT_TRUE(target->isEqual(*before)) << "the jump itself is never changed";
    }
    EXPECT_EQ(tables(local.schema)[0], orders) << "the existing object is the one opened";
}

TEST_F(JumperTest, ScheduleAndToolJumpsNeedNoServer) {
    std::unique_ptr<CMJump> job = jumpFor(schedule, FormType::AutomationDesignForm);
    ASSERT_EQ(jump(job.get()), 0u);

    auto* transfer = new CMDataTransferJumpFollowUpInfo;
    transfer->sourceSchema = local.schema;
    transfer->targetSchema = team.schema;
    transfer->objects->add(orders);
    std::unique_ptr<CMJump> copying = jumpFor(nullptr, FormType::DataTransfer, transfer);
    ASSERT_EQ(jump(copying.get()), 0u);

    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].holder, &context);
    EXPECT_EQ(opened[0].object, schedule);
    EXPECT_FALSE(opened[0].isNewObject);

    EXPECT_EQ(opened[1].holder, nullptr);
    EXPECT_EQ(opened[1].object, nullptr);
    EXPECT_TRUE(opened[1].isNewObject);
    EXPECT_EQ(opened[1].formType, FormType::DataTransfer);
    auto* follow = dynamic_cast<CMDataTransferJumpFollowUpInfo*>(opened[1].followUp.get());
    ASSERT_NE(follow, nullptr);
    EXPECT_NE(follow, transfer) << "a clone, not the jump's own record";
    EXPECT_TRUE(follow->isSameAs(*transfer));
}

TEST_F(JumperTest, QueryJumpsOpenTheirFileOrTheirSavedQuery) {
    CMQuery file;  // an outside file: no name, a path
    file.setPath(tmp.file("report.sql"));
    file.setParent(local.schema);
    CMQuery saved;
    saved.name = "monthly";
    saved.setPath(tmp.file("monthly.sql"));
    saved.setParent(local.schema);
    auto* statement = new CMQueryJumpFollowUpInfo;
    statement->query = "SELECT 1";

    for (auto* target : {jumpFor(&file, FormType::QueryView).release(), jumpFor(&saved, FormType::QueryView).release(),
                         jumpFor(&file, FormType::QueryView, statement).release()}) {
        std::unique_ptr<CMJump> owned(target);
        ASSERT_EQ(jump(owned.get()), 0u);
    }
    ASSERT_EQ(opened.size(), 3u);

    EXPECT_EQ(opened[0].holder, local.schema);
    EXPECT_EQ(opened[0].object, nullptr);
    EXPECT_TRUE(opened[0].isNewObject);
    auto* profile = dynamic_cast<CMProfileJumpFollowUpInfo*>(opened[0].followUp.get());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->filePath, tmp.file("report.sql"));

    ASSERT_NE(opened[1].object, nullptr);
    EXPECT_EQ(opened[1].object->name, "monthly");
    EXPECT_EQ(opened[1].object->getParent(), local.schema) << "the saved query now lives in its holder";
    EXPECT_FALSE(opened[1].isNewObject);
    EXPECT_TRUE(isPlain(opened[1].followUp.get()));

    // The jump's own follow-up comes first, even for an outside file.
    auto* query = dynamic_cast<CMQueryJumpFollowUpInfo*>(opened[2].followUp.get());
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->query, "SELECT 1");
}

TEST_F(JumperTest, GoneTargetsFailWithOneGenericError) {
    PgServer old = place(context.getLocalProject(), "Old", "srv-old", "archive");
    auto* archived = new CMTableNormal_PGSQL;
    archived->name = "orders_2019";
    old.schema->addTable(archived);
    std::unique_ptr<CMJump> deletedConnection = jumpFor(archived, FormType::DesignForm);
    ASSERT_EQ(deletedConnection->formObjectType, ObjectType::CMTableNormal_PGSQL);
    context.getLocalProject()->removeObject(old.server);
    delete old.server;

    struct Case {
        const char* what;
        std::function<void(CMJump&)> damage;
    };
    const Case cases[] = {
        {"form kind 0", [](CMJump& j) { j.formType = FormType::Unknown; }},
        {"project gone",
         [](CMJump& j) {
             j.getHolderPath()->projectKind = 1;
             j.getHolderPath()->projectId = "p-9";
         }},
        {"server gone",
         [](CMJump& j) {
             j.getHolderPath()->connectionId.clear();
             j.getHolderPath()->serverName = "Nowhere";
         }},
        {"database gone", [](CMJump& j) { j.getHolderPath()->catalogName = "dropped"; }},
        {"schema gone", [](CMJump& j) { j.getHolderPath()->schemaName = "dropped"; }},
        {"damaged JSON", [](CMJump& j) { j.setFormObjectJson(new COJson(R"({"Name":"orders","ObjectType":)")); }},
        {"JSON of no known kind", [](CMJump& j) { j.setFormObjectJson(new COJson(R"({"Name":"orders"})")); }},
        // A path that ends at the server: a server keeps no tables.
        {"object the holder cannot keep", [](CMJump& j) { j.getHolderPath()->catalogName.clear(); }},
    };
    std::vector<std::unique_ptr<CMJump>> jumps;
    for (const Case& c : cases) {
        jumps.push_back(jumpFor(orders, FormType::DesignForm));
        c.damage(*jumps.back());
    }
    jumps.push_back(std::move(deletedConnection));

    for (std::size_t i = 0; i < jumps.size(); ++i) {
        const char* what = i < std::size(cases) ? cases[i].what : "deleted connection";
        std::unique_ptr<CMJump> before(jumps[i]->clone());
        const std::int32_t start = probe();
        const auto number = static_cast<std::int32_t>(jump(jumps[i].get()));
        EXPECT_GT(number, start) << what;
        EXPECT_EQ(errorsAfter(start, number + 5), std::vector<std::string>{CSJumper::kJumpFailedMessage}) << what;
        EXPECT_TRUE(jumps[i]->isEqual(*before)) << what;
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(tables(local.schema).size(), 1u) << "nothing was inserted on the way to a failure";
}

// A jump carried out from a favourite while another thread keeps replacing and clearing that favourite: the
// jumper reads the slot's JSON and follow-up only under its read lock, so every jump sees one whole state.
TEST_F(JumperTest, FavouriteReplacedWhileItIsCarriedOut) {
    std::unique_ptr<ICSJumpManager> favorites(app.getJumpManagerFactory()->create(0, &context));
    favorites->loadJumps();
    ASSERT_GE(context.getFavoriteJumps()->count(), 1u);
    CMJump* slot = context.getFavoriteJumps()->at(0);

    auto* statement = new CMQueryJumpFollowUpInfo;
    statement->query = "SELECT * FROM orders";
    std::unique_ptr<CMJump> designer = jumpFor(orders, FormType::DesignForm, statement);
    favorites->setJumpAt(0, designer.get());

    std::atomic<bool> done{false};
    std::thread resetter([&] {
        for (int round = 0; round < 200; ++round) {
            if (round % 2 == 0) {
                favorites->clearJumpAt(0);
            } else {
                favorites->setJumpAt(0, designer.get());
            }
        }
        done = true;
    });
    int carried = 0;
    while (!done || carried == 0) {
        EXPECT_EQ(jump(slot), 0u);
        ++carried;
    }
    resetter.join();

    for (const Opened& seen : opened) {
        EXPECT_EQ(seen.object, orders);
        auto* follow = dynamic_cast<CMQueryJumpFollowUpInfo*>(seen.followUp.get());
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->query, "SELECT * FROM orders");
    }
}

}  // namespace
}  // namespace corelline::test
