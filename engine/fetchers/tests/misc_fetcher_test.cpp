// Miscellaneous-information requests: the factory's kinds, the request flow with its cache and refresh rules, the
// fixed lists of the table designer, the export and the data viewer, the holder, profile, project and server lists,
// statements with several results on the sandbox, and the ODBC data sources through unixODBC.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/accessors/CSProfileManagerForm.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSMiscExportFetcher.h"
#include "engine/fetchers/CSMiscFetcher_ODBC.h"
#include "engine/fetchers/CSMiscTableDesignFetcher_PGSQL.h"
#include "engine/fetchers/CSMiscTableViewFetcher.h"
#include "engine/fetchers/ICSFileFetcher.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMDatasetField.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMReport.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/tools/CMProfileManagerForm.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/CSObjectHandles.h"
#include "engine/runtime/NumberText.h"
#include "engine/runtime/ODBCLibrary.h"
#include "engine/session/CSForm.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

using Entries = std::vector<STMiscResult>;

Entries entriesOf(const CSMiscResultList& list) { return Entries(list.begin(), list.end()); }

// Items of model objects carry the object's handle.
std::int64_t handleOf(CMObject* object) { return obtainObjectHandle(object); }

// Asks the factory's answerer of the kind; the code goes to `code`.
Entries ask(ICSAppFactory* app, CMMiscInfo kind, CMBase* object = nullptr, STMiscParams* params = nullptr,
            bool refresh = false, std::int32_t* code = nullptr) {
    CMContext context;
    std::unique_ptr<ICSMiscFetcher> fetcher(app->getMiscFetcherFactory()->createFetcher(kind, &context));
    if (fetcher == nullptr) {
        ADD_FAILURE() << "no answerer for " << kind;
        return {};
    }
    CSMiscResultList list{{"left over", 9}};
    const std::int32_t result = fetcher->fetchMiscInfo(object, kind, refresh, params, list);
    if (code != nullptr) {
        *code = result;
    } else {
        EXPECT_EQ(result, 0) << kind;
    }
    return entriesOf(list);
}

struct FactoryCase {
    CMMiscInfo kind;
    const std::type_info* made;  // null: no answerer
};

class MiscFactoryTest : public ::testing::TestWithParam<FactoryCase> {};

