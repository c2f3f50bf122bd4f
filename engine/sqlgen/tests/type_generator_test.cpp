// The type and domain generators: statement texts of every type kind and of domains, the attribute clauses of
// composite types, and the statements applied to the sandbox and read back from the catalog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTypeBase_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/model/CMTypeRange_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/ICSSQLGenerator.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqlgen/tests/SchemaObjectFixture.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

using Statements = CMSQLs::Statements;

TEST(TypeGeneratorTest, BaseTypeOptionLines) {
    SchemaObjects types;
    auto type = types.make<CMTypeBase_PGSQL>("t");
    type->inputFunctionSchema = type->outputFunctionSchema = "s";
    type->inputFunction = "t_in";
    type->outputFunction = "t_out";
    type->internalLength = 16;
    EXPECT_EQ(types.create(type.get(), {0, 8, 9, 10, 11, 13}).createSQLs(),
              (Statements{"CREATE TYPE \"s\".\"t\" (\n  INPUT = \"s\".\"t_in\",\n  OUTPUT = \"s\".\"t_out\",\n"
                          "  INTERNALLENGTH = VARIABLE\n)"}));
    // Switched-off flags write no line; quotes in literals are escaped; a comma inside DEFAULT stays.
    type->category = "U'";
    type->delimiter = ",";
    type->defaultValue = "(1,2)";
    type->alignment = 3;
    type->storage = 7;
    EXPECT_EQ(types.create(type.get(), {0, 9, 11, 12, 14, 15, 18, 19, 20, 21, 22, 23}).createSQLs(),
              (Statements{"CREATE TYPE \"s\".\"t\" (\n  INPUT = \"t_in\",\n  OUTPUT = \"t_out\",\n"
                          "  INTERNALLENGTH = 16,\n  ALIGNMENT = double,\n  CATEGORY = 'U''',\n"
                          "  DEFAULT = '(1,2)',\n  DELIMITER = ','\n)"}));
    type->isPassedByValue = type->isPreferred = type->isCollatable = true;
    type->receiveFunction = "r";
    type->elementSchema = "pg_catalog";
    type->element = "int4";
    EXPECT_EQ(types.create(type.get(), {9, 11, 14, 16, 17, 21, 22, 27}).createSQLs(),
              (Statements{"CREATE TYPE  (\n  INPUT = \"t_in\",\n  OUTPUT = \"t_out\",\n  RECEIVE = \"r\",\n"
                          "  PASSEDBYVALUE,\n  PREFERRED = true,\n  ELEMENT = \"pg_catalog\".\"int4\",\n"
                          "  COLLATABLE = true\n)"}));
}

TEST(TypeGeneratorTest, SharedRenameDropAndOwner) {
    SchemaObjects types;
    types.param.dropCascade = true;
    auto a = types.make<CMTypeEnum_PGSQL>("b", "a");
    auto d = types.make<CMDomain_PGSQL>("d", "old d");
    auto other = std::make_unique<CMTypeBase_PGSQL>();
    other->name = "x";
    CMSQLs output;
    types.generator(ObjectType::CMTypeEnum_PGSQL)->obtainRenameSQL(a.get(), output);
    types.generator(ObjectType::CMDomain_PGSQL)->obtainRenameSQL(d.get(), output);
    types.generator(ObjectType::CMTypeBase_PGSQL)->obtainDropSQLs({a.get(), other.get()}, output);
    types.generator(ObjectType::CMDomain_PGSQL)->obtainDropSQL(d.get(), output);
    types.generator(ObjectType::CMTypeBase_PGSQL)->obtainDropSQLs({}, output);
    EXPECT_EQ(output.alterSQLs(),
              (Statements{"ALTER TYPE \"s\".\"a\" RENAME TO \"b\"", "ALTER DOMAIN \"s\".\"old d\" RENAME TO \"d\""}));
    EXPECT_EQ(output.dropSQLs(),
              (Statements{"DROP TYPE \"s\".\"b\", \"x\" CASCADE", "DROP DOMAIN \"s\".\"d\" CASCADE"}));
    auto type = types.make<CMTypeBase_PGSQL>("t");
    type->owner = "Ann";
    EXPECT_FALSE(types.alter(type.get(), type.get(), {0}).hasSQL());
    EXPECT_EQ(types.alter(type.get(), type.get(), {3}).alterSQLs(),
              (Statements{"ALTER TYPE \"s\".\"t\" OWNER TO \"Ann\""}));
}

