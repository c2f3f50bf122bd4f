// The table column generator: clause texts at the version thresholds, and columns applied to the sandbox and read
// back from the catalog.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/model/CMKeyValuePair.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/sqlgen/CSSQLGeneratorFactory.h"
#include "engine/sqlgen/CSTableFieldSQLGenerator_PGSQL.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

using Field = CMTableField_PGSQL;

struct Columns {
    explicit Columns(std::int64_t version, const std::string& schemaName = "s") {
        param.serverVersionNumber = static_cast<std::uint64_t>(version);
        schema->name = schemaName;
        table->name = "t";
        table->setParent(schema.get());
        generator.reset(CSAppFactory::instance()->getNestedSQLGeneratorFactory()->create(&param, 487));
    }
    Field* add(const std::string& name) {
        auto* field = new Field;
        field->name = name;
        field->oldName = name;
        table->insertField(field, -1);
        return field;
    }
    std::string definition(Field* field, const CSPropertySet& properties, CMBase* target = nullptr) {
        CMSQLs output;
        generator->obtainDefinitionSQL(field, target, properties, {}, output);
        EXPECT_TRUE(output.createTags().empty() || output.createTags().front() == CMSQLs::kAdd);
        return output.createSQLs().empty() ? "<none>" : output.createSQLs().front();
    }
    CMSQLs alter(Field* field, Field* old, const CSPropertySet& changed) {
        CMSQLs output;
        generator->obtainAlterSQLs(field, old, changed, {}, output);
        return output;
    }

    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    std::unique_ptr<CMTable_PGSQL> table = std::make_unique<CMTable_PGSQL>(477);
    std::unique_ptr<ICSNestedSQLGenerator> generator;
};

struct DefinitionCase {
    const char* label;
    std::int64_t version;
    std::function<void(Field&)> setUp;
    CSPropertySet properties;
    const char* expected;
};

TEST(TableFieldGeneratorTest, DefinitionTexts) {
    const DefinitionCase cases[] = {
        {"name only", 150000, [](Field&) {}, {0}, "<none>"},
        {"int4", 150000, [](Field& f) { f.typeName = "int4"; }, {0, 4}, "\"c\" int4"},
        {"varchar", 150000, [](Field& f) { f.typeName = "VARCHAR"; f.length = 20; }, {0, 4, 8}, "\"c\" varchar(20)"},
        {"numeric", 150000, [](Field& f) { f.typeName = "numeric"; f.length = 10; f.scale = 2; }, {0, 4, 8, 9},
         "\"c\" numeric(10,2)"},
        {"scale alone", 150000, [](Field& f) { f.typeName = "numeric"; f.scale = 2; }, {4, 9}, "numeric(2)"},
        {"old timestamptz", 80299, [](Field& f) { f.typeName = "timestamptz"; f.length = 3; }, {4, 8},
         "timestamp(3) with time zone"},
        {"new timestamptz", 80300, [](Field& f) { f.typeName = "timestamptz"; f.length = 3; }, {4, 8},
         "timestamptz(3)"},
        {"old bpchar", 80200, [](Field& f) { f.typeName = "bpchar"; f.length = 4; }, {4, 8}, "char(4)"},
        {"spelled", 150000, [](Field& f) { f.typeName = "timestamp with time zone"; f.length = 3; }, {4, 8},
         "timestamp(3) with time zone"},
        {"user type array", 150000,
         [](Field& f) { f.userTypeName = "My T"; f.userTypeSchema = "s"; f.dimensions = 2; }, {5, 6, 10},
         "\"s\".\"My T\"[][]"},
        {"nullable", 150000, [](Field& f) { f.typeName = "int4"; }, {4, 13}, "int4 NULL"},
        {"not null collated", 150000,
         [](Field& f) { f.typeName = "text"; f.isNullable = false; f.collation = "C"; f.collationSchema = "pg_catalog"; },
         {4, 11, 12, 13}, "text COLLATE \"pg_catalog\".\"C\" NOT NULL"},
        {"default null", 150000, [](Field& f) { f.typeName = "int4"; f.defaultKind = 1; }, {4, 14}, "int4 DEFAULT NULL"},
        {"default empty", 150000, [](Field& f) { f.typeName = "text"; f.defaultKind = 2; }, {4, 14}, "text DEFAULT ''"},
        {"empty expression", 150000, [](Field& f) { f.typeName = "int4"; f.defaultKind = 3; }, {4, 14, 15}, "int4"},
        {"identity", 150000,
         [](Field& f) { f.typeName = "int8"; f.isIdentity = true; f.identityGeneration = 1; f.identityIncrement = 5; },
         {4, 19, 20, 22}, "int8 GENERATED ALWAYS AS IDENTITY (\nINCREMENT 5\n)"},
        {"options without identity", 150000, [](Field& f) { f.typeName = "int8"; f.identityIncrement = 5; }, {4, 22},
         "int8 (\nINCREMENT 5\n)"},
        {"identity bounds", 150000,
         [](Field& f) {
             f.typeName = "int8"; f.isIdentity = true; f.identityGeneration = 2; f.identityNoMinimum = true;
             f.identityMaximum = 99; f.identityStart = -3; f.identityCycle = false;
         },
         {4, 19, 20, 23, 24, 25, 21, 27},
         "int8 GENERATED BY DEFAULT AS IDENTITY (\nNO MINVALUE\nMAXVALUE 99\nSTART -3\nNO CYCLE\n)"},
    };
    for (const DefinitionCase& c : cases) {
        Columns columns(c.version);
        Field* field = columns.add("c");
        c.setUp(*field);
        EXPECT_EQ(columns.definition(field, c.properties), c.expected) << c.label;
    }
}

