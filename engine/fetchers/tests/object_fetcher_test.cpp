// The fetcher frame on the sandbox with a test-only kind whose statements are VALUES lists: the list merge (order,
// identity of kept objects, vanished objects taken out, notifications), several result sets, single values, and
// failing statements that leave the lists untouched.
#include "engine/fetchers/CSObjectFetcher_RDBMS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/runtime/CSNames.h"

namespace corelline::test {
namespace {

constexpr std::int32_t kCatalogList = 14;  // a server's database list: an insert goes to its index
constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kTablespaceList = 13;  // a server's tablespace list: an insert appends
constexpr std::int32_t kTablespaceType = 501;

// Fills a server's database list from its one statement, the rows' column "name" being the key.
class ValuesFetcher final : public CSObjectFetcher_RDBMS {
public:
    using CSObjectFetcher_RDBMS::CSObjectFetcher_RDBMS;
    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* container, int, int detail) override {
        std::int32_t code = _beginFetch(container);
        if (code == 0) {
            code = _fetchObjectListAtContainer(
                container, detail, 0, type, list, [](CMBase* object) { return object->name; },
                [](ICSDataset* dataset, CMDatasetRow* row) { return dataset->obtainStringData(row, "name"); },
                synchronize);
        }
        _endFetch(container);
        return code;
    }
    void _obtainFetchSQLs(CMBase*, int, int, std::vector<std::string>& statements) override { statements = sqls; }
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override {
        ++assigns;
        accessor->beginWrite();
        accessor->setString(0, dataset->obtainStringData(row, "name"), -1);
        accessor->endLock();
    }
    void _clearObjectBeforeAssign(ICSPropertyAccessor*, int, ICSDataset*) override { ++clears; }

    std::vector<std::string> sqls;
    std::int32_t list = kCatalogList;
    std::int32_t type = kCatalogType;
    bool synchronize = true;
    int assigns = 0;
    int clears = 0;
};

std::string valuesOf(const std::vector<std::string>& names) {
    if (names.empty()) return "SELECT 'x' AS name WHERE false";
    std::string sql = "SELECT name FROM (VALUES ";
    for (std::size_t i = 0; i < names.size(); ++i) sql += (i ? ",('" : "('") + names[i] + "', " + std::to_string(i) + ")";
    return sql + ") AS t(name, position) ORDER BY position";
}

struct MergeCase {
    const char* title;
    std::vector<std::string> before;
    std::vector<std::string> rows;
    bool synchronize;
    std::vector<std::string> after;
    std::vector<std::string> kept;  // names whose objects must be the same as before
    int clears;
    int assigns;
    bool appends = false;  // the server's tablespace list, which appends every insert, instead of its databases
};

// The merge's frame: objects put into one of the server's two lists, fetched, and read back.
class MergeFixture : public FetcherTest {
protected:
    std::map<std::string, CMBase*> fill(const std::vector<std::string>& names, bool appends) {
        std::map<std::string, CMBase*> made;
        for (const std::string& name : names) {
            if (appends) {
                auto* tablespace = new CMTablespace_PGSQL;
                tablespace->name = name;
                server_->addTablespace(tablespace);
                made[name] = tablespace;
            } else {
                auto* catalog = new CMCatalog_PGSQL;
                catalog->name = name;
                server_->addCatalog(catalog);
                made[name] = catalog;
            }
        }
        return made;
    }
    std::vector<CMBase*> listed(bool appends) {
        std::vector<CMBase*> objects;
        if (appends) {
            for (std::uint64_t i = 0; i < server_->getTablespaces()->count(); ++i) {
                objects.push_back(server_->getTablespaces()->at(i));
            }
        } else {
            for (std::uint64_t i = 0; i < server_->getCatalogs()->count(); ++i) {
                objects.push_back(server_->getCatalogs()->at(i));
            }
        }
        return objects;
    }
    static std::vector<std::string> namesOf(const std::vector<CMBase*>& objects) {
        std::vector<std::string> names;
        for (CMBase* object : objects) names.push_back(object->name);
        return names;
    }
    void prepare(ValuesFetcher& fetcher, bool appends) {
        fetcher.list = appends ? kTablespaceList : kCatalogList;
        fetcher.type = appends ? kTablespaceType : kCatalogType;
    }
};

class MergeTest : public MergeFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, MergesRowsIntoTheListInPlace) {
    if (IsSkipped()) return;
    const MergeCase& c = GetParam();
    std::map<std::string, CMBase*> old = fill(c.before, c.appends);
    observe(CSNotificationName::ServerObjectListFetched);
    ValuesFetcher fetcher(&app_, &context_);
    prepare(fetcher, c.appends);
    fetcher.sqls = {valuesOf(c.rows)};
    fetcher.synchronize = c.synchronize;
    ASSERT_EQ(fetcher.fetchObjects(server_, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns), 0);

