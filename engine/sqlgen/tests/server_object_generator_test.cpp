// The generators of schemas, databases, tablespaces, casts, languages and groups: their statement texts, and each
// kind created, altered, renamed and dropped on the sandbox and read back from the catalog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/CSServerObjectSQLGenerators_PGSQL.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqlgen/tests/ServerObjectTests.h"
#include "engine/sqltext/CMSQLs.h"

namespace corelline::test {
namespace {

struct Generators {
    Generators() { param.serverVersionNumber = 150000; }
    std::unique_ptr<ICSSQLGenerator> make(std::int32_t objectType) {
        return std::unique_ptr<ICSSQLGenerator>(app()->getSQLGeneratorFactory()->create(&param, objectType));
    }
    CMSQLGenParam param;
};

TEST(ServerObjectGeneratorTest, SchemaStatements) {
    Generators g;
    auto generator = g.make(ObjectType::CMSchema_PGSQL);
    ASSERT_NE(dynamic_cast<CSSchemaSQLGenerator_PGSQL*>(generator.get()), nullptr);
    CMSchema_PGSQL schema;
    schema.name = "sales";
    schema.oldName = "Old \"s\"";
    schema.owner = "Mixed Owner";
    CMSQLs out;
    generator->obtainCreateSQLs(&schema, &schema, {0}, {}, out);
    generator->obtainCreateSQLs(&schema, &schema, {3}, {}, out);
    EXPECT_EQ(out.createSQLs(), (CMSQLs::Statements{"CREATE SCHEMA \"sales\"",
                                                    "CREATE SCHEMA \"sales\" AUTHORIZATION \"Mixed Owner\""}));
    CMSQLs edit;
    generator->obtainAlterSQLs(&schema, &schema, {0, 3}, {}, edit);
    generator->obtainRenameSQL(&schema, edit);
    EXPECT_EQ(edit.alterSQLs(), (CMSQLs::Statements{"ALTER SCHEMA \"Old \"\"s\"\"\" RENAME TO \"sales\"",
                                                    "ALTER SCHEMA \"sales\" OWNER TO \"Mixed Owner\""}));
    g.param.dropCascade = true;
    CMSQLs drop;
    generator->obtainDropSQL(&schema, drop);
    EXPECT_EQ(drop.dropSQLs(), CMSQLs::Statements{"DROP SCHEMA \"sales\""});
}

TEST(ServerObjectGeneratorTest, DatabaseStatements) {
    Generators g;
    auto generator = g.make(ObjectType::CMCatalog_PGSQL);
    CMCatalog_PGSQL database;
    database.name = "shop";
    database.oldName = "store";
    database.owner = "Mixed";
    database.encodingName = "UTF8";
    database.connectionLimit = 5;
    CMSQLs out;
    generator->obtainCreateSQLs(&database, &database, {0}, {}, out);
    generator->obtainCreateSQLs(&database, &database, {7, 0, 3}, {}, out);
    EXPECT_EQ(out.createSQLs(), (CMSQLs::Statements{"CREATE DATABASE \"shop\"\n",
                                                    "CREATE DATABASE \"shop\"\nWITH\n  OWNER = \"Mixed\"\n"
                                                    "  ENCODING = 'UTF8'\n"}));
    CMSQLs limit;
    generator->obtainAlterSQLs(&database, &database, {8}, {}, limit);
    EXPECT_EQ(limit.alterSQLs(), CMSQLs::Statements{"ALTER DATABASE \"shop\"\nWITH\n  CONNECTION LIMIT = 5\n"});
    CMSQLs renamed;
    generator->obtainAlterSQLs(&database, &database, {0, 3}, {}, renamed);
    EXPECT_EQ(renamed.createSQLs(), CMSQLs::Statements{"ALTER DATABASE \"store\" RENAME TO \"shop\""});
    EXPECT_EQ(renamed.alterSQLs(), CMSQLs::Statements{"ALTER DATABASE \"shop\" OWNER TO \"Mixed\""});
}

TEST(ServerObjectGeneratorTest, TablespaceStatements) {
    Generators g;
    auto generator = g.make(ObjectType::CMTablespace_PGSQL);
    CMTablespace_PGSQL tablespace;
    tablespace.name = "fast";
    tablespace.oldName = "slow";
    tablespace.owner = "o";
    tablespace.location = "/srv/it's";
    CMSQLs out;
    generator->obtainCreateSQLs(&tablespace, &tablespace, {0, 3, 4}, {}, out);
    generator->obtainCreateSQLs(&tablespace, &tablespace, {4}, {}, out);
    EXPECT_EQ(out.createSQLs(), (CMSQLs::Statements{"CREATE TABLESPACE \"fast\" OWNER \"o\" LOCATION '/srv/it''s'",
                                                    "CREATE TABLESPACE  LOCATION '/srv/it''s'"}));
    CMSQLs edit;
    generator->obtainAlterSQLs(&tablespace, &tablespace, {0}, {}, edit);
    EXPECT_FALSE(edit.hasSQL());
    generator->obtainRenameSQL(&tablespace, edit);
    EXPECT_EQ(edit.alterSQLs(), CMSQLs::Statements{"ALTER TABLESPACE \"slow\" RENAME TO \"fast\""});
}

TEST(ServerObjectGeneratorTest, CastStatements) {
    Generators g;
    auto generator = g.make(ObjectType::CMCast_PGSQL);
    CMCast_PGSQL cast;
    cast.sourceTypeSchema = "pg_catalog";
    cast.sourceType = "int4";
    cast.targetTypeSchema = "pg_catalog";
    cast.targetType = "text";
    cast.functionSchema = "s";
    cast.function = "\"f\"(integer)";
    cast.context = 1;
    const CSPropertySet all = {5, 6, 7, 8, 9, 10, 11, 12, 13};
    CMSQLs out;
    generator->obtainCreateSQLs(&cast, &cast, all, {}, out);
    cast.context = 0;
    cast.method = 2;
    cast.sourceTypeSchema.clear();
    generator->obtainCreateSQLs(&cast, &cast, all, {}, out);
    EXPECT_EQ(out.createSQLs(),
              (CMSQLs::Statements{
                  "CREATE CAST (\"pg_catalog\".\"int4\" AS \"pg_catalog\".\"text\")\nWITH FUNCTION "
                  "\"s\".\"f\"(integer)\nAS IMPLICIT\n",
                  "CREATE CAST (\"int4\" AS \"pg_catalog\".\"text\")\nWITH INOUT\n"}));
    g.param.dropCascade = true;
    CMSQLs drop;
    generator->obtainDropSQL(&cast, drop);
    generator->obtainRenameSQL(&cast, drop);
    EXPECT_EQ(drop.toSQLText(), "DROP CAST (\"int4\" AS \"pg_catalog\".\"text\") CASCADE");
}

TEST(ServerObjectGeneratorTest, LanguageStatements) {
    Generators g;
    auto generator = g.make(ObjectType::CMLanguage_PGSQL);
    CMLanguage_PGSQL language;
    language.name = "plx";
    language.isTrusted = true;
    language.handlerSchema = "pg_catalog";
    language.handler = "h";
    language.validator = "v";
    CMSQLs out;
    generator->obtainCreateSQLs(&language, &language, {0, 9, 11, 12}, {}, out);
    generator->obtainCreateSQLs(&language, &language, {0, 11}, {}, out);
    EXPECT_EQ(out.createSQLs(),
              (CMSQLs::Statements{
                  // A validator without a schema is written by its name alone, never as "".
                  "CREATE TRUSTED LANGUAGE \"plx\" HANDLER \"pg_catalog\".\"h\" VALIDATOR \"v\"",
                  "CREATE LANGUAGE \"plx\" "}));
    g.param.dropCascade = true;
    CMSQLs drop;
    generator->obtainDropSQL(&language, drop);
    EXPECT_EQ(drop.dropSQLs(), CMSQLs::Statements{"DROP LANGUAGE \"plx\" CASCADE"});
}

TEST(ServerObjectGeneratorTest, GroupStatementsAndMemberChanges) {
    Generators g;
    auto generator = g.make(ObjectType::CMGroup_PGSQL);
    CMGroup_PGSQL group;
    group.name = "staff";
    group.members = {"bob", "alice"};
    CMSQLs out;
    generator->obtainCreateSQLs(&group, &group, {0, 5}, {}, out);
    EXPECT_EQ(out.createSQLs(), CMSQLs::Statements{"CREATE GROUP \"staff\" WITH USER \"bob\", \"alice\""});

    struct Case {
        std::vector<std::string> before;
        std::vector<std::string> after;
        CMSQLs::Statements statements;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, {"b", "c", "d", "d"},
         {"ALTER GROUP \"staff\" ADD USER \"d\"", "ALTER GROUP \"staff\" DROP USER \"a\""}},
        {{"x"}, {"x", "adam", "Zoe"}, {"ALTER GROUP \"staff\" ADD USER \"Zoe\", \"adam\""}},
        {{"b", "a"}, {"a", "b"}, {}},
    };
    for (const Case& c : cases) {
        CMGroup_PGSQL old;
        old.name = "staff";
        old.members = CMStringList();
        for (const std::string& name : c.before) old.addMemberName(name);
        group.clearMembers();
        for (const std::string& name : c.after) group.addMemberName(name);
        CMSQLs edit;
        generator->obtainAlterSQLs(&group, &old, {5}, {}, edit);
        EXPECT_EQ(edit.alterSQLs(), c.statements);
    }

