// Operators, operator classes, casts and conversions: the texts they are named by (signatures, display names, cast
// identifiers and references), the entry lists of operator classes with their ownership, and the independence of
// copies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/tests/PgModelTree.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace corelline::test {
namespace {

using PgOperatorsTest = LiveObjectTest;

// A quoter that shows which server version each name was quoted for.
class VersionTaggingQuoter : public CSSQLHelper {
public:
    using ICSSQLHelper::quoteIdentifier;
    std::string quoteIdentifier(const std::string& text, int serverVersion) override {
        return "<" + text + "@" + std::to_string(serverVersion) + ">";
    }
};

std::unique_ptr<CMCast_PGSQL> makeCast(const std::string& sourceSchema, const std::string& source,
                                       const std::string& targetSchema, const std::string& target) {
    auto cast = std::make_unique<CMCast_PGSQL>();
    cast->sourceTypeSchema = sourceSchema;
    cast->sourceType = source;
    cast->targetTypeSchema = targetSchema;
    cast->targetType = target;
    return cast;
}

TEST(PgOperatorTexts, SignaturesDisplayNamesAndCastTexts) {
    CSSQLHelper_PGSQL quoting;
    CSSQLHelper passThrough;
    VersionTaggingQuoter tagging;
    struct Case {
        std::string description;
        std::function<std::string()> text;
        std::string expected;
    };
    auto operatorName = [](const std::string& symbol, const std::string& leftSchema, const std::string& left,
                           const std::string& rightSchema, const std::string& right) {
        CMOperator_PGSQL op;
        op.name = symbol;
        op.leftTypeSchema = leftSchema;
        op.leftType = left;
        op.rightTypeSchema = rightSchema;
        op.rightType = right;
        EXPECT_EQ(op.getName(), op.getUniqueIdentifier());
        return op.getName();
    };
    const std::vector<Case> cases = {
        {"prefix minus", [&] { return operatorName("-", "", "", "pg_catalog", "int4"); }, "-(None,pg_catalog.int4)"},
        {"left operand only", [&] { return operatorName("!", "pg_catalog", "int8", "", ""); },
         "!(pg_catalog.int8,None)"},
        {"a schema without a type still gives None", [&] { return operatorName("#", "public", "", "public", ""); },
         "#(None,None)"},
        {"names are never quoted", [&] { return operatorName("<->", "my schema", "a\"b", "", "point"); },
         "<->(my schema.a\"b,point)"},
        {"operator class display name and identifier",
         [] {
             CMOperatorClass_PGSQL opClass;
             opClass.name = "gist_ops";
             opClass.indexMethod = IndexMethodGist;
             EXPECT_EQ(opClass.getUniqueIdentifier(), opClass.getName());
             return opClass.getName();
         },
         "gist_ops(gist)"},
        {"operator class with a negative method code",
         [] {
             CMOperatorClass_PGSQL opClass;
             opClass.name = "x_ops";
             opClass.indexMethod = -1;
             return opClass.getName();
         },
         "x_ops()"},
        {"cast identifier with schemas",
         [] { return makeCast("pg_catalog", "int4", "public", "money2")->getUniqueIdentifier(); },
         "pg_catalog.int4 -> public.money2"},
        {"cast name is the stored display text, not the identifier",
         [] {
             auto cast = makeCast("", "int4", "", "text");
             cast->name = "\"int4\" -> \"text\"";
             return cast->getName();
         },
         "\"int4\" -> \"text\""},
        {"cast reference without schemas, nothing to quote",
         [&] { return makeCast("", "int4", "", "text")->castReference(passThrough, 90600); }, "CAST (int4 AS text)"},
        {"cast reference quotes every name and doubles inner quotes",
         [&] { return makeCast("pg_catalog", "int4", "my\"s", "t y")->castReference(quoting, 90600); },
         "CAST (\"pg_catalog\".\"int4\" AS \"my\"\"s\".\"t y\")"},
        {"cast reference leaves an empty schema out with its dot",
         [&] { return makeCast("", "int4", "public", "text")->castReference(quoting, 90600); },
         "CAST (\"int4\" AS \"public\".\"text\")"},
        {"cast reference hands the server version to the quoter",
         [&] { return makeCast("s", "a", "", "b")->castReference(tagging, 120000); },
         "CAST (<s@120000>.<a@120000> AS <b@120000>)"},
        {"conversion name and identifier",
         [] {
             CMConversion_PGSQL conversion;
             conversion.name = "latin1_to_utf8";
             conversion.sourceEncoding = "LATIN1";
             EXPECT_EQ(conversion.getUniqueIdentifier(), "latin1_to_utf8");
             return conversion.getName();
         },
         "latin1_to_utf8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text(), c.expected) << c.description;
    }
}

TEST_F(PgOperatorsTest, OperatorClassEntriesBelongToTheClass) {
    CMOperatorClass_PGSQL opClass;
    auto* less = new Live<CMOperatorClassOperator_PGSQL>("<(int4,int4)");
    auto* equal = new Live<CMOperatorClassOperator_PGSQL>("=(int4,int4)");
    auto* greater = new Live<CMOperatorClassOperator_PGSQL>(">(int4,int4)");
    opClass.addOperator(less);
    opClass.insertOperator(greater, 7);  // past the end: appended
    opClass.insertOperator(equal, 1);
    EXPECT_EQ(opClass.getOperators()->items(), (std::vector<CMOperatorClassOperator_PGSQL*>{less, equal, greater}));
    EXPECT_EQ(equal->getParent(), &opClass);

    auto* compare = new Live<CMOperatorClassFunction_PGSQL>("btint4cmp(int4,int4)");
    auto* sortSupport = new Live<CMOperatorClassFunction_PGSQL>("btint4sortsupport(internal)");
    opClass.addFunction(sortSupport);
    opClass.insertFunction(compare, 0);
    EXPECT_EQ(opClass.getFunctions()->items(), (std::vector<CMOperatorClassFunction_PGSQL*>{compare, sortSupport}));
    EXPECT_EQ(compare->getParent(), &opClass);

    // An entry listed twice loses only its first occurrence; removed entries are the caller's.
    opClass.getOperators()->add(less);
    opClass.removeOperator(less);
    EXPECT_EQ(opClass.getOperators()->items(), (std::vector<CMOperatorClassOperator_PGSQL*>{equal, greater, less}));
    opClass.removeOperator(greater);
    std::unique_ptr<CMOperatorClassOperator_PGSQL> taken(greater);
    opClass.removeFunction(sortSupport);
    std::unique_ptr<CMOperatorClassFunction_PGSQL> takenFunction(sortSupport);
    opClass.removeFunction(sortSupport);  // no longer listed: nothing happens
    EXPECT_EQ(opClass.getFunctions()->count(), 1u);
    // The class deletes what it still lists when it goes, an entry listed twice only once; the fixture counts
    // every entry gone and the sanitizers would see a second delete.
    opClass.insertOperator(equal, 0);
}

TEST_F(PgOperatorsTest, OperatorClassCopyIsDeepAndIndependent) {
    PgChain chain;
    auto* opClass = new CMOperatorClass_PGSQL;
    chain.schema->addOperatorClass(opClass);
    opClass->name = "int4_ops";
    opClass->oldName = "int4_old";
    opClass->oid = 403;
    opClass->dataType = "int4";
    opClass->indexMethod = IndexMethodBtree;
    opClass->isDefault = true;
    for (int strategy = 1; strategy <= 2; ++strategy) {
        auto* entry = new Live<CMOperatorClassOperator_PGSQL>("op" + std::to_string(strategy));
        entry->oldName = "was";
        entry->strategyNumber = strategy;
        entry->recheck = strategy == 2;
        entry->sortFamily = "integer_ops";
        opClass->addOperator(entry);
    }
    auto* support = new Live<CMOperatorClassFunction_PGSQL>("btint4cmp(int4,int4)");
    support->functionSchema = "pg_catalog";
    support->supportNumber = 1;
    opClass->addFunction(support);

    std::unique_ptr<CMOperatorClass_PGSQL> copy(opClass->copy());
    EXPECT_EQ(copy->getObjectType(), opClass->getObjectType());
    EXPECT_EQ(copy->getParent(), chain.schema);
    EXPECT_EQ(copy->oldName, "int4_old");
    EXPECT_EQ(copy->oid, 403u);
    EXPECT_EQ(copy->getName(), "int4_ops(btree)");
    EXPECT_TRUE(copy->isDefault);
    ASSERT_EQ(copy->getOperators()->count(), 2u);
    ASSERT_EQ(copy->getFunctions()->count(), 1u);
    for (std::uint64_t i = 0; i < 2; ++i) {
        const CMOperatorClassOperator_PGSQL* source = opClass->getOperators()->at(i);
        const CMOperatorClassOperator_PGSQL* copied = copy->getOperators()->at(i);
        EXPECT_NE(copied, source);
        EXPECT_EQ(copied->name, source->name);
        EXPECT_EQ(copied->strategyNumber, source->strategyNumber);
        EXPECT_EQ(copied->recheck, source->recheck);
        EXPECT_EQ(copied->sortFamily, "integer_ops");
        // Entries copied on their own carry no server name and no parent.
        EXPECT_EQ(copied->oldName, "");
        EXPECT_EQ(copied->getParent(), nullptr);
    }
    const CMOperatorClassFunction_PGSQL* copiedSupport = copy->getFunctions()->at(0);
    EXPECT_NE(copiedSupport, support);
    EXPECT_EQ(copiedSupport->functionSchema, "pg_catalog");
    EXPECT_EQ(copiedSupport->supportNumber, 1);

    // Deleting the copy leaves the source's entries alone (the sanitizers and the fixture's count would see it).
    copy.reset();
    EXPECT_EQ(opClass->getOperators()->at(1)->name, "op2");
    EXPECT_EQ(opClass->getFunctions()->at(0)->name, "btint4cmp(int4,int4)");
}

TEST(PgOperatorCopies, EveryFieldAndBothNamesAreCopied) {
    PgChain chain;
    auto* op = new CMOperator_PGSQL;
    chain.schema->addOperator(op);
    op->name = "@@";
    op->oldName = "@@";
    op->oid = 17000;
    op->leftType = "tsvector";
    op->rightType = "tsquery";
    op->operatorFunction = "ts_match_vq";
    op->commutator = "@@";
    op->hashes = true;
    op->greaterThanOperatorSchema = "pg_catalog";
    std::unique_ptr<CMOperator_PGSQL> copy(op->copy());
    EXPECT_EQ(copy->getParent(), chain.schema);
    EXPECT_EQ(copy->getName(), "@@(tsvector,tsquery)");
    EXPECT_EQ(copy->oid, 17000u);
    EXPECT_EQ(copy->operatorFunction, "ts_match_vq");
    EXPECT_EQ(copy->commutator, "@@");
    EXPECT_TRUE(copy->hashes);
    EXPECT_FALSE(copy->merges);
    EXPECT_EQ(copy->greaterThanOperatorSchema, "pg_catalog");

    auto* cast = makeCast("pg_catalog", "int4", "pg_catalog", "bool").release();
    chain.catalog->addCast(cast);
    cast->function = "bool(int4)";
    cast->context = 2;
    cast->method = 1;
    std::unique_ptr<CMCast_PGSQL> castCopy(cast->copy());
    EXPECT_EQ(castCopy->getParent(), chain.catalog);
    EXPECT_EQ(castCopy->getUniqueIdentifier(), "pg_catalog.int4 -> pg_catalog.bool");
    EXPECT_EQ(castCopy->function, "bool(int4)");
    EXPECT_EQ(castCopy->context, 2);
    EXPECT_EQ(castCopy->method, 1);
}

}  // namespace
}  // namespace corelline::test