    const std::vector<CMBase*> objects = listed(c.appends);
    const std::set<CMBase*> present(objects.begin(), objects.end());
    EXPECT_EQ(namesOf(objects), c.after) << c.title;
    for (const std::string& name : c.kept) EXPECT_TRUE(present.count(old[name])) << c.title << ": " << name;
    EXPECT_EQ(fetcher.clears, c.clears) << c.title;
    EXPECT_EQ(fetcher.assigns, c.assigns) << c.title;
    ASSERT_EQ(posted_.size(), 1u) << c.title;
    EXPECT_EQ(posted_[0].first, server_);
    EXPECT_EQ(posted_[0].second, fetcher.type);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeTest,
    ::testing::Values(
        MergeCase{"rows reorder, add and drop", {"C", "X", "A"}, {"A", "B", "C"}, true, {"A", "B", "C"}, {"A", "C"}, 3, 3},
        MergeCase{"without synchronize nothing is added or dropped", {"C", "X", "A"}, {"A", "B", "C"}, false,
                  {"A", "C", "X"}, {"A", "C", "X"}, 2, 2},
        MergeCase{"names match exactly", {"view1"}, {"View1"}, true, {"View1"}, {}, 1, 1},
        MergeCase{"a repeated row assigns again without clearing", {}, {"A", "A"}, true, {"A"}, {}, 1, 2},
        MergeCase{"an empty key changes nothing", {"A"}, {"", "A"}, true, {"A"}, {"A"}, 1, 1},
        MergeCase{"a quote and a backslash are names like others", {"it's\\"}, {"it''s\\"}, true, {"it's\\"},
                  {"it's\\"}, 1, 1},
        MergeCase{"no rows empty the list", {"A", "B"}, {}, true, {}, {}, 0, 0},
        MergeCase{"reversed rows reverse the list", {"A", "B", "C", "D"}, {"D", "C", "B", "A"}, true,
                  {"D", "C", "B", "A"}, {"A", "B", "C", "D"}, 4, 4},
        MergeCase{"one name changed in the middle", {"A", "B", "C", "D", "E"}, {"A", "B", "X", "D", "E"}, true,
                  {"A", "B", "X", "D", "E"}, {"A", "B", "D", "E"}, 5, 5},
        MergeCase{"an appending list ends in row order too", {"C", "X", "A"}, {"A", "B", "C"}, true,
                  {"A", "B", "C"}, {"A", "C"}, 3, 3, true},
        MergeCase{"an appending list keeps unmatched objects in front", {"C", "X", "A"}, {"A", "B", "C"}, false,
                  {"X", "A", "C"}, {"A", "C", "X"}, 2, 2, true}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return "case" + std::to_string(info.index); });

// The list as taking each matched object out and inserting it again at its place, row by row, leaves it: the
// order every merge must end in, however it gets there.
std::vector<std::string> mergedStepByStep(std::vector<std::string> list, const std::vector<std::string>& rows,
                                          bool synchronize, bool appends) {
    std::set<std::string> unmatched(list.begin(), list.end());
    std::set<std::string> merged;
    std::size_t placed = 0;
    const auto place = [&](const std::string& name) {
        ++placed;
        if (!appends && placed - 1 < list.size()) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(placed - 1), name);
        } else {
            list.push_back(name);
        }
    };
    for (const std::string& name : rows) {
        if (name.empty() || merged.count(name) != 0) continue;
        if (unmatched.erase(name) != 0) {
            list.erase(std::find(list.begin(), list.end(), name));
            place(name);
        } else if (synchronize) {
            place(name);
        } else {
            continue;
        }
        merged.insert(name);
    }
    if (synchronize) std::erase_if(list, [&](const std::string& name) { return unmatched.count(name) != 0; });
    return list;
}