TEST(TypeGeneratorTest, CompositeTakesTheAttributeClauses) {
    SchemaObjects types;
    auto type = types.make<CMTypeComposite_PGSQL>("c");
    CMSQLs members;
    members.addCreateSQL("\"a\" integer");
    members.addCreateSQL("\"b\" text");
    EXPECT_EQ(types.create(type.get(), {0, 37}, {{37, &members}}).createSQLs(),
              (Statements{"CREATE TYPE \"s\".\"c\" AS (\n  \"a\" integer,\n  \"b\" text\n)"}));
    EXPECT_EQ(types.create(type.get(), {0, 37}).createSQLs(), (Statements{"CREATE TYPE \"s\".\"c\" AS (\n)"}));
    CMSQLs changes;
    changes.addDropSQL("DROP ATTRIBUTE \"d\"");
    changes.addCreateSQL("ADD ATTRIBUTE \"x\" text");
    changes.addAlterSQL("RENAME ATTRIBUTE \"r\" TO \"q\"");
    CMSQLs altered = types.alter(type.get(), type.get(), {0, 37}, {{37, &changes}});
    EXPECT_EQ(altered.createSQLs(), (Statements{"ALTER TYPE \"s\".\"c\" RENAME ATTRIBUTE \"r\" TO \"q\""}));
    EXPECT_EQ(altered.alterSQLs(),
              (Statements{"ALTER TYPE \"s\".\"c\" DROP ATTRIBUTE \"d\", ADD ATTRIBUTE \"x\" text"}));
    CMSQLs renames;
    renames.addAlterSQL("RENAME ATTRIBUTE \"r\" TO \"q\"");
    EXPECT_TRUE(types.alter(type.get(), type.get(), {37}, {{37, &renames}}).alterSQLs().empty());
}

TEST(TypeGeneratorTest, AttributeClauses) {
    SchemaObjects types;
    auto generator = types.nested(ObjectType::CMTypeCompositeMember_PGSQL);
    CMTypeCompositeMember_PGSQL member;
    member.name = "a";
    member.length = 10;
    member.scale = 2;
    member.dimensions = 2;
    member.typeSchema = "s";
    member.typeName = "T";
    member.collationSchema = "pg_catalog";
    member.collation = "C";
    struct Case {
        std::int64_t version;
        const char* dataType;
        CSPropertySet set;
        const char* expected;
    };
    const Case cases[] = {
        {150000, "integer", {0, 1}, "\"a\" integer"},
        {150000, "numeric", {1, 4, 5}, "\"a\" numeric(10,2)"},
        {150000, "numeric", {1, 4}, "\"a\" numeric(10)"},
        {150000, "time with time zone", {1, 4, 5}, "\"a\" time(10) with time zone"},
        {80200, "timetz", {1, 4}, "\"a\" time(10) with time zone"},
        {80200, "varbit", {1, 4}, "\"a\" bit varying(10)"},
        {90600, "timetz", {1, 4}, "\"a\" timetz(10)"},
        {150000, "text", {1, 6, 7, 8}, "\"a\" text[][] COLLATE \"pg_catalog\".\"C\""},
        {150000, "(Domain)", {2, 3}, "\"a\" \"s\".\"T\""},
        {150000, "(domain)", {3}, "\"a\" \"T\""},
        {150000, "(Type)", {2, 3}, "\"a\" \"s\".\"T\""},
        {150000, "(Type)", {3}, "\"a\" T"},
        {150000, "(Type)", {1}, "\"a\""},
        {150000, "integer", {}, "\"a\""},
    };
    for (const Case& c : cases) {
        types.param.serverVersionNumber = c.version;
        generator = types.nested(ObjectType::CMTypeCompositeMember_PGSQL);
        member.dataType = c.dataType;
        CMSQLs output;
        generator->obtainDefinitionSQL(&member, nullptr, c.set, {}, output);
        EXPECT_EQ(output.createSQLs(), (Statements{c.expected})) << c.dataType;
    }
    member.dataType = "text";
    member.oldName = "b";
    CMSQLs output;
    generator->obtainAddSQL(&member, nullptr, {1}, {}, output);
    generator->obtainRenameSQL(&member, nullptr, {0}, {}, output);
    generator->obtainRenameSQL(&member, nullptr, {0, 1}, {}, output);
    generator->obtainDropSQL(&member, output);
    EXPECT_EQ(output.createSQLs(), (Statements{"ADD ATTRIBUTE \"a\" text", "ALTER ATTRIBUTE \"a\" TYPE text"}));
    EXPECT_EQ(output.alterSQLs(), (Statements{"RENAME ATTRIBUTE \"b\" TO \"a\"", "RENAME ATTRIBUTE \"b\" TO \"a\""}));
    EXPECT_EQ(output.dropSQLs(), (Statements{"DROP ATTRIBUTE \"a\""}));
}

