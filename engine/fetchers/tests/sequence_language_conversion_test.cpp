// The sequence, language and conversion fetchers: their statements at the version thresholds and one below, and on
// the sandbox the objects of a schema with quotes and blanks in its name read at every level, compared with the
// catalog, read again without change, then changed or dropped and read again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/fetchers/CSConversionFetcher_PGSQL.h"
#include "engine/fetchers/CSLanguageFetcher_PGSQL.h"
#include "engine/fetchers/CSSequenceFetcher_PGSQL.h"
#include "engine/fetchers/CSTypeFetcher_PGSQL.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace corelline::test {
namespace {

// ---- Statements ----

TEST(SequenceStatementTest, GoldenTextsAroundTen) {
    const std::string joins =
        "FROM pg_class cl LEFT JOIN pg_namespace ns ON ns.oid = relnamespace LEFT JOIN pg_description des ON "
        "des.objoid = cl.oid LEFT JOIN pg_depend dep ON dep.objid = cl.oid LEFT JOIN pg_class cl2 ON cl2.oid = "
        "dep.refobjid LEFT JOIN pg_attribute att ON att.attrelid = dep.refobjid AND att.attnum = dep.refobjsubid ";
    const std::string head =
        "SELECT cl.oid AS oid, ns.nspname AS schema_name, cl.relname AS sequence_name, dep.deptype AS deptype, ";
    const std::string owner =
        "pg_get_userbyid(cl.relowner) AS seqowner, cl.relacl AS acl, des.description AS comment, cl2.relname AS "
        "own_table, att.attname AS own_column ";
    EXPECT_EQ(CSSequenceFetcher_PGSQL::statementFor(100000, 2, "'s''q'", "'n'"),
              head +
                  "seq.seqstart AS start_value, seq.seqincrement AS increment_by, seq.seqmin AS min_value, seq.seqmax "
                  "AS max_value, seq.seqcache AS cache_value, seq.seqcycle AS is_cycled, " +
                  owner + joins +
                  "LEFT JOIN pg_sequence seq ON seq.seqrelid = cl.oid WHERE cl.relkind = 'S' AND ns.nspname = "
                  "'s''q' AND cl.relname = 'n' ORDER BY cl.relname, dep.deptype DESC");
    EXPECT_EQ(CSSequenceFetcher_PGSQL::statementFor(99999, 2, "'s'", ""),
              head + owner + joins + "WHERE cl.relkind = 'S' AND ns.nspname = 's' ORDER BY cl.relname, dep.deptype DESC");
    // Names only: the pg_sequence join follows the version whatever the detail.
    EXPECT_EQ(CSSequenceFetcher_PGSQL::statementFor(150000, 0, "'s'", ""),
              "SELECT cl.relname AS sequence_name " + joins +
                  "LEFT JOIN pg_sequence seq ON seq.seqrelid = cl.oid WHERE cl.relkind = 'S' AND ns.nspname = 's' "
                  "ORDER BY cl.relname, dep.deptype DESC");
}

struct StateCase {
    std::int64_t version;
    std::string sql;
};

class SequenceStateStatementTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(SequenceStateStatementTest, ReadsTheRelationsColumnsOfTheVersion) {
    EXPECT_EQ(CSSequenceFetcher_PGSQL::stateStatementFor(GetParam().version, "\"S\"\"q\"", "\"n\""), GetParam().sql);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, SequenceStateStatementTest,
    ::testing::Values(StateCase{100000, "SELECT last_value, is_called FROM \"S\"\"q\".\"n\""},
                      StateCase{99999,
                                "SELECT last_value, start_value, increment_by, min_value, max_value, cache_value, "
                                "is_cycled, is_called FROM \"S\"\"q\".\"n\""},
                      StateCase{80400,
                                "SELECT last_value, start_value, increment_by, min_value, max_value, cache_value, "
                                "is_cycled, is_called FROM \"S\"\"q\".\"n\""},
                      StateCase{80399,
                                "SELECT last_value, increment_by, min_value, max_value, cache_value, is_cycled, "
                                "is_called FROM \"S\"\"q\".\"n\""}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return "v" + std::to_string(info.param.version); });

TEST(LanguageStatementTest, GoldenTextsAroundEachThreshold) {
    const std::string from =
        "FROM pg_language l JOIN pg_proc hp ON hp.oid = l.lanplcallfoid LEFT JOIN pg_namespace nsh ON nsh.oid = "
        "hp.pronamespace ";
    const std::string validatorJoins =
        "LEFT JOIN pg_proc vp ON vp.oid = l.lanvalidator LEFT JOIN pg_namespace nsv ON nsv.oid = vp.pronamespace ";
    const std::string head = "SELECT l.lanname AS languagename, l.oid AS oid, l.lanpltrusted AS istrusted, l.lanplcallfoid, ";
    const std::string handler = "lanacl AS acl, hp.proname AS handler, nsh.nspname AS handler_schema, ";
    const std::string validator = "vp.proname AS validator, nsv.nspname AS validator_schema, ";
    const std::string tail = "WHERE lanispl is true ORDER BY l.lanname ASC";
    EXPECT_EQ(CSLanguageFetcher_PGSQL::statementFor(80300, 2, "'it''s'"),
              head + "l.lanvalidator, " + handler + validator +
                  "pg_get_userbyid(l.lanowner) AS owner, obj_description(l.oid) AS comment " + from + validatorJoins +
                  "WHERE lanispl is true AND l.lanname = 'it''s' ORDER BY l.lanname ASC");
    EXPECT_EQ(CSLanguageFetcher_PGSQL::statementFor(80299, 1, ""),
              head + "l.lanvalidator, " + handler + validator + "obj_description(l.oid) AS comment " + from +
                  validatorJoins + tail);
    EXPECT_EQ(CSLanguageFetcher_PGSQL::statementFor(70300, 3, ""),
              head + "l.lanvalidator, " + handler + validator + "obj_description(l.oid) AS comment " + from +
                  validatorJoins + tail);
    EXPECT_EQ(CSLanguageFetcher_PGSQL::statementFor(70299, 2, ""),
              head + handler + "obj_description(l.oid) AS comment " + from + tail);
    EXPECT_EQ(CSLanguageFetcher_PGSQL::statementFor(150000, 0, ""),
              "SELECT l.lanname AS languagename " + from + validatorJoins + tail);
}

TEST(ConversionStatementTest, GoldenTexts) {
    const std::string from =
        "FROM pg_conversion c LEFT JOIN pg_namespace nc ON nc.oid = c.connamespace LEFT JOIN pg_proc p ON p.oid = "
        "c.conproc LEFT JOIN pg_namespace np ON np.oid = p.pronamespace ";
    EXPECT_EQ(CSConversionFetcher_PGSQL::statementFor(2, "'s''q'", "'c'"),
              "SELECT c.oid AS oid, nc.nspname AS conversion_schema, c.conname AS conversion_name, "
              "pg_get_userbyid(c.conowner) AS owner, pg_encoding_to_char(c.conforencoding) AS source_encoding, "
              "pg_encoding_to_char(c.contoencoding) AS target_encoding, np.nspname AS function_schema, p.proname AS "
              "function_name, c.condefault AS is_default, obj_description(c.oid) AS comment " +
                  from + "WHERE nc.nspname = 's''q' AND c.conname = 'c' ORDER BY nc.nspname ASC, c.conname ASC");
    EXPECT_EQ(CSConversionFetcher_PGSQL::statementFor(0, "'s'", ""),
              "SELECT c.conname AS conversion_name " + from +
                  "WHERE nc.nspname = 's' ORDER BY nc.nspname ASC, c.conname ASC");
    EXPECT_EQ(CSConversionFetcher_PGSQL::statementFor(0, "", ""),
              "SELECT c.conname AS conversion_name " + from + "ORDER BY nc.nspname ASC, c.conname ASC");
}

TEST(TypeStatementTest, ThresholdsAndChildStatements) {
    const auto has = [](const std::string& sql, const std::string& piece) { return sql.find(piece) != std::string::npos; };
    const std::string now = CSTypeFetcher_PGSQL::statementFor(150000, 2, "'s''q'", "'t'");
    EXPECT_TRUE(has(now, "AND nsp.nspname = 's''q' AND t.typname = 't' ORDER BY t.typname"));
    EXPECT_TRUE(has(now, "pro.proname AS subtypediff FROM pg_type t"));
    EXPECT_TRUE(has(now, "t.typcollation AS typcollation, "));
    const std::string old = CSTypeFetcher_PGSQL::statementFor(90199, 2, "'s'", "");
    EXPECT_TRUE(has(old, "ct.oid AS taboid FROM pg_type t"));
    EXPECT_TRUE(has(old, "t.typcollation AS typcollation, "));
    EXPECT_FALSE(has(old, "pg_range"));
    EXPECT_FALSE(has(CSTypeFetcher_PGSQL::statementFor(90099, 2, "'s'", ""), "typcollation"));
    EXPECT_FALSE(has(CSTypeFetcher_PGSQL::statementFor(80399, 2, "'s'", ""), "typcategory"));
    EXPECT_FALSE(has(CSTypeFetcher_PGSQL::statementFor(80299, 2, "'s'", ""), "typmodin"));
    EXPECT_FALSE(has(CSTypeFetcher_PGSQL::statementFor(79999, 2, "'s'", ""), "typanalyze"));
    EXPECT_FALSE(has(CSTypeFetcher_PGSQL::statementFor(70399, 2, "'s'", ""), "typreceive"));
    EXPECT_TRUE(has(CSTypeFetcher_PGSQL::statementFor(150000, 0, "'s'", ""),
                    "SELECT t.typname AS typname, t.typtype AS typtype, t.oid AS oid, t.typelem AS typelem, "
                    "e.typnamespace AS elementschemaoid, ensp.nspname AS elementschema, t.typrelid AS typrelid FROM"));
    EXPECT_EQ(CSTypeFetcher_PGSQL::labelStatementFor(90100, 7),
              "SELECT enumlabel FROM pg_enum e WHERE enumtypid = 7 ORDER BY e.enumsortorder");
    EXPECT_EQ(CSTypeFetcher_PGSQL::labelStatementFor(90099, 7), "SELECT enumlabel FROM pg_enum e WHERE enumtypid = 7");
    EXPECT_TRUE(has(CSTypeFetcher_PGSQL::memberStatementFor(90100, 9), "member_collname"));
    EXPECT_FALSE(has(CSTypeFetcher_PGSQL::memberStatementFor(90099, 9), "collname"));
    EXPECT_FALSE(has(CSTypeFetcher_PGSQL::memberStatementFor(79999, 9), "_pg_numeric_precision"));
    EXPECT_TRUE(has(CSTypeFetcher_PGSQL::memberStatementFor(80000, 9), "WHERE att.attrelid=9 ORDER BY attnum"));
}

// ---- On the sandbox ----

class SchemaKindFetchersTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schemaName_ = "Se\"q Conv'" + std::to_string(::getpid());
        q_ = CSSQLHelper_PGSQL().quoteIdentifier(schemaName_, 0);
        exec("CREATE SCHEMA " + q_);
        PgResult ns = execParams("SELECT oid FROM pg_namespace WHERE nspname = $1", {schemaName_});
        ASSERT_EQ(PQntuples(ns.get()), 1);
        nsOid_ = PQgetvalue(ns.get(), 0, 0);
        catalog_ = new CMCatalog_PGSQL;
        catalog_->name = sandboxLogin().database;
        server_->addCatalog(catalog_);
        schema_ = new CMSchema_PGSQL;
        schema_->name = schemaName_;
        catalog_->addSchema(schema_);
    }
    void TearDown() override {
        closeSessions();
        if (!q_.empty()) exec("DROP SCHEMA IF EXISTS " + q_ + " CASCADE");
        if (!language_.empty()) exec("DROP LANGUAGE IF EXISTS " + language_);
        FetcherTest::TearDown();
    }
    std::int32_t fetch(std::int32_t kind, CMBase* container, int detail, int scope = CMFetchScope::Direct) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app_.getObjectFetcherFactory()->createFetcher(kind, &context_));
        return fetcher->fetchObjects(container, scope, detail);
    }
    std::string one(const std::string& sql) {
        PgResult result = exec(sql);
        return PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
    }
    template <class T>
    T* find(const std::vector<T*>& items, const std::string& name) {
        for (T* item : items) {
            if (item->name == name) return item;
        }
        return nullptr;
    }
    std::string schemaName_;
    std::string q_;
    std::string language_;
    std::string nsOid_;
    CMCatalog_PGSQL* catalog_ = nullptr;
    CMSchema_PGSQL* schema_ = nullptr;
};

