// The user fetcher of servers before 8.1 (statements, and on the sandbox under an older version number the name
// list and the group membership read through pg_user and pg_group), the privilege-collection fetcher with test
// products standing in for the per-kind privilege fetchers, the profile fetcher over a temporary settings folder,
// and the option entries of foreign servers and user mappings.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/fetchers/CSPrivilegeCollectionFetcher_PGSQL.h"
#include "engine/fetchers/CSProfileFetcher.h"
#include "engine/fetchers/CSUserFetcher_PGSQL.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMForeignServerOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMappingOption_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/model/tools/CMProfile.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CSSQLHelper.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// ---- Users ----

TEST(UserStatementTest, OnlyBeforeRoles) {
    const std::string name = quoteStringLiteral_PGSQL("o'k", 80000);
    EXPECT_EQ(CSUserFetcher_PGSQL::statementFor(80099, 1, ""),
              "SELECT usename AS name, usesysid AS oid, passwd AS password, usecreatedb AS can_create_database, "
              "usesuper AS is_superuser, usecatupd AS can_update_catalog, valuntil AS expiry_date FROM pg_user ORDER "
              "BY usename ASC");
    EXPECT_EQ(CSUserFetcher_PGSQL::statementFor(80000, 0, name),
              "SELECT usename AS name FROM pg_user WHERE usename = " + name + " ORDER BY usename ASC");
    EXPECT_EQ(CSUserFetcher_PGSQL::statementFor(80100, 1, ""), "");
}

TEST(UserStatementTest, MemberListsOfGroups) {
    const std::vector<std::pair<std::string, std::vector<std::int32_t>>> cases = {
        {"{10,11}", {10, 11}}, {"{}", {}}, {"", {}}, {"{7}", {7}}, {"{1,x,3}", {1}}, {"12,13", {12, 13}}};
    for (const auto& [text, ids] : cases) EXPECT_EQ(CSUserFetcher_PGSQL::memberIdsOf(text), ids) << text;
}

class UserFetcherTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prefix_ = "csu_" + std::to_string(::getpid()) + "_";
    }
    void TearDown() override {
        closeSessions();
        for (auto it = roles_.rbegin(); it != roles_.rend(); ++it) exec("DROP ROLE IF EXISTS \"" + *it + "\"");
        FetcherTest::TearDown();
    }
    std::string newRole(const std::string& suffix, const std::string& options) {
        const std::string name = prefix_ + suffix;
        exec("CREATE ROLE \"" + name + "\" " + options);
        roles_.push_back(name);
        return name;
    }
    std::string oidOf(const std::string& role) {
        PgResult result = exec("SELECT oid FROM pg_roles WHERE rolname = " + quoteStringLiteral_PGSQL(role, 150000));
        return PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
    }
    // The fetch on another thread, so that a fetch waiting forever for a second session fails the test.
    std::int32_t fetchWithin(CSUserFetcher_PGSQL& fetcher, CMBase* container, int detail) {
        auto done = std::make_shared<std::promise<std::int32_t>>();
        std::future<std::int32_t> result = done->get_future();
        std::thread([&fetcher, container, detail, done] {
            done->set_value(fetcher.fetchObjects(container, CMFetchScope::Direct, detail));
        }).detach();
        if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << "the user fetch did not end";
            std::abort();
        }
        return result.get();
    }
    CMUser_PGSQL* user(const std::string& name) {
        for (CMUser_PGSQL* u : server_->getUsers()->items()) {
            if (u->name == name) return u;
        }
        return nullptr;
    }

    std::string prefix_;
    std::vector<std::string> roles_;
};