    CMGroup_PGSQL old;
    old.name = "Staff";
    CMSQLs renamed;
    generator->obtainAlterSQLs(&group, &old, {0}, {}, renamed);
    old.name = "staff";
    generator->obtainAlterSQLs(&group, &old, {0}, {}, renamed);
    EXPECT_EQ(renamed.createSQLs(), CMSQLs::Statements{"ALTER GROUP \"Staff\" RENAME TO \"staff\""});

    g.param.dropCascade = true;
    CMGroup_PGSQL other;
    other.name = "x\"y";
    CMSQLs drop;
    generator->obtainDropSQLs({&group, &other}, drop);
    generator->obtainDropSQLs({}, drop);
    EXPECT_EQ(drop.dropSQLs(), CMSQLs::Statements{"DROP GROUP \"staff\", \"x\"\"y\""});
}

class ServerObjectApplyTest : public ServerObjectTest {};

TEST_F(ServerObjectApplyTest, ADatabaseIsCreatedWithItsOptionsAlteredRenamedAndDropped) {
    Generators g;
    auto generator = g.make(ObjectType::CMCatalog_PGSQL);
    CMCatalog_PGSQL database;
    database.name = unique("Db");
    database.owner = "corelline";
    database.templateName = "template0";
    database.encodingName = "UTF8";
    database.collation = "C";
    database.characterClassification = "C";
    database.allowsConnections = true;
    database.connectionLimit = 5;
    database.isTemplate = false;
    cleanupWith("DROP DATABASE IF EXISTS \"" + database.name + "\"");
    CMSQLs create;
    generator->obtainCreateSQLs(&database, &database, {0, 3, 7, 8, 13, 14, 15, 16, 17}, {}, create);
    ASSERT_EQ(applyEachStatement(conn(), create), "");
    const std::string read =
        "SELECT pg_encoding_to_char(encoding) || ' ' || datcollate || ' ' || datctype || ' ' || datallowconn || ' ' "
        "|| datconnlimit || ' ' || datistemplate || ' ' || pg_get_userbyid(datdba) || ' ' || "
        "coalesce(shobj_description(oid, 'pg_database'), '-') FROM pg_database WHERE datname = $1";
    EXPECT_EQ(queryValue(conn(), read, {database.name}), "UTF8 C C true 5 false corelline -");

    std::unique_ptr<CMCatalog_PGSQL> copy(database.copy());
    CMCatalog_PGSQL& edited = *copy;
    edited.oldName = database.name;
    edited.name = unique("Db renamed");
    edited.connectionLimit = 7;
    edited.allowsConnections = false;
    edited.comment = "it's \\ a database";
    cleanupWith("DROP DATABASE IF EXISTS \"" + edited.name + "\"");
    CMSQLs alter;
    generator->obtainAlterSQLs(&edited, &database, {0, 8, 10, 15}, {}, alter);
    ASSERT_EQ(applyEachStatement(conn(), alter), "");
    EXPECT_EQ(queryValue(conn(), read, {database.name}), "<none>");
    EXPECT_EQ(queryValue(conn(), read, {edited.name}), "UTF8 C C false 7 false corelline it's \\ a database");

    CMSQLs drop;
    generator->obtainDropSQL(&edited, drop);
    ASSERT_EQ(applyEachStatement(conn(), drop), "");
    EXPECT_EQ(queryValue(conn(), read, {edited.name}), "<none>");
}

TEST_F(ServerObjectApplyTest, ATablespaceIsCreatedInPlaceCommentedRenamedAndDropped) {
    ASSERT_EQ(runStatement(conn(), "SET allow_in_place_tablespaces = on"), "");
    Generators g;
    auto generator = g.make(ObjectType::CMTablespace_PGSQL);
    CMTablespace_PGSQL tablespace;
    tablespace.name = unique("Space");
    tablespace.owner = "corelline";
    cleanupWith("DROP TABLESPACE IF EXISTS \"" + tablespace.name + "\"");
    CMSQLs create;
    generator->obtainCreateSQLs(&tablespace, &tablespace, {0, 3, 4}, {}, create);
    tablespace.comment = "it's fast";
    generator->obtainAlterSQLs(&tablespace, &tablespace, {8}, {}, create);
    ASSERT_EQ(applyEachStatement(conn(), create), "");
    const std::string read =
        "SELECT spcname || ' ' || pg_get_userbyid(spcowner) || ' ' || coalesce(shobj_description(oid, "
        "'pg_tablespace'), '-') FROM pg_tablespace WHERE spcname IN ($1, $2)";
    const std::string renamedName = unique("Space renamed");
    cleanupWith("DROP TABLESPACE IF EXISTS \"" + renamedName + "\"");
    EXPECT_EQ(queryValue(conn(), read, {tablespace.name, renamedName}), tablespace.name + " corelline it's fast");

    tablespace.oldName = tablespace.name;
    tablespace.name = renamedName;
    CMSQLs rename;
    generator->obtainRenameSQL(&tablespace, rename);
    generator->obtainDropSQL(&tablespace, rename);
    // The drop list runs first in a script; here the rename must come before the drop.
    CMSQLs renameOnly;
    renameOnly.appendAlterSQLs(rename.alterSQLs());
    ASSERT_EQ(applyEachStatement(conn(), renameOnly), "");
    EXPECT_EQ(queryValue(conn(), read, {tablespace.oldName, renamedName}), renamedName + " corelline it's fast");
    CMSQLs dropOnly;
    dropOnly.appendDropSQLs(rename.dropSQLs());
    ASSERT_EQ(applyEachStatement(conn(), dropOnly), "");
    EXPECT_EQ(queryValue(conn(), read, {tablespace.oldName, renamedName}), "<none>");
}

TEST_F(ServerObjectApplyTest, ACastWithAUserFunctionIsCreatedCommentedAndDropped) {
    exec("CREATE TYPE amount AS (v int)");
    exec("CREATE FUNCTION amount_text(amount) RETURNS text LANGUAGE sql AS 'SELECT ($1).v::text'");
    Generators g;
    auto generator = g.make(ObjectType::CMCast_PGSQL);
    CMCast_PGSQL cast;
    cast.sourceTypeSchema = schema();
    cast.sourceType = "amount";
    cast.targetTypeSchema = "pg_catalog";
    cast.targetType = "text";
    cast.functionSchema = schema();
    cast.function = "\"amount_text\"(\"" + schema() + "\".\"amount\")";
    cast.method = 0;
    cast.context = 2;
    cast.comment = "amount's text";
    CMSQLs script;
    generator->obtainCreateSQLs(&cast, &cast, {6, 7, 8, 9, 10, 11, 12, 13}, {}, script);
    generator->obtainAlterSQLs(&cast, &cast, {5}, {}, script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    const std::string read =
        "SELECT c.castcontext::text || ' ' || c.castmethod::text || ' ' || p.proname || ' ' || coalesce(obj_description(c.oid, "
        "'pg_cast'), '-') FROM pg_cast c JOIN pg_proc p ON p.oid = c.castfunc WHERE c.castsource = $1::regtype";
    EXPECT_EQ(queryValue(conn(), read, {schema() + ".amount"}), "a f amount_text amount's text");
    EXPECT_EQ(queryValue(conn(), "SELECT ROW(42)::" + schema() + ".amount::text"), "42");
    CMSQLs drop;
    generator->obtainDropSQL(&cast, drop);
    ASSERT_EQ(applyScript(conn(), schema(), drop), "");
    EXPECT_EQ(queryValue(conn(), read, {schema() + ".amount"}), "<none>");
}

TEST_F(ServerObjectApplyTest, ATrustedLanguageIsCreatedReownedCommentedRenamedAndDropped) {
    exec("CREATE ROLE \"" + unique("Lang owner") + "\"");
    cleanupWith("DROP ROLE IF EXISTS \"" + unique("Lang owner") + "\"");
    Generators g;
    auto generator = g.make(ObjectType::CMLanguage_PGSQL);
    CMLanguage_PGSQL language;
    language.name = unique("pl");
    language.isTrusted = true;
    language.handlerSchema = "pg_catalog";
    language.handler = "plpgsql_call_handler";
    language.validatorSchema = "pg_catalog";
    language.validator = "plpgsql_validator";
    language.owner = unique("Lang owner");
    language.comment = "a copy of plpgsql";
    cleanupWith("DROP LANGUAGE IF EXISTS \"" + language.name + "\"");
    CMSQLs script;
    generator->obtainCreateSQLs(&language, &language, {0, 9, 11, 12}, {}, script);
    generator->obtainAlterSQLs(&language, &language, {5, 7}, {}, script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    const std::string read =
        "SELECT lanname || ' ' || lanpltrusted || ' ' || lanplcallfoid::regproc || ' ' || pg_get_userbyid(lanowner) "
        "|| ' ' || coalesce(obj_description(oid, 'pg_language'), '-') FROM pg_language WHERE lanname IN ($1, $2)";
    const std::string renamedName = unique("pl renamed");
    cleanupWith("DROP LANGUAGE IF EXISTS \"" + renamedName + "\"");
    EXPECT_EQ(queryValue(conn(), read, {language.name, renamedName}),
              language.name + " true plpgsql_call_handler " + language.owner + " a copy of plpgsql");
    language.oldName = language.name;
    language.name = renamedName;
    CMSQLs rename;
    generator->obtainRenameSQL(&language, rename);
    ASSERT_EQ(applyScript(conn(), schema(), rename), "");
    EXPECT_EQ(queryValue(conn(), read, {language.oldName, renamedName}).substr(0, renamedName.size() + 5),
              renamedName + " true");
    CMSQLs drop;
    generator->obtainDropSQL(&language, drop);
    ASSERT_EQ(applyScript(conn(), schema(), drop), "");
    EXPECT_EQ(queryValue(conn(), read, {language.oldName, renamedName}), "<none>");
}

TEST_F(ServerObjectApplyTest, AGroupIsCreatedWithMembersChangedMemberByMemberRenamedAndDropped) {
    const std::vector<std::string> users = {unique("u1"), unique("U2"), unique("u3")};
    for (const std::string& user : users) {
        exec("CREATE ROLE \"" + user + "\" LOGIN");
        cleanupWith("DROP ROLE IF EXISTS \"" + user + "\"");
    }
    Generators g;
    auto generator = g.make(ObjectType::CMGroup_PGSQL);
    CMGroup_PGSQL group;
    group.name = unique("Group");
    group.members = {users[0], users[1]};
    const std::string renamedName = unique("Group renamed");
    cleanupWith("DROP ROLE IF EXISTS \"" + group.name + "\"");
    cleanupWith("DROP ROLE IF EXISTS \"" + renamedName + "\"");
    CMSQLs create;
    generator->obtainCreateSQLs(&group, &group, {0, 5}, {}, create);
    ASSERT_EQ(applyScript(conn(), schema(), create), "");
    const std::string members =
        "SELECT string_agg(m.rolname, ',' ORDER BY m.rolname COLLATE \"C\") FROM pg_auth_members a JOIN pg_roles g ON "
        "g.oid = a.roleid JOIN pg_roles m ON m.oid = a.member WHERE g.rolname = $1";
    EXPECT_EQ(queryValue(conn(), members, {group.name}), users[1] + "," + users[0]);

    std::unique_ptr<CMGroup_PGSQL> copy(group.copy());
    CMGroup_PGSQL& edited = *copy;
    edited.name = renamedName;
    edited.members = {users[1], users[2]};
    CMSQLs alter;
    generator->obtainAlterSQLs(&edited, &group, {0, 5}, {}, alter);
    ASSERT_EQ(applyScript(conn(), schema(), alter), "");
    EXPECT_EQ(queryValue(conn(), members, {renamedName}), users[1] + "," + users[2]);
    EXPECT_EQ(queryValue(conn(), "SELECT rolcanlogin::text FROM pg_roles WHERE rolname = $1", {renamedName}),
              "false");
    CMSQLs drop;
    generator->obtainDropSQLs({&edited}, drop);
    ASSERT_EQ(applyScript(conn(), schema(), drop), "");
    EXPECT_EQ(queryValue(conn(), "SELECT rolname FROM pg_roles WHERE rolname = $1", {renamedName}), "<none>");
}

}  // namespace
}  // namespace corelline::test