TEST(TypeGeneratorTest, EnumLabelsAddedInPlace) {
    SchemaObjects types;
    auto stored = types.make<CMTypeEnum_PGSQL>("e");
    auto edited = types.make<CMTypeEnum_PGSQL>("e");
    struct Case {
        std::vector<std::string> before;
        std::vector<std::string> after;
        Statements expected;
    };
    const std::string head = "ALTER TYPE \"s\".\"e\" ADD VALUE ";
    const Case cases[] = {
        {{"a", "c"}, {"a", "b", "c"}, {head + "'b' AFTER 'a'"}},
        {{"b"}, {"a", "b"}, {head + "'a' BEFORE 'b'"}},
        {{}, {"x", "y"}, {head + "'x'", head + "'y'"}},
        {{"a", "b"}, {"b", "a"}, {head + "'b' BEFORE 'a'"}},
        {{"a", "b"}, {"a", "b"}, {}},
        {{"a"}, {}, {}},
        {{"it's"}, {"it's", "o'k"}, {head + "'o''k' AFTER 'it''s'"}},
    };
    for (const Case& c : cases) {
        stored->mutableLabels().mutableValues() = c.before;
        edited->mutableLabels().mutableValues() = c.after;
        EXPECT_EQ(types.alter(edited.get(), stored.get(), {37}).alterSQLs(), c.expected);
    }
    edited->owner = "o";
    edited->mutableLabels().mutableValues() = {"a", "z"};
    stored->mutableLabels().mutableValues() = {"a"};
    EXPECT_EQ(types.alter(edited.get(), stored.get(), {3, 37}).alterSQLs(),
              (Statements{head + "'z' AFTER 'a'", "ALTER TYPE \"s\".\"e\" OWNER TO \"o\""}));
    EXPECT_EQ(types.create(edited.get(), {0, 37}).createSQLs(),
              (Statements{"CREATE TYPE \"s\".\"e\" AS ENUM (\n  'a',\n  'z'\n)"}));
    EXPECT_EQ(types.create(edited.get(), {0}).createSQLs(), (Statements{"CREATE TYPE \"s\".\"e\" AS ENUM ()"}));
}