TEST_P(MiscFactoryTest, MakesTheAnswererOfTheKind) {
    CSAppFactory app;
    CMContext context;
    std::unique_ptr<ICSMiscFetcher> fetcher(app.getMiscFetcherFactory()->createFetcher(GetParam().kind, &context));
    if (GetParam().made == nullptr) {
        EXPECT_EQ(fetcher, nullptr);
    } else {
        ASSERT_NE(fetcher, nullptr);
        EXPECT_EQ(typeid(*fetcher), *GetParam().made);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MiscFactoryTest,
    ::testing::Values(FactoryCase{0, &typeid(CSMiscExportFetcher)}, FactoryCase{3, &typeid(CSMiscExportFetcher)},
                      FactoryCase{6, &typeid(CSMiscTableViewFetcher)}, FactoryCase{10, &typeid(CSMiscTableViewFetcher)},
                      FactoryCase{161, &typeid(CSMiscTableDesignFetcher_PGSQL)},
                      FactoryCase{197, &typeid(CSMiscTableDesignFetcher_PGSQL)},
                      FactoryCase{199, &typeid(CSMiscTableViewFetcher_PGSQL)},
                      FactoryCase{200, &typeid(CSMiscTableViewFetcher_PGSQL)},
                      FactoryCase{429, &typeid(CSMiscFetcher_ODBC)}, FactoryCase{432, &typeid(CSMiscFetcher)},
                      FactoryCase{463, &typeid(CSMiscFetcher)}, FactoryCase{467, &typeid(CSMiscFetcher)},
                      FactoryCase{11, nullptr}, FactoryCase{430, nullptr}, FactoryCase{460, nullptr},
                      FactoryCase{461, nullptr}, FactoryCase{462, nullptr}, FactoryCase{468, nullptr},
                      FactoryCase{-1, nullptr}));

TEST(MiscFactoryTest, KindsOfOtherSubsystemsAreServedOnceRegistered) {
    CSAppFactory app;
    CMContext context;
    ICSMiscFetcherFactory* factory = app.getMiscFetcherFactory();
    EXPECT_EQ(factory->createFetcher(468, &context), nullptr);
    factory->registerFetcher(468, [](ICSAppFactory* a, CMContext* c) -> ICSMiscFetcher* {
        return new CSMiscFetcher(a, c);
    });
    std::unique_ptr<ICSMiscFetcher> made(factory->createFetcher(468, &context));
    EXPECT_NE(made, nullptr);
    // A kind answers nothing it does not know, and empties the list it was given.
    CSMiscResultList list{{"x", 1}};
    EXPECT_EQ(made->fetchMiscInfo(nullptr, 468, true, nullptr, list), 0);
    EXPECT_TRUE(list.empty());
}

struct ListCase {
    CMMiscInfo kind;
    const char* fdw;  // the wrapper named by the request, or null
    Entries expected;
};

class FixedListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(FixedListTest, ListsExactlyInOrder) {
    CSAppFactory app;
    STMiscParams params;
    params.text = GetParam().fdw;
    // Asked twice: nothing is kept between requests, and the refresh flag changes nothing.
    EXPECT_EQ(ask(&app, GetParam().kind, nullptr, &params), GetParam().expected);
    EXPECT_EQ(ask(&app, GetParam().kind, nullptr, &params, true), GetParam().expected);
}

const Entries kForeignKeyActions = {{"", -1},         {"RESTRICT", -1}, {"NO ACTION", -1},
                                    {"CASCADE", -1},  {"SET NULL", -1}, {"SET DEFAULT", -1}};
const Entries kCriteria = {{" = ", 0},          {" != ", 1},           {" < ", 2},
                           {" <= ", 3},         {" > ", 4},            {" >= ", 5},
                           {"contains", 6},     {"does not contain", 8}, {"begin with", 10},
                           {"does not begin with", 11}, {"end with", 12}, {"does not end with", 13},
                           {"is null", 14},     {"is not null", 15},   {"is empty", 16},
                           {"is not empty", 17}, {"is between", 18},  {"is not between", 19},
                           {"is in list", 20},  {"is not in list", 21}, {"[Custom]", 102}};

Entries criteriaWithCaseForms() {
    Entries all = kCriteria;
    all.insert(all.begin() + 7, {"contains (case insensitive)", 7});
    all.insert(all.begin() + 9, {"does not contain (case insensitive)", 9});
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FixedListTest,
    ::testing::Values(
        ListCase{161, nullptr, kForeignKeyActions}, ListCase{162, nullptr, kForeignKeyActions},
        ListCase{167, nullptr, {{"", 0}, {"GENERATED ALWAYS", 1}, {"GENERATED BY DEFAULT", 2}}},
        ListCase{182, nullptr, {{"NULL", -1}}}, ListCase{183, nullptr, {{"", 0}, {"LIST", 1}, {"RANGE", 2}}},
        ListCase{184, nullptr, {{"MINVALUE", -1}, {"MAXVALUE", -1}}},
        ListCase{195, nullptr, {{"", 3}, {"NULL", 1}, {"Empty String", 2}}},
        ListCase{196, "postgres_fdw", {{"", -1}, {"column_name", -1}}},
        ListCase{197, "postgres_fdw",
                 {{"", -1}, {"schema_name", -1}, {"table_name", -1}, {"use_remote_estimate", -1}, {"updatable", -1}}},
        ListCase{197, "Postgres_fdw", {}}, ListCase{197, "file_fdw", {}}, ListCase{197, nullptr, {}},
        ListCase{196, nullptr, {}},
        ListCase{0, nullptr, {{"Base64", 1}, {"None", 0}}},
        ListCase{1, nullptr, {{"DMY", 1}, {"DYM", 4}, {"MDY", 0}, {"MYD", 5}, {"YDM", 3}, {"YMD", 2}}},
        ListCase{2, nullptr, {{"CRLF", 0}, {"CR", 1}, {"LF", 2}}},
        ListCase{3, nullptr, {{"None", 0}, {"\"", 1}, {"'", 2}}},
        ListCase{7, nullptr, {{"ASC", 1}, {"DESC", 2}}}, ListCase{8, nullptr, kCriteria},
        ListCase{9, nullptr, {}}, ListCase{10, nullptr, {{"and", 0}, {"or", 1}}},
        ListCase{200, nullptr, criteriaWithCaseForms()}, ListCase{6, nullptr, {}},
        ListCase{467, nullptr, {{"Default", 0}, {"Case Sensitive", 1}, {"Case Insensitive", 2}}}));

TEST(FixedListTest, TranslatedWordsKeepTheirValues) {
    setLocalizationHook([](const char* text, char* output) {
        const std::string word = text;
        const std::string translated = word == "None" ? "Keine" : word == "Custom" ? "Eigene" : word;
        translated.copy(output, translated.size());
    });
    CSAppFactory app;
    const Entries quotes = ask(&app, 3);
    const Entries binary = ask(&app, 0);
    const Entries criteria = ask(&app, 200);
    setLocalizationHook(nullptr);
    EXPECT_EQ(quotes.front(), (STMiscResult{"Keine", 0}));
    EXPECT_EQ(binary.back(), (STMiscResult{"Keine", 0}));
    EXPECT_EQ(criteria.back(), (STMiscResult{"[Eigene]", 102}));
    EXPECT_EQ(criteria.front(), (STMiscResult{" = ", 0}));
}

TEST(FixedListTest, EnumLabelsOfTheAskedColumnOnly) {
    CSAppFactory app;
    CMDataset dataset(69);
    auto* mood = new CMDatasetField_PGSQL;
    mood->enumLabels = {"sad", "ok", "happy"};
    dataset.getFields().add(new CMDatasetField_PGSQL);  // an integer column
    dataset.getFields().add(mood);
    const auto labelsOf = [&](std::int32_t column, CMDataset* source) {
        STMiscParams params;
        params.dataset = source;
        params.columnIndex = column;
        return ask(&app, 199, nullptr, &params);
    };
    EXPECT_EQ(labelsOf(1, &dataset), (Entries{{"sad", 0}, {"ok", 1}, {"happy", 2}}));
    EXPECT_EQ(labelsOf(0, &dataset), Entries{});
    EXPECT_EQ(labelsOf(-1, &dataset), Entries{});
    EXPECT_EQ(labelsOf(2, &dataset), Entries{});
    EXPECT_EQ(labelsOf(1, nullptr), Entries{});
    EXPECT_EQ(ask(&app, 199), Entries{});
}

// A request flow whose four steps are scripted and counted.
class ScriptedFetcher : public CSMiscFetcher {
public:
    using CSMiscFetcher::CSMiscFetcher;
    bool hasCachedInfo(CMBase*, CMMiscInfo, STMiscParams*) override { return cached; }
    bool needsFetch(CMMiscInfo, bool refresh, bool isCached) override {
        seenCached = isCached;
        return refresh || !isCached;
    }
    std::int32_t fetchToCache(CMBase*, CMMiscInfo, STMiscParams*) override {
        ++fetches;
        return fetchCode;
    }
    std::int32_t obtainFromCache(CMBase*, CMMiscInfo, STMiscParams*, CSMiscResultList& list) override {
        list.push_back({"held", 1});
        return 0;
    }
    bool cached = false;
    bool seenCached = false;
    std::int32_t fetchCode = 0;
    int fetches = 0;
};

struct FlowCase {
    bool cached;
    bool refresh;
    std::int32_t fetchCode;
    int fetches;
    std::int32_t result;
    Entries listed;
};

class MiscFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(MiscFlowTest, FetchesWhenAskedAndListsOnlyAfterASuccess) {
    CSAppFactory app;
    ScriptedFetcher fetcher(&app, nullptr);
    fetcher.cached = GetParam().cached;
    fetcher.fetchCode = GetParam().fetchCode;
    CSMiscResultList list{{"stale", 7}};
    EXPECT_EQ(fetcher.fetchMiscInfo(nullptr, 500, GetParam().refresh, nullptr, list), GetParam().result);
    EXPECT_EQ(fetcher.seenCached, GetParam().cached);
    EXPECT_EQ(fetcher.fetches, GetParam().fetches);
    EXPECT_EQ(entriesOf(list), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Steps, MiscFlowTest,
                         ::testing::Values(FlowCase{true, false, 0, 0, 0, {{"held", 1}}},
                                           FlowCase{true, true, 0, 1, 0, {{"held", 1}}},
                                           FlowCase{false, false, 0, 1, 0, {{"held", 1}}},
                                           FlowCase{false, false, 42, 1, 42, {}},
                                           FlowCase{true, true, 42, 1, 42, {}}));

// The file fetcher that the holder lists of saved files refresh through: it re-reads by adding one object.
class AddingFileFetcher : public ICSFileFetcher {
public:
    void setFetchOption(int) override {}
    std::int32_t fetchFiles(CMObject* holder) override {
        ++calls;
        auto* query = new CMQuery;
        query->name = "from disk";
        static_cast<CMServer*>(holder)->addQuery(query);
        return code;
    }
    static inline int calls = 0;
    static inline std::int32_t code = 0;
};

TEST(MiscHolderListTest, SavedFilesOfAHolderInListOrder) {
    CSAppFactory app;
    CMServer_PGSQL server;
    auto* second = new CMQuery;
    second->name = "b query";
    auto* first = new CMQuery;
    first->name = "a query";
    server.addQuery(second);
    server.addQuery(first);

    // Without a refresh the list is what the model holds; unsorted.
    EXPECT_EQ(ask(&app, 464, &server), (Entries{{"b query", handleOf(second)}, {"a query", handleOf(first)}}));

    // A refresh without a file fetcher for saved queries fails without listing (the engine's own is taken away).
    app.getFileFetcherFactory()->registerFetcher(377, nullptr);
    std::int32_t code = 0;
    EXPECT_EQ(ask(&app, 464, &server, nullptr, true, &code), Entries{});
    EXPECT_NE(code, 0);
    EXPECT_FALSE(takeMessage(&app, code).empty());

    app.getFileFetcherFactory()->registerFetcher(377, [](ICSAppFactory*) -> ICSFileFetcher* {
        return new AddingFileFetcher;
    });
    const Entries refreshed = ask(&app, 464, &server, nullptr, true);
    EXPECT_EQ(AddingFileFetcher::calls, 1);
    ASSERT_EQ(refreshed.size(), 3u);
    EXPECT_EQ(refreshed[2].name, "from disk");
    AddingFileFetcher::code = 77;
    EXPECT_EQ(ask(&app, 464, &server, nullptr, true, &code), Entries{});
    EXPECT_EQ(code, 77);
    AddingFileFetcher::code = 0;

    // Reports belong to schemas only; a server or a database lists none.
    CMSchema_PGSQL schema;
    auto* report = new CMReport;
    report->name = "monthly";
    schema.addReport(report);
    EXPECT_EQ(ask(&app, 465, &schema), (Entries{{"monthly", handleOf(report)}}));
    EXPECT_EQ(ask(&app, 465, &server), Entries{});
    CMCatalog_PGSQL database;
    EXPECT_EQ(ask(&app, 465, &database), Entries{});
    EXPECT_EQ(ask(&app, 432, &server), Entries{});
    EXPECT_EQ(ask(&app, 464, nullptr), Entries{});
}

// A tool's profile manager as the tools bring it: lists two records, or fails.
class ListingForm : public ICSProfileManagerForm, public CSForm {
public:
    explicit ListingForm(ICSAppFactory* app) : CSForm(app, nullptr) {}
    CMForm* getModel() override { return &model; }
    std::int32_t fetchProfiles() override {
        if (failure != 0) return failure;
        for (auto [name, first, last] : {std::tuple{"nightly", 3, -2}, std::tuple{"weekly", 4, 9}}) {
            CMProfileManagerItem item;
            *item.stringRef(0) = name;
            *item.intRef(2) = first;
            *item.intRef(23) = last;
            model.addItem(item);
        }
        return 0;
    }
    std::int32_t deleteProfileAt(std::int32_t) override { return 0; }
    CMProfileManagerForm model;
    static inline std::int32_t failure = 0;
};

TEST(MiscProfileListTest, NamesWithTheFirstOrLastNumberOfTheRecord) {
    CSAppFactory app;
    std::int32_t code = 0;
    // Without a tool's form the request fails with a message instead of crashing.
    EXPECT_EQ(ask(&app, 458, nullptr, nullptr, false, &code), Entries{});
    EXPECT_NE(code, 0);
    EXPECT_FALSE(takeMessage(&app, code).empty());

    for (std::int32_t kind : {20, 22}) {
        app.getProfileManagerFormFactory()->registerForm(kind, [](ICSAppFactory* a, CMObject*, CMJobInfo*) {
            return static_cast<ICSProfileManagerForm*>(new ListingForm(a));
        });
    }
    EXPECT_EQ(ask(&app, 458), (Entries{{"nightly", 3}, {"weekly", 4}}));
    EXPECT_EQ(ask(&app, 459), (Entries{{"nightly", -2}, {"weekly", 9}}));
    ListingForm::failure = 55;
    EXPECT_EQ(ask(&app, 459, nullptr, nullptr, false, &code), Entries{});
    EXPECT_EQ(code, 55);
    ListingForm::failure = 0;
}

TEST(MiscProjectListTest, LocalFirstThenOwnProjectsThenOthersByOwner) {
    CSAppFactory app;
    CMContext context;
    context.getLocalProject()->name = "whatever it is called";
    struct Spec {
        const char* name;
        const char* owner;
        bool otherUser;
    };
    std::vector<CMProject*> projects;
    for (const Spec& spec : {Spec{"zeta", "me", false}, Spec{"Beta", "carol", true}, Spec{"alpha", "me", false},
                             Spec{"gamma", "bob", true}, Spec{"delta", "carol", true}}) {
        auto* project = new CMProject;
        project->name = spec.name;
        project->ownerAccountId = spec.owner;
        project->otherUser = spec.otherUser;
        project->kind = CMProject::KindCloud;
        context.insertProject(project, -1);
        projects.push_back(project);
    }
    EXPECT_EQ(ask(&app, 463, &context),
              (Entries{{"My Connections", handleOf(context.getLocalProject())},
                       {"alpha", handleOf(projects[2])},
                       {"zeta", handleOf(projects[0])},
                       {"gamma", handleOf(projects[3])},
                       {"Beta", handleOf(projects[1])},
                       {"delta", handleOf(projects[4])}}));
}

TEST(MiscServerListTest, ByKindThenByName) {
    CSAppFactory app;
    CMContext context;
    CMProject* project = context.getLocalProject();
    std::vector<std::unique_ptr<CMHolder>> others;
    const auto add = [&](std::int32_t type, const char* name) {
        CMHolder* server = nullptr;
        if (type == 418) {
            server = new CMServer_PGSQL;
        } else {
            others.push_back(std::make_unique<CMHolder>(type));
            server = others.back().get();
        }
        server->name = name;
        project->addObject(server);
        return server;
    };
    CMHolder* pgB = add(418, "B pg");
    CMHolder* mysql = add(413, "mysql");
    CMHolder* pga = add(418, "a pg");
    CMHolder* odbc = add(416, "odbc");
    CMHolder* oracle = add(415, "oracle");
    CMHolder* pgUpper = add(418, "A pg");
    const Entries listed = ask(&app, 466, project);
    for (auto& other : others) project->removeObject(other.get());
    EXPECT_EQ(listed, (Entries{{"odbc", handleOf(odbc)},
                               {"oracle", handleOf(oracle)},
                               {"A pg", handleOf(pgUpper)},
                               {"a pg", handleOf(pga)},
                               {"B pg", handleOf(pgB)},
                               {"mysql", handleOf(mysql)}}));
}

TEST(MiscSortTest, StableForTiesAndSafeForOrdersThatAreNoStrictWeakOrder) {
    const auto byFirstLetter = [](const STMiscResult& a, const STMiscResult& b) { return a.name[0] < b.name[0]; };
    CSMiscResultList list{{"c1", 0}, {"a1", 1}, {"c2", 2}, {"b1", 3}, {"a2", 4}};
    CSMiscFetcher::_stableSort(list, byFirstLetter);
    EXPECT_EQ(entriesOf(list), (Entries{{"a1", 1}, {"a2", 4}, {"b1", 3}, {"c1", 0}, {"c2", 2}}));
    // Every entry "comes first" against every other: each entry is still there exactly once.
    CSMiscFetcher::_stableSort(list, [](const STMiscResult&, const STMiscResult&) { return true; });
    Entries all = entriesOf(list);
    std::sort(all.begin(), all.end(), [](const STMiscResult& a, const STMiscResult& b) { return a.value < b.value; });
    EXPECT_EQ(all, (Entries{{"c1", 0}, {"a1", 1}, {"c2", 2}, {"b1", 3}, {"a2", 4}}));
}

class MiscSandboxTest : public FetcherTest {};

TEST_F(MiscSandboxTest, EveryResultOfAStatementReachesTheCallbackAndFailuresKeepTheMessage) {
    if (IsSkipped()) return;
    CSMiscFetcher fetcher(&app_, &context_);
    std::vector<std::pair<int, std::string>> seen;
    const auto record = [&](ICSDataset* dataset, CMDataset::RowList* rows, int, int index) {
        for (CMDatasetRow* row : rows->items()) seen.emplace_back(index, dataset->obtainStringData(row, 0));
    };
    ASSERT_EQ(fetcher._fetchDatasets(server_, "SELECT 'one'; SELECT 'two' UNION ALL SELECT 'three'", record), 0);
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{0, "one"}, {1, "two"}, {1, "three"}}));

    seen.clear();
    const std::int32_t code = fetcher._fetchDatasets(server_, "SELECT * FROM no_such_table_here", record);
    EXPECT_NE(code, 0);
    EXPECT_NE(takeMessage(&app_, code).find("no_such_table_here"), std::string::npos);
    EXPECT_TRUE(seen.empty());
    // The session went back to the pool: the next request runs.
    EXPECT_EQ(fetcher._fetchDatasets(server_, "SELECT 1", record), 0);
    EXPECT_EQ(seen.size(), 1u);
}