TEST_F(SchemaKindFetchersTest, SequencesComparedWithTheCatalogAtEveryLevel) {
    if (IsSkipped()) return;
    exec("CREATE TABLE " + q_ + ".t (id serial, ident bigint GENERATED ALWAYS AS IDENTITY, v int)");
    exec("CREATE SEQUENCE " + q_ + ".\"Down\"\"s\" INCREMENT -3 MINVALUE -100 MAXVALUE 50 START 10 CACHE 4 CYCLE");
    exec("CREATE SEQUENCE " + q_ + ".loose OWNED BY " + q_ + ".t.v");
    exec("COMMENT ON SEQUENCE " + q_ + ".\"Down\"\"s\" IS 'goes down'");
    const auto literal = [](std::string text) {
        for (std::size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 2)) text.insert(at, 1, '\'');
        return "'" + text + "'";
    };
    exec("SELECT nextval(" + literal(q_ + ".\"Down\"\"s\"") + "), nextval(" + literal(q_ + ".\"Down\"\"s\"") + ")");

    observe(CSNotificationName::SchemaObjectListFetched);
    ASSERT_EQ(fetch(412, schema_, CMFetchDetailLevel::Names), 0);
    // Names: only the frame's own notice; above names the fetcher adds its own after the relations' reads.
    EXPECT_EQ(posted_, (std::vector<std::pair<void*, std::int32_t>>{{schema_, 412}}));
    const std::vector<std::string> names{"Down\"s", "loose", "t_id_seq", "t_ident_seq"};
    ASSERT_EQ(schema_->getSequences()->count(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(schema_->getSequences()->at(i)->name, names[i]);
    EXPECT_EQ(schema_->getSequences()->at(0)->lastValue, 0);

    const std::vector<CMSequence_PGSQL*> first = schema_->getSequences()->items();
    for (int detail : {1, 2, 3, 0, 3}) {
        posted_.clear();
        ASSERT_EQ(fetch(412, schema_, detail), 0) << detail;
        EXPECT_EQ(schema_->getSequences()->items(), first) << "level " << detail << " keeps every object";
        EXPECT_EQ(posted_, (std::vector<std::pair<void*, std::int32_t>>(detail == 0 ? 1 : 2, {schema_, 412})));
    }
    PgResult catalog = exec(
        "SELECT c.relname, c.oid, s.seqstart, s.seqincrement, s.seqmin, s.seqmax, s.seqcache, s.seqcycle, "
        "pg_get_userbyid(c.relowner), coalesce(obj_description(c.oid), '') FROM pg_class c JOIN pg_sequence s ON "
        "s.seqrelid = c.oid WHERE c.relnamespace = " + nsOid_ + " ORDER BY c.relname");
    ASSERT_EQ(PQntuples(catalog.get()), 4);
    for (int i = 0; i < 4; ++i) {
        CMSequence_PGSQL* s = schema_->getSequences()->at(static_cast<std::uint64_t>(i));
        SCOPED_TRACE(s->name);
        EXPECT_EQ(s->name, PQgetvalue(catalog.get(), i, 0));
        EXPECT_EQ(std::to_string(s->oid), PQgetvalue(catalog.get(), i, 1));
        EXPECT_EQ(std::to_string(s->startValue), PQgetvalue(catalog.get(), i, 2));
        EXPECT_EQ(std::to_string(s->increment), PQgetvalue(catalog.get(), i, 3));
        EXPECT_EQ(std::to_string(s->minimumValue), PQgetvalue(catalog.get(), i, 4));
        EXPECT_EQ(std::to_string(s->maximumValue), PQgetvalue(catalog.get(), i, 5));
        EXPECT_EQ(std::to_string(s->cache), PQgetvalue(catalog.get(), i, 6));
        EXPECT_EQ(s->isCycled, std::string(PQgetvalue(catalog.get(), i, 7)) == "t");
        EXPECT_EQ(s->owner, PQgetvalue(catalog.get(), i, 8));
        EXPECT_EQ(s->comment, PQgetvalue(catalog.get(), i, 9));
    }
    CMSequence_PGSQL* down = find(schema_->getSequences()->items(), "Down\"s");
    // The relation's last value counts the values cached ahead (cache 4), not only the ones handed out.
    EXPECT_EQ(std::to_string(down->lastValue), one("SELECT last_value FROM " + q_ + ".\"Down\"\"s\""));
    EXPECT_TRUE(down->isCalled);
    EXPECT_EQ(down->ownedByTable, "");
    CMSequence_PGSQL* serial = find(schema_->getSequences()->items(), "t_id_seq");
    EXPECT_FALSE(serial->isCalled);
    EXPECT_EQ(serial->ownedByTable, "t");
    EXPECT_EQ(serial->ownedByColumn, "id");
    EXPECT_EQ(find(schema_->getSequences()->items(), "t_ident_seq")->ownedByColumn, "ident");
    CMSequence_PGSQL* loose = find(schema_->getSequences()->items(), "loose");
    EXPECT_EQ(loose->ownedByColumn, "v");

    // One sequence again in place: OWNED BY NONE empties its owner; a new value is read from the relation.
    exec("ALTER SEQUENCE " + q_ + ".loose OWNED BY NONE");
    exec("SELECT setval(" + literal(q_ + ".loose") + ", 42)");
    ASSERT_EQ(fetch(412, loose, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(loose->ownedByTable, "");
    EXPECT_EQ(loose->ownedByColumn, "");
    EXPECT_EQ(loose->lastValue, 42);
    EXPECT_TRUE(loose->isCalled);

    // Gone on the server: the list loses it; read in place, it stays as it was and its relation's read fails.
    exec("DROP SEQUENCE " + q_ + ".loose");
    EXPECT_NE(fetch(412, loose, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(loose->lastValue, 42);
    EXPECT_EQ(find(schema_->getSequences()->items(), "loose"), loose);
    ASSERT_EQ(fetch(412, schema_, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(find(schema_->getSequences()->items(), "loose"), nullptr);
    EXPECT_EQ(schema_->getSequences()->count(), 3u);
}

TEST_F(SchemaKindFetchersTest, TypesWithLabelsAndMembers) {
    if (IsSkipped()) return;
    ASSERT_EQ(fetch(418, server_, CMFetchDetailLevel::Detail), 0);
    exec("CREATE TYPE " + q_ + ".mood AS ENUM ('sad', 'ok', 'happy')");
    exec("CREATE DOMAIN " + q_ + ".dom AS int");
    exec("CREATE TYPE " + q_ + ".\"Pair\" AS (amount numeric(10,2), label varchar(20) COLLATE \"C\", d " + q_ +
         ".dom, tags text[], m " + q_ + ".mood)");
    exec("CREATE TYPE " + q_ + ".span AS RANGE (subtype = int4)");
    exec("CREATE TABLE " + q_ + ".rel (a int)");
    schema_->oid = static_cast<std::uint32_t>(std::stoul(nsOid_));  // as the schema fetcher reads it
    ASSERT_EQ(fetch(517, schema_, CMFetchDetailLevel::Detail), 0);
    std::vector<std::string> names;
    for (CMType_PGSQL* type : schema_->getTypes()->items()) names.push_back(type->name);
    // Arrays of listed types stay; those of the table's row type and of the domain do not; the range's multirange
    // (a kind no class stands for) is skipped while the array of it stays a base type.
    EXPECT_EQ(names, (std::vector<std::string>{"Pair", "_Pair", "_mood", "_span", "_span_multirange", "mood",
                                               "span"}));
    auto* mood = dynamic_cast<CMTypeEnum_PGSQL*>(find(schema_->getTypes()->items(), "mood"));
    auto* pair = dynamic_cast<CMTypeComposite_PGSQL*>(find(schema_->getTypes()->items(), "Pair"));
    ASSERT_NE(mood, nullptr);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(find(schema_->getTypes()->items(), "span")->getObjectType(), 521);
    EXPECT_EQ(find(schema_->getTypes()->items(), "_mood")->getObjectType(), 516);

    ASSERT_EQ(fetch(519, mood, CMFetchDetailLevel::DetailWithChildren), 0);
    EXPECT_EQ(mood->getLabels().count(), 3u);
    ASSERT_EQ(fetch(517, pair, CMFetchDetailLevel::DetailWithChildren), 0);
    ASSERT_EQ(pair->getMembers()->count(), 5u);
    CMTypeCompositeMember_PGSQL* amount = pair->getMembers()->at(0);
    EXPECT_EQ(amount->dataType, "numeric");
    EXPECT_EQ(amount->length, 10);
    EXPECT_EQ(amount->scale, 2);
    CMTypeCompositeMember_PGSQL* label = pair->getMembers()->at(1);
    EXPECT_EQ(label->length, 20);
    EXPECT_EQ(label->collation, "C");
    CMTypeCompositeMember_PGSQL* d = pair->getMembers()->at(2);
    EXPECT_EQ(d->dataType, "(Domain)");
    EXPECT_EQ(d->typeSchema, schemaName_);
    EXPECT_EQ(d->typeName, "dom");
    EXPECT_EQ(pair->getMembers()->at(3)->dataType, "text");
    EXPECT_EQ(pair->getMembers()->at(4)->dataType, "(Type)");

    // Shallower refreshes and list reads at every level keep the labels, the members and every object.
    const std::vector<CMType_PGSQL*> first = schema_->getTypes()->items();
    for (int detail : {0, 1, 2, 3}) {
        ASSERT_EQ(fetch(519, mood, detail), 0);
        ASSERT_EQ(fetch(517, pair, detail), 0);
        ASSERT_EQ(fetch(517, schema_, detail), 0);
        EXPECT_EQ(mood->getLabels().count(), 3u) << detail;
        EXPECT_EQ(pair->getMembers()->count(), 5u) << detail;
        EXPECT_EQ(schema_->getTypes()->items(), first) << detail;
    }

    // Made again as another kind: a new object of the right class takes the old one's place.
    exec("DROP TYPE " + q_ + ".\"Pair\"");
    exec("CREATE TYPE " + q_ + ".\"Pair\" AS ENUM ('x')");
    ASSERT_EQ(fetch(517, schema_, CMFetchDetailLevel::Detail), 0);
    CMType_PGSQL* again = find(schema_->getTypes()->items(), "Pair");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getObjectType(), 519);
    EXPECT_EQ(std::count(first.begin(), first.end(), again), 0);
}

TEST_F(SchemaKindFetchersTest, AFailedBeginReadsNoSequenceRelation) {
    if (IsSkipped()) return;
    // A schema outside any server: the fetch cannot begin, so nothing is read and the model keeps its values.
    CMSchema_PGSQL loose;
    loose.name = schemaName_;
    auto* sequence = new CMSequence_PGSQL;
    sequence->name = "s";
    sequence->lastValue = 9;
    loose.addSequence(sequence);
    EXPECT_NE(fetch(412, &loose, CMFetchDetailLevel::Detail), 0);
    EXPECT_NE(fetch(412, sequence, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(sequence->lastValue, 9);
    EXPECT_EQ(loose.getSequences()->count(), 1u);
}

TEST_F(SchemaKindFetchersTest, ConversionsComparedWithTheCatalog) {
    if (IsSkipped()) return;
    exec("CREATE CONVERSION " + q_ + ".\"My conv\" FOR 'LATIN1' TO 'UTF8' FROM iso8859_1_to_utf8");
    exec("CREATE CONVERSION " + q_ + ".\"it's\" FOR 'UTF8' TO 'LATIN1' FROM utf8_to_iso8859_1");
    exec("COMMENT ON CONVERSION " + q_ + ".\"My conv\" IS 'latin in'");
    ASSERT_EQ(fetch(48, schema_, CMFetchDetailLevel::Names), 0);
    ASSERT_EQ(schema_->getConversions()->count(), 2u);
    CMConversion_PGSQL* mine = schema_->getConversions()->at(0);
    EXPECT_EQ(mine->name, "My conv");
    EXPECT_EQ(mine->sourceEncoding, "");
    for (int detail : {1, 2, 3, 0, 2}) {
        ASSERT_EQ(fetch(48, schema_, detail), 0);
        EXPECT_EQ(schema_->getConversions()->count(), 2u);
        EXPECT_EQ(schema_->getConversions()->at(0), mine);
    }
    EXPECT_EQ(std::to_string(mine->oid),
              one("SELECT oid FROM pg_conversion WHERE conname = 'My conv' AND connamespace = " + nsOid_));
    EXPECT_EQ(mine->sourceEncoding, "LATIN1");
    EXPECT_EQ(mine->targetEncoding, "UTF8");
    EXPECT_EQ(mine->functionSchema, "pg_catalog");
    EXPECT_EQ(mine->functionName, "iso8859_1_to_utf8");
    EXPECT_EQ(mine->comment, "latin in");
    EXPECT_EQ(mine->owner, one("SELECT current_user"));
    EXPECT_FALSE(mine->isDefault);

    CMConversion_PGSQL* quoted = schema_->getConversions()->at(1);
    ASSERT_EQ(quoted->name, "it's");
    exec("COMMENT ON CONVERSION " + q_ + ".\"it's\" IS 'again'");
    ASSERT_EQ(fetch(48, quoted, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(quoted->comment, "again");
    EXPECT_EQ(fetch(48, quoted, CMFetchDetailLevel::Detail, CMFetchScope::WholeCatalog), 0);

    exec("DROP CONVERSION " + q_ + ".\"My conv\"");
    ASSERT_EQ(fetch(48, schema_, CMFetchDetailLevel::Detail), 0);
    ASSERT_EQ(schema_->getConversions()->count(), 1u);
    EXPECT_EQ(schema_->getConversions()->at(0), quoted);
}

TEST_F(SchemaKindFetchersTest, LanguagesComparedWithTheCatalog) {
    if (IsSkipped()) return;
    language_ = "\"Pl'x" + std::to_string(::getpid()) + "\"";
    const std::string name = language_.substr(1, language_.size() - 2);
    exec("CREATE LANGUAGE " + language_ + " HANDLER plpgsql_call_handler VALIDATOR plpgsql_validator");
    exec("COMMENT ON LANGUAGE " + language_ + " IS 'second'");
    ASSERT_EQ(fetch(256, catalog_, CMFetchDetailLevel::Names), 0);
    PgResult catalog = exec(
        "SELECT l.lanname, l.oid, pg_get_userbyid(l.lanowner), l.lanpltrusted, coalesce(l.lanacl::text, ''), "
        "hp.proname, vp.proname FROM pg_language l JOIN pg_proc hp ON hp.oid = l.lanplcallfoid LEFT JOIN pg_proc "
        "vp ON vp.oid = l.lanvalidator WHERE l.lanispl ORDER BY l.lanname");
    const int rows = PQntuples(catalog.get());
    ASSERT_EQ(catalog_->getLanguages()->count(), static_cast<std::uint64_t>(rows));
    const std::vector<CMLanguage_PGSQL*> first = catalog_->getLanguages()->items();
    for (int detail : {1, 2, 3, 0, 3}) {
        ASSERT_EQ(fetch(256, catalog_, detail), 0);
        EXPECT_EQ(catalog_->getLanguages()->items(), first);
    }
    for (int i = 0; i < rows; ++i) {
        CMLanguage_PGSQL* l = catalog_->getLanguages()->at(static_cast<std::uint64_t>(i));
        SCOPED_TRACE(l->name);
        EXPECT_EQ(l->name, PQgetvalue(catalog.get(), i, 0));
        EXPECT_EQ(std::to_string(l->oid), PQgetvalue(catalog.get(), i, 1));
        EXPECT_EQ(l->owner, PQgetvalue(catalog.get(), i, 2));
        EXPECT_EQ(l->isTrusted, std::string(PQgetvalue(catalog.get(), i, 3)) == "t");
        EXPECT_EQ(l->acl, PQgetvalue(catalog.get(), i, 4));
        EXPECT_EQ(l->handler, PQgetvalue(catalog.get(), i, 5));
        EXPECT_EQ(l->handlerSchema, "pg_catalog");
        EXPECT_EQ(l->validator, PQgetvalue(catalog.get(), i, 6));
    }
    CMLanguage_PGSQL* mine = find(catalog_->getLanguages()->items(), name);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->comment, "second");
    EXPECT_EQ(mine->oldName, name);

    exec("COMMENT ON LANGUAGE " + language_ + " IS 'read again'");
    ASSERT_EQ(fetch(256, mine, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(mine->comment, "read again");
    EXPECT_EQ(fetch(256, catalog_, CMFetchDetailLevel::Detail, CMFetchScope::WholeCatalog), 0);

    exec("DROP LANGUAGE " + language_);
    ASSERT_EQ(fetch(256, mine, CMFetchDetailLevel::Detail), 0);  // no row: the object keeps its values
    EXPECT_EQ(mine->comment, "read again");
    ASSERT_EQ(fetch(256, catalog_, CMFetchDetailLevel::Detail), 0);
    EXPECT_EQ(find(catalog_->getLanguages()->items(), name), nullptr);
    EXPECT_EQ(catalog_->getLanguages()->count(), static_cast<std::uint64_t>(rows - 1));
}

}  // namespace
}  // namespace corelline::test