// The sandbox is told to be 8.0: it still offers pg_user and pg_group, though not every column of an 8.0 pg_user.
TEST_F(UserFetcherTest, UsersAndGroupMembershipOfAnOldServer) {
    if (IsSkipped()) return;
    server_->getSettings()->setSessionLimit(1);
    server_->serverVersion = 80000;
    const std::string team = newRole("team", "NOLOGIN");
    const std::string first = newRole("fi'rst", "LOGIN");
    const std::string second = newRole("second", "LOGIN");
    exec("GRANT \"" + team + "\" TO \"" + first + "\", \"" + second + "\"");

    CSUserFetcher_PGSQL fetcher(&app_, &context_);
    ASSERT_EQ(fetchWithin(fetcher, server_, CMFetchDetailLevel::Names), 0);
    // Users are the roles that may log in; other tests add and drop roles meanwhile, so only this test's are looked
    // at.
    CMUser_PGSQL* firstUser = user(first);
    ASSERT_NE(firstUser, nullptr);
    EXPECT_EQ(firstUser->oldName, first);
    EXPECT_NE(user(second), nullptr);
    EXPECT_EQ(user(team), nullptr);
    EXPECT_EQ(firstUser->groups.values(), std::vector<std::string>{});  // no ids at this level
    // The membership was read on the fetch session, one entry per group with its members' ids.
    auto members = fetcher.groupMembership().find(team);
    ASSERT_NE(members, fetcher.groupMembership().end());
    std::vector<std::string> ids;
    for (std::int32_t id : members->second) ids.push_back(std::to_string(id));
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> expected{oidOf(first), oidOf(second)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);

    // One user again by its quoted name, and the list again: the same objects, and a read of the names alone keeps
    // the groups the user has.
    firstUser->addGroupName(team);
    ASSERT_EQ(fetchWithin(fetcher, firstUser, CMFetchDetailLevel::Names), 0);
    EXPECT_EQ(firstUser->groups.values(), std::vector<std::string>{team});
    ASSERT_EQ(fetchWithin(fetcher, server_, CMFetchDetailLevel::Names), 0);
    EXPECT_EQ(user(first), firstUser);
    EXPECT_EQ(firstUser->name, first);

    // This server lacks a column of the full statement: the failure is reported and the list kept.
    const std::uint64_t count = server_->getUsers()->count();
    const std::int32_t code = fetchWithin(fetcher, server_, CMFetchDetailLevel::Detail);
    EXPECT_GT(code, 0);
    EXPECT_NE(takeMessage(&app_, code).find("usecatupd"), std::string::npos);
    EXPECT_EQ(server_->getUsers()->count(), count);
    EXPECT_EQ(user(first), firstUser);

    // From 8.1 on nothing is read, and the users are left as they are.
    server_->serverVersion = 80100;
    ASSERT_EQ(fetchWithin(fetcher, server_, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(server_->getUsers()->count(), count);
}

// ---- Privilege collections ----

// Stands in for the per-kind privilege fetchers: records each call and adds one entry to its kind's list.
struct PrivilegeCalls {
    static std::vector<std::int32_t>& calls() {
        static std::vector<std::int32_t> made;
        return made;
    }
    static std::map<std::int32_t, std::int32_t>& codes() {
        static std::map<std::int32_t, std::int32_t> answers;
        return answers;
    }
};

// Each takes a session of the server for its call, as a catalog fetcher does.
template <std::int32_t Kind, int List>
class RecordingPrivilegeFetcher : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new RecordingPrivilegeFetcher(appFactory, context);
    }
    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override {
        EXPECT_EQ(scope, CMFetchScope::Direct);
        EXPECT_EQ(detail, CMFetchDetailLevel::ListColumns);
        const std::int32_t code = _beginFetch(container);
        _endFetch(container);
        if (code != 0) return code;
        PrivilegeCalls::calls().push_back(Kind);
        static_cast<CMPrivilegeCollection_PGSQL*>(container)->addPrivilege(List, new CMPrivilege_PGSQL);
        return PrivilegeCalls::codes()[Kind];
    }
};

using Base = CMPrivilegeCollectionBase_PGSQL;

class PrivilegeCollectionFetcherTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PrivilegeCalls::calls().clear();
        PrivilegeCalls::codes().clear();
        ICSObjectFetcherFactory* factory = app_.getObjectFetcherFactory();
        factory->registerFetcher(337, &RecordingPrivilegeFetcher<337, Base::PrivilegesOnColumns>::make);
        factory->registerFetcher(339, &RecordingPrivilegeFetcher<339, Base::PrivilegesOnForeignServers>::make);
        factory->registerFetcher(340, &RecordingPrivilegeFetcher<340, Base::PrivilegesOnForeignDataWrappers>::make);
        collection_ = server_->getPrivilegeCollection();
        server_->getSettings()->setSessionLimit(1);
    }
    // One stale entry in every list.
    void fill() {
        for (int kind = 0; kind < Base::PrivilegeKindCount; ++kind) collection_->addPrivilege(kind, new CMPrivilege_PGSQL);
    }
    std::vector<std::uint64_t> counts() const {
        std::vector<std::uint64_t> out;
        for (int kind = 0; kind < Base::PrivilegeKindCount; ++kind) out.push_back(collection_->getPrivileges(kind)->count());
        return out;
    }
    // On another thread, so that a fetch waiting forever for a second session fails the test.
    std::int32_t fetch(int scope, int detail) {
        auto done = std::make_shared<std::promise<std::int32_t>>();
        std::future<std::int32_t> result = done->get_future();
        std::thread([this, scope, detail, done] {
            std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(333, &context_));
            done->set_value(fetcher->fetchObjects(collection_, scope, detail));
        }).detach();
        if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << "the privilege fetch did not end";
            std::abort();
        }
        return result.get();
    }

    CMPrivilegeCollection_PGSQL* collection_ = nullptr;
};

