// Name collection from the model takes the holder's read lock: while another thread writes the holder (a fetcher
// replacing its lists), collecting names waits, and once the writer is done it sees the lists as they are.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMModel.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSObjectNamer.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

// A server with one database and schema, and a project, each list holding nothing yet.
struct Tree {
    Tree() {
        server.addCatalog(database);
        database->addSchema(schema);
    }
    CMServer_PGSQL server;
    CMCatalog_PGSQL* database = new CMCatalog_PGSQL;
    CMSchema_PGSQL* schema = new CMSchema_PGSQL;
    CMProject project;
};

template <class Model>
Model* named(const std::string& name) {
    auto* object = new Model;
    object->name = name;
    return object;
}

struct LockCase {
    const char* kind;
    std::int32_t code;
    std::function<CMBase*(Tree&)> container;
    std::function<CMBase*(Tree&)> holder;
    // Fills the holder's list while the holder is write-locked; the name the collection must then see.
    std::function<std::string(Tree&)> fill;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.kind; }

const LockCase kCases[] = {
    {"ForeignServer", ObjectType::CMForeignServer_PGSQL, [](Tree& t) { return t.schema; },
     [](Tree& t) { return t.database; },
     [](Tree& t) {
         t.database->addForeignServer(named<CMForeignServer_PGSQL>("remote"));
         return "remote";
     }},
    {"Role", ObjectType::CMRole_PGSQL, [](Tree& t) { return &t.server; }, [](Tree& t) { return &t.server; },
     [](Tree& t) {
         t.server.addRole(named<CMRole_PGSQL>("admin"));
         return "admin";
     }},
    {"User", ObjectType::CMUser_PGSQL, [](Tree& t) { return &t.server; }, [](Tree& t) { return &t.server; },
     [](Tree& t) {
         t.server.addUser(named<CMUser_PGSQL>("bob"));
         return "bob";
     }},
    {"Group", ObjectType::CMGroup_PGSQL, [](Tree& t) { return &t.server; }, [](Tree& t) { return &t.server; },
     [](Tree& t) {
         t.server.addGroup(named<CMGroup_PGSQL>("staff"));
         return "staff";
     }},
    {"Tablespace", ObjectType::CMTablespace_PGSQL, [](Tree& t) { return t.schema; }, [](Tree& t) { return &t.server; },
     [](Tree& t) {
         t.server.addTablespace(named<CMTablespace_PGSQL>("fast"));
         return "fast";
     }},
    {"OperatorClass", ObjectType::CMOperatorClass_PGSQL, [](Tree& t) { return t.schema; },
     [](Tree& t) { return t.schema; },
     [](Tree& t) {
         auto* operatorClass = named<CMOperatorClass_PGSQL>("ops");
         t.schema->addOperatorClass(operatorClass);
         return operatorClass->getUniqueIdentifier();
     }},
    {"Conversion", ObjectType::CMConversion_PGSQL, [](Tree& t) { return t.schema; }, [](Tree& t) { return t.schema; },
     [](Tree& t) {
         t.schema->addConversion(named<CMConversion_PGSQL>("conv"));
         return "conv";
     }},
    {"Language", ObjectType::CMLanguage_PGSQL, [](Tree& t) { return t.schema; }, [](Tree& t) { return t.database; },
     [](Tree& t) {
         t.database->addLanguage(named<CMLanguage_PGSQL>("plpgsql"));
         return "plpgsql";
     }},
    {"Model", ObjectType::CMModel, [](Tree& t) { return &t.project; }, [](Tree& t) { return &t.project; },
     [](Tree& t) {
         auto* model = named<CMModel>("erd");
         model->setParent(&t.project);
         t.project.getModels()->add(model);
         return "erd";
     }},
};

class ModelNameLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(ModelNameLockTest, CollectingWaitsForTheHoldersWriterAndSeesItsChange) {
    const LockCase& c = GetParam();
    CSAppFactory app;
    Tree tree;
    std::unique_ptr<ICSObjectNamer> namer(app.getObjectNamerFactory()->create(c.code));
    ASSERT_NE(namer, nullptr);

    CSUsedNames used;
    std::atomic<bool> collected{false};
    std::optional<CSPropertyAccessorScope> writer;
    writer.emplace(&app, c.holder(tree), CSPropertyAccessorScope::Lock::Write);
    std::thread collector([&] {
        namer->collectModelNames(used, c.container(tree));
        collected = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(collected) << "names were read while the holder was being written";
    const std::string expected = c.fill(tree);
    writer.reset();
    collector.join();
    EXPECT_TRUE(collected);
    EXPECT_EQ(used, CSUsedNames({expected}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ModelNameLockTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace corelline::test
