// The data view's SELECT and COUNT run on the sandbox server: quoted names with both quote characters, IN lists that
// try to break out of their literals, a json column compared by its text, nested brackets, sorting and paging.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/datasets/CSSelectSQLProvider.h"
#include "engine/model/CMDataViewConditions.h"
#include "engine/model/CMDataset.h"
#include "engine/runtime/CSAppFactory.h"
#include "tests/support/PgFixture.h"

namespace corelline::test {
namespace {

class DataViewSQLOnServerTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        exec("CREATE TABLE \"" + schema() + "\".\"or\"\"d'ers\" (id int, \"na\"\"me'\" text, doc json)");
        exec("INSERT INTO \"" + schema() + "\".\"or\"\"d'ers\" VALUES (1, 'ann', '{\"a\":1}'), (2, 'bob''s', '[]'), "
             "(3, NULL, '{}'), (4, 'x'')--', NULL)");
        select.reset(CSAppFactory::instance()->getSelectSQLProviderFactory()->createSelectSQLProvider(2, 150000));
    }

    // The values of the first column, in result order; the statement must run.
    std::vector<std::string> run(const std::string& sql) {
        PgResult result(PQexec(conn(), sql.c_str()));
        EXPECT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << sql << "\n" << PQerrorMessage(conn());
        std::vector<std::string> values;
        for (int r = 0; r < PQntuples(result.get()); ++r) values.emplace_back(PQgetvalue(result.get(), r, 0));
        return values;
    }

    static CMTableViewFilter* condition(const std::string& field, int criteria, const std::string& value1,
                                        int conjunctive = 0, int indent = 0) {
        auto* filter = new CMTableViewFilter();
        filter->fieldName = field;
        filter->criteria = criteria;
        filter->value1 = value1;
        filter->conjunctive = conjunctive;
        filter->indent = indent;
        return filter;
    }

    const std::string table = "or\"d'ers";
    const std::string name = "na\"me'";
    std::unique_ptr<ICSSelectSQLProvider> select;
};

TEST_F(DataViewSQLOnServerTest, FiltersSortsAndPagesRunAsWritten) {
    CMProjections columns;
    columns.add(new CMProjection("id"));
    CMSorts descending;
    descending.add(new CMSort("id", 2));

    CMFilters inList;
    inList.add(condition(name, 20, "ann, 'bob''s', x')--"));
    EXPECT_EQ(run(select->obtainSelectSQL(schema(), table, &columns, &inList, &descending, -1, -1)),
              (std::vector<std::string>{"4", "2", "1"}));
    EXPECT_EQ(run(select->obtainCountSQL(schema(), table, &inList)), (std::vector<std::string>{"3"}));

    // (name is null OR (id = 1 AND name = 'ann')) OR id >= 4: the inner group joins by its own bracket's OR.
    CMFilters nested;
    nested.add(condition("", 101, "", 1));
    nested.add(condition(name, 14, "", 1, 1));
    nested.add(condition("", 101, "", 1, 1));
    nested.add(condition("id", 0, "1", 0, 2));
    nested.add(condition(name, 0, "ann", 0, 2));
    nested.add(condition("id", 5, "4"));
    EXPECT_EQ(run(select->obtainSelectSQL(schema(), table, &columns, &nested, &descending, 2, 1)),
              (std::vector<std::string>{"3", "1"}));

    CMDataset_PGSQL dataset(150000);
    auto* doc = new CMDatasetField_PGSQL();
    doc->name = "doc";
    doc->typeOid = 114;
    dataset.addField(doc);
    CMFilters json;
    json.add(condition("doc", 0, "{\"a\":1}"));
    EXPECT_EQ(run(select->obtainSelectSQLForDataset(schema(), table, &columns, &json, &dataset, nullptr, -1, -1)),
              (std::vector<std::string>{"1"}));
}

}  // namespace
}  // namespace corelline::test