TEST(TableFieldGeneratorTest, PlaceholderTypesOfSystemTypesAndSerialDefaults) {
    Columns columns(150000);
    CMServer_PGSQL server;
    server.lastSystemOID = 16383;
    columns.schema->setParent(&server);
    Field* field = columns.add("c");
    field->typeName = "(domain)";
    field->typeOid = 13000;
    field->userTypeName = "Cardinal_Number";
    EXPECT_EQ(columns.definition(field, {4}), "cardinal_number");
    columns.schema->setParent(nullptr);

    field->typeName = "int4";
    field->defaultKind = 3;
    field->defaultValue = "nextval('s.t_c_seq'::regclass)";
    CMSchema_PGSQL other;
    other.name = "Other";
    EXPECT_EQ(columns.definition(field, {4, 15}, &other), "int4 DEFAULT nextval('\"Other\".t_c_seq'::regclass)");
    field->defaultValue = "nextval('\"s\".t_c_seq'::regclass)";
    EXPECT_EQ(columns.definition(field, {4, 15}), "int4 DEFAULT nextval('\"s\".t_c_seq'::regclass)");
    CMTable_PGSQL loose(477);
    EXPECT_EQ(columns.definition(field, {4, 15}, &loose), "int4 DEFAULT nextval('\"s\".t_c_seq'::regclass)");
    auto& sameSchema = static_cast<CSTableFieldSQLGenerator_PGSQL&>(*columns.generator);
    EXPECT_EQ(sameSchema.rewriteSequenceDefault(*field, ""), "nextval('t_c_seq'::regclass)");
}

TEST(TableFieldGeneratorTest, AlterClausesInOrder) {
    Columns columns(150000);
    Field* old = columns.add("c");
    old->typeName = "int4";
    Field* field = columns.add("c");
    field->typeName = "text";
    field->isNullable = false;
    field->defaultKind = 0;
    CMSQLs output = columns.alter(field, old, {4, 13, 14, 16});
    EXPECT_EQ(output.alterSQLs(), (CMSQLs::Statements{"ALTER COLUMN \"c\" TYPE text USING \"c\"::text",
                                                       "ALTER COLUMN \"c\" SET NOT NULL", "ALTER COLUMN \"c\" DROP DEFAULT"}));
    EXPECT_EQ(output.alterTags(), (CMSQLs::Tags{2, 2, 2}));
    EXPECT_EQ(output.comments(), (CMSQLs::Statements{"COMMENT ON COLUMN \"s\".\"t\".\"c\" IS ''"}));

    // The length alone is no type; below 8.0 there is no USING.
    EXPECT_FALSE(columns.alter(field, old, {8}).hasSQL());
    Columns oldServer(79999);
    Field* before = oldServer.add("c");
    before->typeName = "int4";
    Field* after = oldServer.add("c");
    after->typeName = "int8";
    EXPECT_EQ(oldServer.alter(after, before, {4}).alterSQLs().front(), "ALTER COLUMN \"c\" TYPE int8");
    Columns newServer(80000);
    Field* b2 = newServer.add("c");
    b2->typeName = "int4";
    Field* a2 = newServer.add("c");
    a2->typeName = "int8";
    EXPECT_EQ(newServer.alter(a2, b2, {4}).alterSQLs().front(), "ALTER COLUMN \"c\" TYPE int8 USING \"c\"::int8");

    field->isIdentity = false;
    EXPECT_EQ(columns.alter(field, old, {19}).alterSQLs().front(), "ALTER COLUMN \"c\" DROP IDENTITY");
    field->defaultKind = 3;
    EXPECT_EQ(columns.alter(field, old, {15}).alterSQLs().front(), "ALTER COLUMN \"c\" DROP DEFAULT");
    field->identityGeneration = 2;
    field->identityIncrement = 3;
    EXPECT_EQ(columns.alter(field, old, {20, 22}).alterSQLs().front(),
              "ALTER COLUMN \"c\"\nSET GENERATED BY DEFAULT\nSET INCREMENT 3");
}