TEST_F(MergeFixture, RandomListsEndAsTheStepByStepMergeLeavesThem) {
    if (IsSkipped()) return;
    std::mt19937 random(20);
    for (int round = 0; round < 24; ++round) {
        const bool appends = round % 2 == 1;
        const bool synchronize = round % 4 < 3;
        std::vector<std::string> pool;
        for (int i = 0; i < 30; ++i) pool.push_back("n" + std::to_string(i));
        std::shuffle(pool.begin(), pool.end(), random);
        std::vector<std::string> before(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(random() % 20));
        std::shuffle(pool.begin(), pool.end(), random);
        std::vector<std::string> rows(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(random() % 25));
        if (!rows.empty() && round % 3 == 0) rows.push_back(rows.front());  // a further row of one object

        ValuesFetcher emptier(&app_, &context_);
        prepare(emptier, appends);
        emptier.sqls = {valuesOf({})};
        ASSERT_EQ(emptier.fetchObjects(server_, CMFetchScope::Direct, CMFetchDetailLevel::Names), 0);
        ASSERT_TRUE(listed(appends).empty());
        std::map<std::string, CMBase*> old = fill(before, appends);
        ValuesFetcher fetcher(&app_, &context_);
        prepare(fetcher, appends);
        fetcher.sqls = {valuesOf(rows)};
        fetcher.synchronize = synchronize;
        ASSERT_EQ(fetcher.fetchObjects(server_, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns), 0);

        const std::vector<CMBase*> objects = listed(appends);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(namesOf(objects), mergedStepByStep(before, rows, synchronize, appends));
        for (CMBase* object : objects) {
            auto found = old.find(object->name);
            if (found != old.end()) {
                EXPECT_EQ(found->second, object) << object->name;
            }
        }
    }
}

class ObjectFetcherTest : public FetcherTest {};

TEST_F(ObjectFetcherTest, NotifyOffMergesTheSameButPostsNothing) {
    if (IsSkipped()) return;
    observe(CSNotificationName::ServerObjectListFetched);
    ValuesFetcher fetcher(&app_, &context_);
    fetcher.setFetchOption(false);
    fetcher.sqls = {valuesOf({"A", "B"})};
    ASSERT_EQ(fetcher.fetchObjects(server_, CMFetchScope::Direct, CMFetchDetailLevel::Names), 0);
    EXPECT_EQ(server_->getCatalogs()->count(), 2u);
    EXPECT_EQ(fetcher.clears, 0);  // names only: nothing is cleared
    EXPECT_TRUE(posted_.empty());
}

TEST_F(ObjectFetcherTest, AFailingStatementReportsTheServerAndLeavesTheListAlone) {
    if (IsSkipped()) return;
    auto* kept = new CMCatalog_PGSQL;
    kept->name = "kept";
    server_->addCatalog(kept);
    ValuesFetcher fetcher(&app_, &context_);
    fetcher.sqls = {"SELECT name FROM no_such_table_here"};
    const std::int32_t code = fetcher.fetchObjects(server_, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns);
    EXPECT_NE(code, 0);
    EXPECT_NE(takeMessage(&app_, code).find("no_such_table_here"), std::string::npos);
    ASSERT_EQ(server_->getCatalogs()->count(), 1u);
    EXPECT_EQ(server_->getCatalogs()->at(0), kept);

    // A second statement that fails after a good first one also changes nothing.
    fetcher.sqls = {valuesOf({"A"}) + "; SELECT 1/0 AS name"};
    EXPECT_NE(fetcher.fetchObjects(server_, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns), 0);
    ASSERT_EQ(server_->getCatalogs()->count(), 1u);
    // The next fetch works on the same server.
    fetcher.sqls = {valuesOf({"kept"})};
    EXPECT_EQ(fetcher.fetchObjects(server_, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns), 0);
    EXPECT_EQ(server_->getCatalogs()->at(0), kept);
}