TEST_F(PrivilegeCollectionFetcherTest, EmptiedThenFilledByTheKindsOfTheVersion) {
    if (IsSkipped()) return;
    struct Case {
        std::int32_t version;
        std::vector<std::int32_t> kinds;
        std::vector<std::uint64_t> counts;  // in list order: ..., columns (9), wrappers (10), servers (11)
    };
    for (const Case& c : std::vector<Case>{{80300, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                           {90000, {337}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
                                           {90100, {337, 339, 340}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}}}) {
        SCOPED_TRACE(c.version);
        server_->serverVersion = static_cast<std::uint32_t>(c.version);
        PrivilegeCalls::calls().clear();
        fill();
        CMPrivilege_PGSQL* stale = collection_->getPrivileges(Base::PrivilegesOnTables)->at(0);
        ASSERT_EQ(fetch(CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 0);
        EXPECT_EQ(PrivilegeCalls::calls(), c.kinds);
        EXPECT_EQ(counts(), c.counts);
        // Handed to the garbage centre, not deleted under a reader that may still hold it.
        EXPECT_EQ(stale->getParent(), collection_);
    }

    // Other levels and scopes leave the collection alone.
    fill();
    const std::vector<std::uint64_t> before = counts();
    EXPECT_EQ(fetch(CMFetchScope::Direct, CMFetchDetailLevel::ListColumns), 0);
    EXPECT_EQ(fetch(CMFetchScope::WholeCatalog, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(counts(), before);
}

TEST_F(PrivilegeCollectionFetcherTest, AFailingOrMissingKindIsReportedAfterTheOthersRan) {
    if (IsSkipped()) return;
    server_->serverVersion = 150000;
    PrivilegeCalls::codes()[339] = 42;
    PrivilegeCalls::codes()[340] = 43;
    EXPECT_EQ(fetch(CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren), 42);
    EXPECT_EQ(PrivilegeCalls::calls(), (std::vector<std::int32_t>{337, 339, 340}));

    PrivilegeCalls::codes().clear();
    PrivilegeCalls::calls().clear();
    app_.getObjectFetcherFactory()->registerFetcher(337, nullptr);
    const std::int32_t code = fetch(CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren);
    EXPECT_GT(code, 0);
    EXPECT_FALSE(takeMessage(&app_, code).empty());
    EXPECT_EQ(PrivilegeCalls::calls(), (std::vector<std::int32_t>{339, 340}));
}

// ---- Profiles ----

// Lists query export profiles, which databases and schemas keep; a server keeps none.
class QueryExportProfileFetcher : public CSProfileFetcher {
public:
    using CSProfileFetcher::CSProfileFetcher;
    std::vector<std::string> _obtainProfileExtensions() override { return {"nqe", "nqe2"}; }
    std::int32_t _obtainProfileObjectType() override { return ObjectType::CMQueryExportProfile; }
    std::int32_t _obtainProfileListProperty(CMObject* holder) override {
        if (dynamic_cast<CMSchema_PGSQL*>(holder) != nullptr) return CMSchema_PGSQL::PropQueryExportProfiles;
        if (dynamic_cast<CMCatalog_PGSQL*>(holder) != nullptr) return CMCatalog_PGSQL::PropQueryExportProfiles;
        return -1;
    }
};

class ProfileFetcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = new CMServer_PGSQL;
        server_->name = "local";
        server_->getSettings()->setSavePath(folder_.path().string());
        context_.getLocalProject()->addObject(server_);
        for (const char* name : {CSNotificationName::ServerObjectListFetched, CSNotificationName::CatalogObjectListFetched,
                                 CSNotificationName::SchemaObjectListFetched, ""}) {
            observers_.emplace_back(app_.getNotificationCenterFactory()->getShared()->addObserver(
                name, nullptr, [this](std::string posted, void* subject, void* info) {
                    posted_.push_back({posted, subject, *static_cast<std::int32_t*>(info)});
                }));
        }
    }
    CMCatalog_PGSQL* addDatabase(const std::string& name) {
        auto* database = new CMCatalog_PGSQL;
        database->name = name;
        server_->addCatalog(database);
        return database;
    }
    CMSchema_PGSQL* addSchema(CMCatalog_PGSQL* database, const std::string& name) {
        auto* schema = new CMSchema_PGSQL;
        schema->name = name;
        database->addSchema(schema);
        return schema;
    }
    std::string write(const std::filesystem::path& folder, const std::string& name) {
        std::filesystem::create_directories(folder_.path() / folder);
        return folder_.write((folder / name).string(), "profile");
    }
    template <class Holder>
    std::vector<std::string> listed(Holder* holder) {
        std::vector<std::string> out;
        for (auto* profile : holder->getQueryExportProfiles()->items()) out.push_back(profile->name);
        std::sort(out.begin(), out.end());
        return out;
    }
    struct Posted {
        std::string name;
        void* subject;
        std::int32_t type;
    };

    CSAppFactory app_;
    CMContext context_;
    TempDir folder_;
    CMServer_PGSQL* server_ = nullptr;  // owned by the context's project
    QueryExportProfileFetcher fetcher_{&app_};
    std::vector<std::unique_ptr<ICSObserver>> observers_;
    std::vector<Posted> posted_;
};

TEST_F(ProfileFetcherTest, ProfilesOfDatabasesAndSchemasFromTheirFolders) {
    CMCatalog_PGSQL* sales = addDatabase("Sales");
    CMSchema_PGSQL* schema = addSchema(sales, "Q \"s\"");
    const std::string path = write("Sales", "monthly.nqe");
    write("Sales", "ignored.txt");
    write("Sales", "both.nqe2");
    write("Sales", "both.NQE");
    write("Sales/Q \"s\"", "weekly.nqe2");

    ASSERT_EQ(fetcher_.fetchFiles(sales), 0);
    EXPECT_EQ(listed(sales), (std::vector<std::string>{"both", "monthly"}));
    CMProfile* monthly = nullptr;
    for (auto* profile : sales->getQueryExportProfiles()->items()) {
        if (profile->name == "monthly") monthly = profile;
    }
    ASSERT_NE(monthly, nullptr);
    EXPECT_EQ(monthly->getPath(), path);
    EXPECT_EQ(monthly->getFileSize(), 7);
    EXPECT_NE(monthly->modifiedDate.year, 0);
    EXPECT_NE(monthly->createdDate.year, 0);
    ASSERT_EQ(fetcher_.fetchFiles(schema), 0);
    EXPECT_EQ(listed(schema), (std::vector<std::string>{"weekly"}));

    // A vanished file leaves the list at the next listing; the kept profile stays the same object.
    std::filesystem::remove(folder_.path() / "Sales" / "both.NQE");
    std::filesystem::remove(folder_.path() / "Sales" / "both.nqe2");
    ASSERT_EQ(fetcher_.fetchFiles(sales), 0);
    EXPECT_EQ(listed(sales), (std::vector<std::string>{"monthly"}));
    EXPECT_EQ(sales->getQueryExportProfiles()->at(0), monthly);

    ASSERT_EQ(posted_.size(), 3u);
    EXPECT_EQ(posted_[0].name, CSNotificationName::CatalogObjectListFetched);
    EXPECT_EQ(posted_[0].subject, sales);
    EXPECT_EQ(posted_[0].type, ObjectType::CMQueryExportProfile);
    EXPECT_EQ(posted_[1].name, CSNotificationName::SchemaObjectListFetched);
    EXPECT_EQ(posted_[1].subject, schema);

    // A server keeps no list of the kind but still announces; with the option cleared nothing is announced.
    ASSERT_EQ(fetcher_.fetchFiles(server_), 0);
    ASSERT_EQ(posted_.size(), 4u);
    EXPECT_EQ(posted_[3].name, CSNotificationName::ServerObjectListFetched);
    fetcher_.setFetchOption(0);
    ASSERT_EQ(fetcher_.fetchFiles(sales), 0);
    EXPECT_EQ(posted_.size(), 4u);
    auto* table = new CMTableNormal_PGSQL;
    schema->addTable(table);
    fetcher_.setFetchOption(1);
    EXPECT_EQ(fetcher_.fetchFiles(table), 0);
    ASSERT_EQ(posted_.size(), 5u);
    EXPECT_EQ(posted_[4].name, "");
}

TEST_F(ProfileFetcherTest, NamesFromTheServerNeverLeaveTheSettingsFolder) {
    struct Case {
        std::string database, schema, folder;
    };
    for (const Case& c : std::vector<Case>{{"a/b", "..", "a%2Fb/%2E%2E"},
                                           {"..", "x", "%2E%2E/x"},
                                           {".", "50%", "%2E/50%"},
                                           {"plain.db", "s.t", "plain.db/s.t"}}) {
        SCOPED_TRACE(c.database + " " + c.schema);
        CMCatalog_PGSQL* database = addDatabase(c.database);
        CMSchema_PGSQL* schema = addSchema(database, c.schema);
        EXPECT_EQ(fetcher_._profileFolderOf(schema), (folder_.path() / c.folder).string());
        write(c.folder, "inside.nqe");
        ASSERT_EQ(fetcher_.fetchFiles(schema), 0);
        EXPECT_EQ(listed(schema), (std::vector<std::string>{"inside"}));
    }
    // Where ".." would have led, nothing is listed from.
    write("", "outside.nqe");
    EXPECT_EQ(fetcher_._profileFolderOf(server_), folder_.path().string());
    EXPECT_EQ(app_.getFileFetcherFactory()->create(0), nullptr);
}

// ---- Foreign-server option entries ----

TEST(ForeignServerOptionTest, NewEntriesAndIndependentCopies) {
    CMForeignServerOption_PGSQL serverOption;
    CMForeignServerUserMappingOption_PGSQL mappingOption;
    EXPECT_EQ(serverOption.getObjectType(), 132);
    EXPECT_EQ(mappingOption.getObjectType(), 134);
    for (CMOptionEntry_PGSQL* entry : std::vector<CMOptionEntry_PGSQL*>{&serverOption, &mappingOption}) {
        EXPECT_EQ(entry->getServerType(), 2);
        EXPECT_EQ(entry->name, "");
        EXPECT_EQ(entry->oldName, "");
        EXPECT_EQ(entry->value, "");
    }
    CMBase parent(131);
    serverOption.name = "host";
    serverOption.oldName = "hostaddr";
    serverOption.value = "db1";
    serverOption.setParent(&parent);
    std::unique_ptr<CMForeignServerOption_PGSQL> copy(serverOption.copy());
    EXPECT_EQ(std::make_tuple(copy->name, copy->oldName, copy->value, copy->getParent()),
              std::make_tuple(std::string("host"), std::string("hostaddr"), std::string("db1"),
                              static_cast<CMBase*>(&parent)));
    copy->value = "db2";
    EXPECT_EQ(serverOption.value, "db1");
    mappingOption.value = "u";
    std::unique_ptr<CMForeignServerUserMappingOption_PGSQL> mappingCopy(mappingOption.copy());
    mappingCopy->value = "v";
    EXPECT_EQ(mappingOption.value, "u");
    EXPECT_EQ(mappingCopy->getObjectType(), 134);
}

}  // namespace
}  // namespace corelline::test
