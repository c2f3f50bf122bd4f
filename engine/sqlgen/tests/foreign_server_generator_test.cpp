// The foreign server generator and its option generator: option names quoted as identifiers, DROP clauses before
// ADD and SET, the drop guarded; a server created, its options added, set and dropped on the sandbox and read back
// from pg_foreign_server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMForeignServerOption_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqlgen/tests/ServerObjectTests.h"
#include "engine/sqltext/CMSQLs.h"

namespace corelline::test {
namespace {

struct Servers {
    Servers() {
        param.serverVersionNumber = 150000;
        generator.reset(app()->getSQLGeneratorFactory()->create(&param, ObjectType::CMForeignServer_PGSQL));
        options.reset(app()->getNestedSQLGeneratorFactory()->create(&param, ObjectType::CMForeignServerOption_PGSQL));
    }
    std::unique_ptr<CMForeignServerOption_PGSQL> option(const std::string& name, const std::string& value) {
        auto entry = std::make_unique<CMForeignServerOption_PGSQL>();
        entry->name = name;
        entry->value = value;
        return entry;
    }
    CMSQLGenParam param;
    std::unique_ptr<ICSSQLGenerator> generator;
    std::unique_ptr<ICSNestedSQLGenerator> options;
};

TEST(ForeignServerGeneratorTest, CreateAlterRenameAndDropText) {
    Servers s;
    CMForeignServer_PGSQL server;
    server.name = "s\"1";
    server.wrapper = "postgres_fdw";
    server.serverType = "it's";
    server.serverVersion = "15";
    server.owner = "o";
    auto host = s.option("host", "db1");
    auto odd = s.option("a b\"c", "x'y");
    CMSQLs clauses;
    s.options->obtainDefinitionSQL(host.get(), nullptr, {0, 3}, {}, clauses);
    s.options->obtainDefinitionSQL(odd.get(), nullptr, {0, 3}, {}, clauses);
    CMSQLs out;
    s.generator->obtainCreateSQLs(&server, nullptr, {0, 8, 12, 14, 15}, {{12, &clauses}}, out);
    s.generator->obtainCreateSQLs(&server, nullptr, {0, 8}, {{12, &clauses}}, out);
    EXPECT_EQ(out.createSQLs(),
              (CMSQLs::Statements{"CREATE SERVER \"s\"\"1\" TYPE 'it''s' VERSION '15' FOREIGN DATA WRAPPER "
                                  "\"postgres_fdw\" OPTIONS ( \"host\" 'db1',\n \"a b\"\"c\" 'x''y')",
                                  "CREATE SERVER \"s\"\"1\" FOREIGN DATA WRAPPER \"postgres_fdw\""}));

    CMSQLs changes;
    s.options->obtainAddSQL(host.get(), nullptr, {0, 3}, {}, changes);
    s.options->obtainAlterSQLs(odd.get(), odd.get(), {3}, {}, changes);
    s.options->obtainDropSQL(odd.get(), changes);
    s.options->obtainRenameSQL(odd.get(), odd.get(), {0}, {}, changes);
    CMSQLs alter;
    s.generator->obtainAlterSQLs(&server, &server, {12, 15, 5, 14, 0}, {{12, &changes}}, alter);
    s.generator->obtainAlterSQLs(&server, &server, {14, 0}, {}, alter);
    EXPECT_EQ(alter.alterSQLs(),
              (CMSQLs::Statements{"ALTER SERVER \"s\"\"1\" VERSION '15' OPTIONS ( DROP \"a b\"\"c\",\n ADD \"host\" "
                                  "'db1',\n SET \"a b\"\"c\" 'x''y')",
                                  "ALTER SERVER \"s\"\"1\" OWNER TO \"o\""}));

    server.oldName = "old";
    CMSQLs renameDrop;
    s.generator->obtainRenameSQL(&server, renameDrop);
    s.generator->obtainDropSQL(&server, renameDrop);
    EXPECT_EQ(renameDrop.alterSQLs(), (CMSQLs::Statements{"ALTER SERVER \"old\" RENAME TO \"s\"\"1\""}));
    EXPECT_EQ(renameDrop.dropSQLs(), (CMSQLs::Statements{"DROP SERVER IF EXISTS \"s\"\"1\""}));
}

class ForeignServerApplyTest : public ServerObjectTest {};

TEST_F(ForeignServerApplyTest, OptionsAreAddedSetAndDropped) {
    ensureForeignDataWrapper();
    Servers s;
    CMForeignServer_PGSQL server;
    server.name = unique("Fs");
    server.wrapper = "postgres_fdw";
    cleanupWith("DROP SERVER IF EXISTS \"" + server.name + "\" CASCADE");
    auto host = s.option("host", "db1");
    auto port = s.option("port", "5432");
    CMSQLs clauses;
    s.options->obtainDefinitionSQL(host.get(), nullptr, {0, 3}, {}, clauses);
    s.options->obtainDefinitionSQL(port.get(), nullptr, {0, 3}, {}, clauses);
    CMSQLs create;
    s.generator->obtainCreateSQLs(&server, nullptr, {0, 8, 12}, {{12, &clauses}}, create);
    ASSERT_EQ(applyEachStatement(conn(), create), "");
    const std::string read =
        "SELECT array_to_string(srvoptions, ';') FROM pg_foreign_server WHERE srvname = $1";
    EXPECT_EQ(queryValue(conn(), read, {server.name}), "host=db1;port=5432");

    auto dbname = s.option("dbname", "it's");
    host->value = "db2";
    CMSQLs changes;
    s.options->obtainDropSQL(port.get(), changes);
    s.options->obtainAlterSQLs(host.get(), host.get(), {3}, {}, changes);
    s.options->obtainAddSQL(dbname.get(), nullptr, {0, 3}, {}, changes);
    CMSQLs alter;
    s.generator->obtainAlterSQLs(&server, &server, {12}, {{12, &changes}}, alter);
    ASSERT_EQ(applyEachStatement(conn(), alter), "");
    EXPECT_EQ(queryValue(conn(), read, {server.name}), "host=db2;dbname=it's");

    CMSQLs drop;
    s.generator->obtainDropSQL(&server, drop);
    ASSERT_EQ(applyEachStatement(conn(), drop), "");
    ASSERT_EQ(applyEachStatement(conn(), drop), "");
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_foreign_server WHERE srvname = $1", {server.name}), "0");
}

}  // namespace
}  // namespace corelline::test