TEST(TypeGeneratorTest, RangeAndShellTypes) {
    SchemaObjects types;
    auto range = types.make<CMTypeRange_PGSQL>("r");
    range->subtypeSchema = "pg_catalog";
    range->subtype = "float8";
    range->subtypeDiffFunctionSchema = "pg_catalog";
    range->subtypeDiffFunction = "float8mi";
    range->collation = "C,x";
    EXPECT_EQ(types.create(range.get(), {0, 37, 38, 45, 46}).createSQLs(),
              (Statements{"CREATE TYPE \"s\".\"r\" AS RANGE (\n  SUBTYPE = \"pg_catalog\".\"float8\",\n"
                          "  SUBTYPE_DIFF = \"pg_catalog\".\"float8mi\"\n)"}));
    // An empty schema writes no qualifier; commas inside names are left alone.
    range->subtypeSchema.clear();
    EXPECT_EQ(types.create(range.get(), {0, 37, 38, 41, 42}).createSQLs(),
              (Statements{"CREATE TYPE \"s\".\"r\" AS RANGE (\n  SUBTYPE = \"float8\",\n  COLLATION = \"C,x\"\n)"}));
    range->owner = "o";
    CMSQLs altered = types.alter(range.get(), range.get(), {0, 3});
    EXPECT_EQ(altered.alterSQLs(), (Statements{"ALTER TYPE \"s\".\"r\" OWNER TO \"o\""}));
    auto shell = std::make_unique<CMTypeBase_PGSQL>(ObjectType::TypePseudo_PGSQL);
    shell->name = "p";
    shell->owner = "o";
    shell->comment = "ignored";
    CMSQLs output;
    auto generator = types.generator(ObjectType::TypePseudo_PGSQL);
    generator->obtainCreateSQLs(shell.get(), nullptr, {}, {}, output);
    generator->obtainAlterSQLs(shell.get(), types.schema.get(), {3, 6}, {}, output);
    EXPECT_EQ(output.createSQLs(), (Statements{"CREATE TYPE \"p\""}));
    EXPECT_EQ(output.alterSQLs(), (Statements{"ALTER TYPE \"s\".\"p\" OWNER TO \"o\""}));
    EXPECT_TRUE(output.comments().empty());
}

TEST(DomainGeneratorTest, CreateTexts) {
    SchemaObjects types;
    auto domain = types.make<CMDomain_PGSQL>("d");
    domain->baseTypeSchema = "pg_catalog";
    domain->baseTypeOid = 23;
    domain->length = 3;
    domain->scale = 2;
    domain->dimensions = 2;
    struct Case {
        const char* type;
        std::uint32_t oid;
        std::int32_t category;
        const char* schema;
        CSPropertySet set;
        const char* expected;
    };
    const Case cases[] = {
        {"integer", 23, 0, "pg_catalog", {0, 9, 10}, "CREATE DOMAIN \"s\".\"d\" AS integer"},
        {"mine", 20000, 0, "pg_catalog", {0, 9, 10}, "CREATE DOMAIN \"s\".\"d\" AS \"mine\""},
        {"numeric", 1700, 0, "pg_catalog", {0, 9, 10, 11, 12}, "CREATE DOMAIN \"s\".\"d\" AS numeric(3, 2)"},
        {"numeric", 1700, 0, "pg_catalog", {0, 9, 10, 11}, "CREATE DOMAIN \"s\".\"d\" AS numeric(3)"},
        {"timestamp with time zone",
         1184,
         0,
         "pg_catalog",
         {9, 10, 11, 13},
         "CREATE DOMAIN AS timestamp(3) with time zone[][]"},
        {"t", 20000, 0, "other", {0, 9, 10, 11}, "CREATE DOMAIN \"s\".\"d\" AS \"other\".\"t\""},
        {"int4", 23, 1, "pg_catalog", {0, 9, 10}, "CREATE DOMAIN \"s\".\"d\" AS \"pg_catalog\".\"int4\""},
        {"t", 20000, 0, "", {0, 9, 10}, "CREATE DOMAIN \"s\".\"d\" AS \"t\""},
    };
    for (const Case& c : cases) {
        domain->baseType = c.type;
        domain->baseTypeOid = c.oid;
        domain->baseTypeCategory = c.category;
        domain->baseTypeSchema = c.schema;
        EXPECT_EQ(types.create(domain.get(), c.set).createSQLs(), (Statements{c.expected}));
    }
    // Before 8.0 a built-in type named SET is a keyword and goes quoted.
    domain->baseType = "Set";
    domain->baseTypeSchema = "pg_catalog";
    domain->baseTypeOid = 10;
    types.param.serverVersionNumber = 79999;
    EXPECT_EQ(types.create(domain.get(), {9, 10}).createSQLs(), (Statements{"CREATE DOMAIN AS \"Set\""}));
    types.param.serverVersionNumber = 80000;
    EXPECT_EQ(types.create(domain.get(), {9, 10}).createSQLs(), (Statements{"CREATE DOMAIN AS Set"}));
    types.param.serverVersionNumber = 150000;
    domain->baseType = "text";
    domain->baseTypeOid = 25;
    domain->baseTypeSchema = "pg_catalog";
    domain->collation = "C";
    domain->defaultValue = "'x'::text";
    CMSQLs checks;
    checks.addCreateSQL("CONSTRAINT \"c1\" CHECK (VALUE <> '')");
    checks.addCreateSQL("CONSTRAINT \"c2\" CHECK (length(VALUE) < 9)");
    checks.addComment("COMMENT ON CONSTRAINT \"c1\" ON DOMAIN \"s\".\"d\" IS 'c'");
    CMSQLs output = types.create(domain.get(), {0, 9, 10, 15, 16, 17, 18}, {{18, &checks}});
    EXPECT_EQ(output.createSQLs(),
              (Statements{"CREATE DOMAIN \"s\".\"d\" AS text COLLATE \"C\" DEFAULT 'x'::text NULL CONSTRAINT \"c1\" "
                          "CHECK (VALUE <> '') CONSTRAINT \"c2\" CHECK (length(VALUE) < 9)"}));
    EXPECT_EQ(output.comments(), checks.comments());
}