TEST(TableFieldGeneratorTest, ForeignOptionsAddSetAndDrop) {
    Columns columns(150000);
    CMTable_PGSQL foreign(478);
    foreign.name = "f";
    foreign.setParent(columns.schema.get());
    auto option = [](const char* key, const char* value) {
        auto* pair = new CMKeyValuePair;
        pair->key = key;
        pair->value = value;
        return pair;
    };
    auto* old = new Field;
    old->name = "c";
    old->insertForeignOption(option("a", "1"), -1);
    old->insertForeignOption(option("b", "2"), -1);
    old->insertForeignOption(option("z", "9"), -1);
    foreign.insertField(old, -1);
    auto* field = new Field;
    field->name = "c";
    field->typeName = "int4";
    field->insertForeignOption(option("a", "1"), -1);
    field->insertForeignOption(option("b", "3"), -1);
    field->insertForeignOption(option("c", "it's\\"), -1);
    foreign.insertField(field, -1);
    EXPECT_EQ(columns.alter(field, old, {18}).alterSQLs(),
              (CMSQLs::Statements{"ALTER COLUMN \"c\" OPTIONS (\nSET \"b\" '3',\nADD \"c\" E'it''s\\\\',\nDROP \"z\"\n)"}));
    EXPECT_EQ(columns.definition(field, {4, 18}), "int4 OPTIONS (\"a\" '1', \"b\" '3', \"c\" E'it''s\\\\')");
}

TEST(TableFieldGeneratorTest, RenameDropAndOtherKinds) {
    Columns columns(150000);
    columns.param.dropCascade = true;
    Field* field = columns.add("new \"n\"");
    field->oldName = "Old";
    CMSQLs output;
    columns.generator->obtainRenameSQL(field, nullptr, {0}, {}, output);
    EXPECT_EQ(output.alterSQLs(), (CMSQLs::Statements{"RENAME COLUMN \"Old\" TO \"new \"\"n\"\"\""}));
    EXPECT_EQ(output.alterTags(), (CMSQLs::Tags{3}));
    columns.generator->obtainDropSQL(field, output);
    EXPECT_EQ(output.dropSQLs(), (CMSQLs::Statements{"DROP COLUMN \"new \"\"n\"\"\" CASCADE"}));
    // An object of another kind writes nothing.
    CMSQLs nothing;
    columns.generator->obtainDefinitionSQL(columns.table.get(), nullptr, {0, 4}, {}, nothing);
    columns.generator->obtainDropSQL(columns.schema.get(), nothing);
    EXPECT_FALSE(nothing.hasSQL());
}

class TableFieldApplyTest : public PgTest {};