TEST_F(ObjectFetcherTest, ResultSetsSingleValuesAndStatementIndexes) {
    if (IsSkipped()) return;
    ValuesFetcher fetcher(&app_, &context_);
    ASSERT_EQ(fetcher._beginFetch(server_), 0);
    std::vector<std::pair<int, int>> calls;
    EXPECT_EQ(fetcher._fetchObjectListWithCallback(
                  [&](ICSDataset*, CSObjectFetcher::RowList& rows, int tag, int index) {
                      calls.emplace_back(tag, index);
                      EXPECT_EQ(rows.count(), 1u);
                  },
                  "SELECT 1 AS a; SELECT 2 AS b", 7),
              0);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{7, 0}, {7, 1}}));

    std::string value = "unchanged";
    EXPECT_EQ(fetcher._fetchSingleValue("SELECT x FROM (VALUES ('1'),('2'),('3')) t(x)", "x", value), 0);
    EXPECT_EQ(value, "3");
    value = "unchanged";
    EXPECT_EQ(fetcher._fetchSingleValue("SELECT 'a' AS x WHERE false", "x", value), 0);
    EXPECT_EQ(value, "unchanged");

    // Statement indexes outside the list run nothing; whole-catalog fetches use the same list.
    fetcher.sqls = {valuesOf({"A"})};
    int seen = 0;
    EXPECT_EQ(fetcher._fetchObjectBySQL(server_, 1, 1, [&](ICSDataset*, CSObjectFetcher::RowList&, int) { ++seen; }),
              0);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(fetcher._fetchObjectBySQL(server_, 1, 0, [&](ICSDataset*, CSObjectFetcher::RowList&, int) { ++seen; }),
              0);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(fetcher._fetchObjectListsAtContainerWithMutiDatasets(server_, 1, {}, {}, {}, {}, {}, {}, true), 0);
    fetcher._endFetch(server_);
    EXPECT_EQ(fetcher.fetchConnection(), nullptr);
    CMSQLResult* result = nullptr;
    EXPECT_EQ(fetcher._executeSQL("SELECT 1", &result), 0);
    EXPECT_EQ(result, nullptr);
}

TEST_F(ObjectFetcherTest, AnObjectUnderNoServerIsRefused) {
    if (IsSkipped()) return;
    ValuesFetcher fetcher(&app_, &context_);
    CMCatalog_PGSQL loose;
    loose.name = "loose";
    const std::int32_t code = fetcher.fetchObjects(&loose, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns);
    EXPECT_NE(code, 0);
    EXPECT_FALSE(takeMessage(&app_, code).empty());
}

TEST_F(ObjectFetcherTest, AssigningModelObjectsKeepsMatchesAddsAndDrops) {
    if (IsSkipped()) return;
    auto* a = new CMCatalog_PGSQL;
    a->name = "a";
    auto* x = new CMCatalog_PGSQL;
    x->name = "x";
    server_->addCatalog(a);
    server_->addCatalog(x);
    CMCatalog_PGSQL sourceA, sourceB;
    sourceA.name = "a";
    sourceB.name = "b";
    ValuesFetcher fetcher(&app_, &context_);
    EXPECT_EQ(fetcher._assignObjectsToObjectList(server_, kCatalogType, kCatalogList, {&sourceA, &sourceB},
                                                 [](CMBase* o) { return o->name; },
                                                 [](CMObject* o) { return static_cast<CMBase*>(o)->name; }),
              0);
    ASSERT_EQ(server_->getCatalogs()->count(), 2u);
    EXPECT_EQ(server_->getCatalogs()->at(0), a);
    EXPECT_EQ(server_->getCatalogs()->at(1)->name, "b");
}

}  // namespace
}  // namespace corelline::test