TEST(DomainGeneratorTest, AlterActions) {
    SchemaObjects types;
    auto domain = types.make<CMDomain_PGSQL>("d");
    domain->isNotNull = true;
    domain->owner = "o";
    CMSQLs checks;
    checks.addDropSQL("DROP CONSTRAINT \"old\"");
    checks.addAlterSQL("ADD CONSTRAINT \"new\" CHECK (VALUE > 0)");
    CMSQLs output = types.alter(domain.get(), domain.get(), {5, 16, 17, 18}, {{18, &checks}});
    const std::string head = "ALTER DOMAIN \"s\".\"d\" ";
    EXPECT_EQ(output.alterSQLs(), (Statements{head + "DROP DEFAULT", head + "SET NOT NULL", head + "OWNER TO \"o\"",
                                              head + "ADD CONSTRAINT \"new\" CHECK (VALUE > 0)"}));
    EXPECT_EQ(output.dropSQLs(), (Statements{head + "DROP CONSTRAINT \"old\""}));
    domain->defaultValue = "1";
    domain->isNotNull = false;
    EXPECT_EQ(types.alter(domain.get(), domain.get(), {0, 16, 17}).alterSQLs(),
              (Statements{head + "SET DEFAULT 1", head + "DROP NOT NULL"}));
}

class TypeApplyTest : public PgTest {};