TEST_F(TableFieldApplyTest, ColumnsRoundTripThroughTheCatalog) {
    exec("CREATE DOMAIN \"Pos ü\" AS int CHECK (VALUE > 0)");
    exec("CREATE SCHEMA IF NOT EXISTS " + schema() + "_o");
    exec("CREATE SEQUENCE " + schema() + "_o.t_c_seq");
    Columns columns(150000, schema());
    Field* id = columns.add("Id \"x\"");
    id->typeName = "int8";
    id->isIdentity = true;
    id->identityGeneration = 1;
    id->identityIncrement = 5;
    id->identityStart = 10;
    id->identityMaximum = 1000;
    Field* name = columns.add("näme");
    name->typeName = "text";
    name->collation = "C";
    name->collationSchema = "pg_catalog";
    name->isNullable = false;
    Field* tags = columns.add("tags");
    tags->typeName = "varchar";
    tags->length = 12;
    tags->dimensions = 1;
    Field* positive = columns.add("p");
    positive->userTypeName = "Pos ü";
    positive->userTypeSchema = schema();
    Field* serial = columns.add("s");
    serial->typeName = "int4";
    serial->defaultKind = 3;
    serial->defaultValue = "nextval('" + schema() + ".t_c_seq'::regclass)";
    CMSchema_PGSQL target;
    target.name = schema() + "_o";

    std::string body = columns.definition(id, {0, 4, 19, 20, 21, 22, 25}) + ", " +
                       columns.definition(name, {0, 4, 11, 12, 13}) + ", " + columns.definition(tags, {0, 4, 8, 10}) +
                       ", " + columns.definition(positive, {0, 5, 6}) + ", " +
                       columns.definition(serial, {0, 4, 15}, &target);
    CMSQLs script;
    script.addCreateSQL("CREATE TABLE \"" + schema() + "\".t (" + body + ")");
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    const std::string columnsQuery =
        "SELECT attname || ' ' || format_type(atttypid, atttypmod) || coalesce(' ' || (SELECT collname FROM "
        "pg_collation WHERE oid = attcollation AND attcollation <> 100), '') || CASE WHEN attnotnull THEN ' nn' "
        "ELSE '' END || ' ' || attidentity::text || coalesce(' ' || pg_get_expr(adbin, adrelid), '') FROM pg_attribute "
        "LEFT JOIN pg_attrdef ON adrelid = attrelid AND adnum = attnum WHERE attrelid = $1::regclass AND attnum > 0 "
        "ORDER BY attnum";
    EXPECT_EQ(queryColumn(conn(), columnsQuery, {schema() + ".t"}),
              (std::vector<std::string>{"Id \"x\" bigint nn a", "näme text C nn ", "tags character varying(12)[] ",
                                        "p \"Pos ü\" ",
                                        "s integer  nextval('" + schema() + "_o.t_c_seq'::regclass)"}));
    EXPECT_EQ(queryValue(conn(), "SELECT seqincrement || ' ' || seqstart || ' ' || seqmax FROM pg_sequence WHERE "
                                 "seqrelid = pg_get_serial_sequence($1, 'Id \"x\"')::regclass",
                         {schema() + ".t"}),
              "5 10 1000");

    // An edit: identity to BY DEFAULT with a new increment, retype with USING, default dropped, nullable again.
    std::unique_ptr<Field> before(name->copy());
    Field* edited = name;
    edited->typeName = "varchar";
    edited->length = 40;
    edited->isNullable = true;
    edited->comment = "it's a\\b";
    CMSQLs editScript;
    const CMSQLs nameClauses = columns.alter(edited, before.get(), {4, 8, 11, 12, 13, 16});
    for (const std::string& clause : nameClauses.alterSQLs()) {
        editScript.addAlterSQL("ALTER TABLE \"" + schema() + "\".t " + clause);
    }
    editScript.append(columns.alter(edited, before.get(), {16}));
    std::unique_ptr<Field> idBefore(id->copy());
    id->identityGeneration = 2;
    id->identityIncrement = 7;
    const CMSQLs idClauses = columns.alter(id, idBefore.get(), {20, 22});
    for (const std::string& clause : idClauses.alterSQLs()) {
        editScript.addAlterSQL("ALTER TABLE \"" + schema() + "\".t " + clause);
    }
    ASSERT_EQ(applyScript(conn(), schema(), editScript), "");
    EXPECT_EQ(queryColumn(conn(), columnsQuery, {schema() + ".t"})[0], "Id \"x\" bigint nn d");
    EXPECT_EQ(queryColumn(conn(), columnsQuery, {schema() + ".t"})[1], "näme character varying(40) C ");
    EXPECT_EQ(queryValue(conn(), "SELECT col_description($1::regclass, 2)", {schema() + ".t"}), "it's a\\b");
    exec("DROP SCHEMA " + schema() + "_o CASCADE");
}

}  // namespace
}  // namespace corelline::test