class OdbcDataSourceTest : public ::testing::Test {
protected:
    void TearDown() override {
        while (isODBCLibraryLoaded()) unloadODBCLibrary();
    }
    void configure(const std::vector<std::string>& names) {
        std::ofstream(folder_.file("odbcinst.ini"))
            << "[PostgreSQL Unicode]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n";
        std::ofstream ini(folder_.file("odbc.ini"));
        for (const std::string& name : names) ini << "[" << name << "]\nDriver=PostgreSQL Unicode\n";
    }
    TempDir folder_;
    ScopedEnvironment sysini_{"ODBCSYSINI", folder_.path().c_str()};
    ScopedEnvironment ini_{"ODBCINI", folder_.file("odbc.ini").c_str()};
    CSAppFactory app_;
};

TEST_F(OdbcDataSourceTest, TheDriverManagersSourcesInItsOrder) {
    while (isODBCLibraryLoaded()) unloadODBCLibrary();
    std::int32_t code = 0;
    EXPECT_EQ(ask(&app_, 429, nullptr, nullptr, false, &code), Entries{});
    EXPECT_NE(code, 0) << "no driver manager loaded";
    EXPECT_EQ(takeMessage(&app_, code), "ODBC library is not loaded.");

    ASSERT_TRUE(loadODBCLibrary(kODBCLibraryPath));
    configure({});
    EXPECT_EQ(ask(&app_, 429), Entries{});
    configure({"first source", "second"});
    EXPECT_EQ(ask(&app_, 429), (Entries{{"first source", 0}, {"second", 0}}));
    const std::string forty(40, 'n');
    configure({forty});
    EXPECT_EQ(ask(&app_, 429), (Entries{{forty.substr(0, 32), 0}}));
    // Only the data sources are answered here.
    CSMiscFetcher_ODBC fetcher(&app_, nullptr);
    CSMiscResultList list;
    EXPECT_EQ(fetcher.fetchMiscInfo(nullptr, 430, false, nullptr, list), 0);
    EXPECT_TRUE(list.empty());
}

TEST(OdbcServerFetcherTest, AnnouncesTheServerWhateverTheFetchAnswered) {
    CSAppFactory app;
    CMContext context;
    CMBase odbcServer(416);
    int announced = 0;
    std::unique_ptr<ICSObserver> observer(app.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::ObjectPropertiesFetched, &odbcServer, [&](std::string, void*, void*) { ++announced; }));
    std::unique_ptr<ICSObjectFetcher> fetcher(app.getObjectFetcherFactory()->createFetcher(416, &context));
    ASSERT_NE(fetcher, nullptr);
    std::string ddl = "kept";
    EXPECT_EQ(fetcher->fetchObjectDDL(&odbcServer, ddl, false), 0);
    EXPECT_EQ(ddl, "kept");
    for (int scope : {CMFetchScope::Direct, CMFetchScope::WholeCatalog}) {
        const std::int32_t code = fetcher->fetchObjects(&odbcServer, scope, CMFetchDetailLevel::Detail);
        // An object outside any connection cannot be fetched; it is still announced.
        EXPECT_NE(code, 0);
        takeMessage(&app, code);
    }
    EXPECT_EQ(announced, 2);
}

}  // namespace
}  // namespace corelline::test