// Every type kind and a domain built from the generators' statements, read back from the catalog, then altered.
TEST_F(TypeApplyTest, TypesAndDomainsReachTheCatalog) {
    SchemaObjects types(schema());
    auto base = types.make<CMTypeBase_PGSQL>("My \"T\"");
    auto shell = std::make_unique<CMTypeBase_PGSQL>(ObjectType::TypePseudo_PGSQL);
    shell->name = base->name;
    shell->setParent(types.schema.get());
    base->inputFunctionSchema = base->outputFunctionSchema = schema();
    base->inputFunction = "t_in";
    base->outputFunction = "t_out";
    base->internalLength = 4;
    base->isPassedByValue = true;
    base->alignment = 2;
    base->category = "N";
    base->defaultValue = "4 2";
    base->delimiter = ";";
    auto composite = types.make<CMTypeComposite_PGSQL>("pair");
    CMTypeCompositeMember_PGSQL first;
    first.name = "Left";
    first.dataType = "numeric";
    first.length = 10;
    first.scale = 2;
    CMTypeCompositeMember_PGSQL second;
    second.name = "right";
    second.dataType = "text";
    second.dimensions = 1;
    second.collationSchema = "pg_catalog";
    second.collation = "C";
    auto member = types.nested(ObjectType::CMTypeCompositeMember_PGSQL);
    CMSQLs members;
    member->obtainDefinitionSQL(&first, nullptr, {0, 1, 4, 5}, {}, members);
    member->obtainDefinitionSQL(&second, nullptr, {0, 1, 6, 7, 8}, {}, members);
    auto labels = types.make<CMTypeEnum_PGSQL>("mood");
    labels->mutableLabels().mutableValues() = {"sad", "it's ok"};
    auto range = types.make<CMTypeRange_PGSQL>("span");
    range->subtypeSchema = "pg_catalog";
    range->subtype = "float8";
    range->subtypeDiffFunction = "float8mi";
    auto domain = types.make<CMDomain_PGSQL>("Small");
    domain->baseTypeSchema = "pg_catalog";
    domain->baseType = "numeric";
    domain->baseTypeOid = 1700;
    domain->length = 5;
    domain->scale = 1;
    domain->defaultValue = "1.5";
    domain->isNotNull = true;
    CMCheck_PGSQL check;
    check.name = "positive";
    check.expression = "VALUE > 0";
    CMSQLs checks;
    types.nested(ObjectType::CMCheck_PGSQL)->obtainDefinitionSQL(&check, nullptr, {0, 3}, {}, checks);

    // The shell first, then the I/O functions on the built-in integer ones, then the type itself.
    ASSERT_EQ(applyScript(conn(), schema(), types.create(shell.get(), {0})), "");
    const std::string type = "\"" + schema() + "\".\"My \"\"T\"\"\"";
    exec("CREATE FUNCTION \"" + schema() + "\".t_in(cstring) RETURNS " + type +
         " LANGUAGE internal IMMUTABLE STRICT AS 'int4in'");
    exec("CREATE FUNCTION \"" + schema() + "\".t_out(" + type +
         ") RETURNS cstring LANGUAGE internal IMMUTABLE STRICT AS 'int4out'");
    CMSQLs script;
    for (CMSQLs part : {types.create(base.get(), {0, 8, 9, 10, 11, 12, 14, 15, 18, 19, 23}),
                        types.create(composite.get(), {0, 37}, {{37, &members}}), types.create(labels.get(), {0, 37}),
                        types.create(range.get(), {0, 37, 38, 46}),
                        types.create(domain.get(), {0, 9, 10, 11, 12, 16, 17, 18}, {{18, &checks}})}) {
        for (const std::string& statement : part.createSQLs()) {
            script.addCreateSQL(statement);
        }
    }
    ASSERT_EQ(applyScript(conn(), schema(), script), "");
    const std::vector<std::string> ns{schema()};
    EXPECT_EQ(
        queryValue(conn(),
                   "SELECT typlen || ' ' || typbyval || ' ' || typalign::text || ' ' || typcategory::text || ' ' || "
                   "typdefault || ' ' || typdelim::text FROM pg_type WHERE typname = 'My \"T\"' AND typnamespace = "
                   "$1::regnamespace",
                   ns),
        "4 true i N 4 2 ;");
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT attname || ' ' || format_type(atttypid, atttypmod) || ' ' || "
                          "coalesce(collname, '-') FROM pg_attribute a LEFT JOIN pg_collation c ON c.oid = "
                          "a.attcollation AND a.attcollation <> 100 WHERE attrelid = ($1 || '.pair')::regclass "
                          "ORDER BY attnum",
                          ns),
              (std::vector<std::string>{"Left numeric(10,2) -", "right text[] C"}));
    EXPECT_EQ(queryValue(conn(),
                         "SELECT string_agg(enumlabel, '|' ORDER BY enumsortorder) FROM pg_enum WHERE "
                         "enumtypid = ($1 || '.mood')::regtype",
                         ns),
              "sad|it's ok");
    EXPECT_EQ(queryValue(conn(),
                         "SELECT rngsubtype::regtype || ' ' || rngsubdiff FROM pg_range WHERE rngtypid = "
                         "($1 || '.span')::regtype",
                         ns),
              "double precision float8mi");
    EXPECT_EQ(queryValue(conn(),
                         "SELECT format_type(typbasetype, typtypmod) || ' ' || typnotnull || ' ' || "
                         "typdefault FROM pg_type WHERE oid = ($1 || '.\"Small\"')::regtype",
                         ns),
              "numeric(5,1) true 1.5");

    // The edits: labels added around the stored ones, attributes renamed, dropped and added, domain actions.
    auto storedLabels = std::unique_ptr<CMTypeEnum_PGSQL>(labels->copy());
    labels->mutableLabels().mutableValues() = {"mad", "sad", "glad", "it's ok"};
    CMTypeCompositeMember_PGSQL renamed;
    renamed.name = "Lower";
    renamed.oldName = "Left";
    CMTypeCompositeMember_PGSQL added;
    added.name = "extra";
    added.dataType = "(Domain)";
    added.typeSchema = schema();
    added.typeName = "Small";
    CMSQLs changes;
    member->obtainRenameSQL(&renamed, &first, {0}, {}, changes);
    member->obtainDropSQL(&second, changes);
    member->obtainAddSQL(&added, nullptr, {0, 2, 3}, {}, changes);
    CMCheck_PGSQL below;
    below.name = "below";
    below.expression = "VALUE < 100";
    CMSQLs checkChanges;
    types.nested(ObjectType::CMCheck_PGSQL)->obtainDropSQL(&check, checkChanges);
    types.nested(ObjectType::CMCheck_PGSQL)->obtainAddSQL(&below, nullptr, {0, 3}, {}, checkChanges);
    auto storedDomain = std::unique_ptr<CMDomain_PGSQL>(domain->copy());
    domain->defaultValue.clear();
    domain->isNotNull = false;
    CMSQLs edits;
    for (CMSQLs part : {types.alter(labels.get(), storedLabels.get(), {37}),
                        types.alter(composite.get(), composite.get(), {37}, {{37, &changes}}),
                        types.alter(domain.get(), storedDomain.get(), {16, 17, 18}, {{18, &checkChanges}})}) {
        for (const std::string& statement : part.dropSQLs()) {
            edits.addDropSQL(statement);
        }
        for (const std::string& statement : part.createSQLs()) {
            edits.addCreateSQL(statement);
        }
        for (const std::string& statement : part.alterSQLs()) {
            edits.addAlterSQL(statement);
        }
    }
    ASSERT_EQ(applyScript(conn(), schema(), edits), "");
    EXPECT_EQ(queryValue(conn(),
                         "SELECT string_agg(enumlabel, '|' ORDER BY enumsortorder) FROM pg_enum WHERE "
                         "enumtypid = ($1 || '.mood')::regtype",
                         ns),
              "mad|sad|glad|it's ok");
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT attname || ' ' || format_type(atttypid, atttypmod) FROM pg_attribute WHERE "
                          "attrelid = ($1 || '.pair')::regclass AND NOT attisdropped ORDER BY attnum",
                          ns),
              (std::vector<std::string>{"Lower numeric(10,2)", "extra \"Small\""}));
    EXPECT_EQ(queryValue(conn(),
                         "SELECT typnotnull || ' ' || coalesce(typdefault, '-') || ' ' || (SELECT "
                         "string_agg(conname, ',') FROM pg_constraint WHERE contypid = t.oid) FROM pg_type t "
                         "WHERE oid = ($1 || '.\"Small\"')::regtype",
                         ns),
              "false - below");

    // Renamed, then dropped: the domain with what uses it, the rest in one list statement.
    types.param.dropCascade = true;
    labels->oldName = "mood";
    labels->name = "feeling";
    CMSQLs last;
    types.generator(ObjectType::CMTypeEnum_PGSQL)->obtainRenameSQL(labels.get(), last);
    types.generator(ObjectType::CMDomain_PGSQL)->obtainDropSQL(domain.get(), last);
    ASSERT_EQ(applyScript(conn(), schema(), last), "");
    EXPECT_EQ(queryValue(conn(),
                         "SELECT count(*) FROM pg_type WHERE typname IN ('feeling', 'Small') AND typnamespace "
                         "= $1::regnamespace",
                         ns),
              "1");
    CMSQLs drops;
    types.generator(ObjectType::CMTypeBase_PGSQL)->obtainDropSQLs({labels.get(), range.get(), base.get()}, drops);
    ASSERT_EQ(applyScript(conn(), schema(), drops), "");
    EXPECT_EQ(
        queryValue(conn(),
                   "SELECT count(*) FROM pg_type WHERE typtype IN ('b', 'e', 'r') AND typelem = 0 AND typnamespace = "
                   "$1::regnamespace",
                   ns),
        "0");
}

}  // namespace
}  // namespace corelline::test
