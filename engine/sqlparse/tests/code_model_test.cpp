// The code model: kinds, pools, identifiers, SELECT completion, scopes at an offset, block outlines and variables.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "engine/sqlparse/tests/ParserTestSupport.h"

namespace {

using namespace sqlparse_test;
using Strings = std::vector<std::string>;

template <class Unit>
struct Released {
    void operator()(Unit* unit) const { releaseCodeUnit(unit); }
};
template <class Unit>
using Owned = std::unique_ptr<Unit, Released<Unit>>;

TEST(CodeModel, KindsAnswerForTheirFamily) {
    Owned<SelectStmt> select(newCodeUnit<SelectStmt>(nullptr, nullptr));
    Owned<ExprInfo> expression(newCodeUnit<ExprInfo>(nullptr, nullptr));
    Owned<CompoundStmt> block(newCodeUnit<CompoundStmt>(nullptr, nullptr));
    Owned<ParameterCreateStmt> routine(newCodeUnit<ParameterCreateStmt>(nullptr, nullptr, nullptr, nullptr));
    Owned<CodeUnit> unit(newCodeUnit<CodeUnit>(nullptr));
    for (CodeUnit* scope : std::initializer_list<CodeUnit*>{select.get(), expression.get(), block.get(), routine.get()}) {
        EXPECT_TRUE(scope->isKindOf(kCodeScope));
        EXPECT_FALSE(scope->isKind(kCodeScope));
        EXPECT_TRUE(scope->isKindOf(kCodeObj));
    }
    EXPECT_TRUE(routine->isKindOf(kCompoundStmt));
    EXPECT_FALSE(select->isKindOf(kCompoundStmt));
    EXPECT_TRUE(unit->isKindOf(kCodeUnit));
    EXPECT_FALSE(unit->isKindOf(kCodeObj));
    EXPECT_FALSE(select->isKindOf(kCodeUnit));  // number 0 is a bare unit's alone
}

TEST(CodeModel, PoolKeepsAHundredBlocksAndReusesTheNewestFirst) {
    ObjectPool pool;
    std::vector<void*> blocks;
    for (int k = 0; k < 101; ++k) {
        blocks.push_back(pool.acquire(32));
    }
    for (void* block : blocks) {
        pool.release(block);  // the 101st goes back to the heap (ASan reports it if it leaked)
    }
    EXPECT_EQ(pool.freeCount(), 100u);
    EXPECT_EQ(pool.acquire(32), blocks[99]);
    EXPECT_EQ(pool.acquire(32), blocks[98]);
    pool.release(blocks[99]);
    pool.release(blocks[98]);
}

TEST(CodeModel, PoolsServeManyThreadsAtOnce) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([] {
            for (int round = 0; round < 200; ++round) {
                std::vector<Owned<SelectStmt>> units;
                for (int k = 0; k < 30; ++k) {
                    units.emplace_back(newCodeUnit<SelectStmt>(nullptr, nullptr));
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_LE(SelectStmt::getPool().freeCount(), ObjectPool::kMaxFreeBlocks);
}

TEST(CodeModel, NormalizesAndComparesIdentifiersByDialect) {
    struct Case {
        const char* text;
        int dialect;
        bool stringQuotes;
        const char* expected;
    };
    for (const Case& c : {Case{"\"a\"\"b\"", 2, false, "a\"b"}, Case{"'x'", 2, false, "'x'"}, Case{"'x'", 2, true, "x"},
                          Case{"abc", 3, false, "ABC"}, Case{"\"abc\"", 3, false, "abc"}, Case{"[a]]b]", 5, false, "a]b"},
                          Case{"`t`", 1, false, "t"}, Case{"\"t\"", 1, false, "\"t\""}, Case{"`t`", 4, false, "t"},
                          Case{"\"\"", 2, false, ""}, Case{"x", 9, false, "x"}}) {
        std::unique_ptr<char[]> out(normalizeIdentifier(c.text, c.dialect, c.stringQuotes));
        EXPECT_STREQ(out.get(), c.expected) << c.text << " " << c.dialect;
    }
    EXPECT_EQ(normalizeIdentifier(nullptr, 2, false), nullptr);
    EXPECT_TRUE(identifiersEqual("Emp", "EMP", 2));
    EXPECT_FALSE(identifiersEqual("Emp", "EMP", 3));
    EXPECT_FALSE(identifiersEqual("a", nullptr, 2));
    EXPECT_TRUE(identifiersEqual("", "", 2));
}

TEST(CodeModel, QualifierPartsAndScopeLookup) {
    TestTree tree("SELECT s.t.c FROM (SELECT 1) x");
    Owned<SelectStmt> outer(newCodeUnit<SelectStmt>(tree.node("SELECT"), nullptr));
    outer->start = tree.at("SELECT");
    outer->end = tree.last("x");
    ColumnInfo* column = tree.column(outer.get(), "c", 1, {"s", "t"});
    outer->addSelectItem(column);
    EXPECT_STREQ(column->lastParentPart(), "t");
    EXPECT_STREQ(column->parentPartBeforeLast(), "s");
    EXPECT_EQ(column->getParentPart(2), nullptr);
    EXPECT_EQ(column->firstParentPartStart(), tree.at("s."));
    auto* inner = newCodeUnit<SelectStmt>(tree.node("SELECT", 2), outer.get());
    inner->start = tree.at("SELECT", 2);
    inner->end = tree.last("1)");
    outer->addFromSource(inner);
    const char* base = tree.text();
    std::int64_t innerStart = inner->start - base;
    std::int64_t innerEnd = inner->end - base;
    EXPECT_EQ(outer->findScopeAt(innerStart - 1, base), outer.get());
    EXPECT_EQ(outer->findScopeAt(innerStart, base), inner);
    EXPECT_EQ(outer->findScopeAt(innerEnd, base), inner);
    // Just after the last nested scope still belongs to it; one further does not.
    EXPECT_EQ(outer->findScopeAt(innerEnd + 1, base), inner);
    EXPECT_EQ(outer->findScopeAt(innerEnd + 2, base), outer.get());
    // The plain scope rule: an offset equal to a child's end is outside it.
    Owned<ExprInfo> expression(newCodeUnit<ExprInfo>(nullptr, nullptr));
    expression->start = base;
    expression->end = base + 20;
    auto* nested = newCodeUnit<ExprInfo>(nullptr, expression.get());
    nested->start = base + 5;
    nested->end = base + 10;
    expression->addObject(nested);
    EXPECT_EQ(expression->findScopeAt(9, base), nested);
    EXPECT_EQ(expression->findScopeAt(10, base), expression.get());
}

// SELECT e.? FROM emp e ... with the cursor in the select list.
class SelectCompletion : public testing::Test {
protected:
    SelectCompletion() : tree(text) {
        select.reset(newCodeUnit<SelectStmt>(tree.node("SELECT"), nullptr));
        select->start = tree.at("SELECT");
        select->end = tree.last("d.y");
        select->fromStart = tree.at("FROM");
        select->fromEnd = tree.last("d.y");
        auto* join = newCodeUnit<JoinInfo>(tree.node("JOIN"), select.get(), new std::int64_t(JoinInfo::kInner),
                                           tree.table(nullptr, "emp", "e"), tree.table(nullptr, "dept", "d"), nullptr,
                                           nullptr);
        JoinInfo::setConditionRange(join, tree.at("e.x"), tree.last("d.y"));
        select->addFromSource(join);
    }
    std::int64_t offset(const char* position) const { return position - text; }
    int collect(const char* prefix, std::int64_t at, bool afterDot, int previous = 3) {
        freeItems(items);
        return select->collectCandidates(2, prefix, at, text, items, afterDot, previous, true);
    }
    ~SelectCompletion() override { freeItems(items); }

    const char* text = "SELECT   FROM emp e JOIN dept d ON e.x = d.y";
    TestTree tree;
    Owned<SelectStmt> select;
    std::vector<CompletionItem*> items;
};

TEST_F(SelectCompletion, OffersTablesAndAliasesInTheSelectList) {
    EXPECT_EQ(collect(nullptr, 7, false), 2);
    EXPECT_EQ(describe(items), (Strings{"emp:4:2", "e/e:8:2", "dept:4:2", "d/d:8:2"}));
    EXPECT_EQ(collect("e", 7, true), 2);
    EXPECT_EQ(describe(items), (Strings{"emp/e:4:2"}));
}

TEST_F(SelectCompletion, JoinConditionOffersColumnsElsewhereTheFromClauseOffersTables) {
    EXPECT_EQ(collect("", offset(tree.at("e.x")) + 1, false), 2);
    EXPECT_EQ(describe(items), (Strings{"emp:4:2", "e/e:8:2", "dept:4:2", "d/d:8:2"}));
    EXPECT_EQ(collect("", offset(tree.at("emp")) + 1, false), 0);
    EXPECT_EQ(describe(items), (Strings{"emp:4:4", "e/e:8:4", "dept:4:4", "d/d:8:4", "emp:1:1", "e/e:1:1", "dept:1:1",
                                        "d/d:1:1"}));
}

TEST_F(SelectCompletion, AFromClauseWithoutSourcesOffersTheTypedWord) {
    Owned<SelectStmt> bare(newCodeUnit<SelectStmt>(nullptr, nullptr));
    bare->fromStart = text + 9;
    bare->fromEnd = text + 20;
    EXPECT_EQ(bare->collectCandidates(2, "em", 12, text, items, false, 3, true), 0);
    EXPECT_EQ(describe(items), (Strings{"em:5:4"}));
    freeItems(items);
    bare->collectCandidates(2, "", 12, text, items, false, 3, true);
    EXPECT_EQ(describe(items), (Strings{":0:4"}));
}

TEST(SelectStmtColumns, StarOfAnUnknownQualifierNamesATableAndCompoundsUseTheirFirstMember) {
    TestTree tree("SELECT x.* FROM emp UNION SELECT b FROM t");
    Owned<SelectStmt> compound(newCodeUnit<SelectStmt>(nullptr, nullptr));
    compound->isCompound = true;
    auto* first = newCodeUnit<SelectStmt>(tree.node("SELECT"), compound.get());
    first->addSelectItem(newCodeUnit<ColumnInfo>(tree.node("*"), first, tree.word("*"), tree.words({"x"}), nullptr));
    first->addFromSource(tree.table(first, "emp"));
    auto* second = newCodeUnit<SelectStmt>(tree.node("SELECT", 2), compound.get());
    second->addSelectItem(tree.column(second, "b"));
    compound->addSelectItem(first);
    compound->addSelectItem(second);
    ASSERT_EQ(compound->resultColumns(), first->selectItems());
    std::vector<CompletionItem*> items;
    compound->addResultColumnCandidates(2, "", items, false);
    EXPECT_EQ(describe(items), (Strings{"x:4:2"}));
    freeItems(items);
}

TEST(SelectStmtPivot, ExpandsTheSourceColumnsExceptTheExcludedOnes) {
    TestTree tree("SELECT a b c FROM t");
    Owned<SelectStmt> pivot(newCodeUnit<SelectStmt>(nullptr, nullptr));
    auto* source = newCodeUnit<SelectStmt>(nullptr, pivot.get());
    source->addSelectItem(tree.column(source, "a"));
    source->addSelectItem(tree.column(source, "b"));
    pivot->setPivotSource(source);
    CodeUnitList excluded{tree.word("b")};
    pivot->expandPivotColumns(2, &excluded);
    ASSERT_NE(pivot->resultColumnList(), nullptr);
    EXPECT_EQ(pivot->resultColumnList()->size(), 1u);
    CodeUnitList all{tree.word("a"), tree.word("b")};
    Owned<SelectStmt> other(newCodeUnit<SelectStmt>(nullptr, nullptr));
    auto* source2 = newCodeUnit<SelectStmt>(nullptr, other.get());
    source2->addSelectItem(tree.column(source2, "a"));
    other->setPivotSource(source2);
    other->expandPivotColumns(2, &all);
    EXPECT_EQ(other->resultColumnList(), nullptr);
    for (CodeUnit* unit : excluded) releaseCodeUnit(unit);
    for (CodeUnit* unit : all) releaseCodeUnit(unit);
}

// BEGIN DECLARE v ... BEGIN ... BEGIN ... END END BEGIN END END with a routine in the declarations.
TEST(Blocks, OutlineNumbersAnonymousBlocksDepthFirst) {
    TestTree tree("BEGIN v int; PROCEDURE p(a int) BEGIN END; BEGIN BEGIN END END BEGIN END END");
    Owned<CompoundStmt> outer(newCodeUnit<CompoundStmt>(tree.node("BEGIN"), nullptr));
    outer->start = tree.at("BEGIN");
    outer->end = tree.last("END", 5);
    auto* variable = newCodeUnit<VariableInfo>(tree.node("v"), outer.get(), tree.word("v"));
    variable->setDataType("int");
    outer->addVariable(variable);
    outer->addVariable(newCodeUnit<VariableInfo>(nullptr, outer.get(), tree.word("int")));
    auto* routine = newCodeUnit<ParameterCreateStmt>(tree.node("PROCEDURE"), outer.get(), tree.word("p"), nullptr);
    routine->setRoutineKind(1);
    routine->addParameter(newCodeUnit<VariableInfo>(tree.node("a"), routine, tree.word("a")));
    outer->addNestedStatement(routine);
    auto* first = newCodeUnit<CompoundStmt>(tree.node("BEGIN", 3), outer.get());
    first->addObject(newCodeUnit<CompoundStmt>(tree.node("BEGIN", 4), first));
    auto* second = newCodeUnit<CompoundStmt>(tree.node("BEGIN", 5), outer.get());
    outer->addObject(first);
    outer->addObject(second);

    CompoundStmtIdent node;
    std::int32_t counter = 0;
    outer->buildOutline(2, &node, counter, tree.text());
    EXPECT_EQ(node.kind, 32);
    EXPECT_EQ(node.start, 0);
    EXPECT_EQ(node.end, outer->end - tree.text());
    ASSERT_EQ(node.variables.size(), 2u);
    EXPECT_STREQ(node.variables[0]->name, "v");
    EXPECT_STREQ(node.variables[0]->type, "int");
    EXPECT_EQ(node.variables[1]->type, nullptr);  // never set
    ASSERT_EQ(node.nestedStatements.size(), 1u);
    EXPECT_EQ(node.nestedStatements[0]->kind, 64);
    EXPECT_STREQ(node.nestedStatements[0]->name, "p");
    EXPECT_EQ(node.nestedStatements[0]->start, tree.at("p(") - tree.text());
    ASSERT_EQ(node.nestedStatements[0]->parameters.size(), 1u);
    ASSERT_EQ(node.anonymousBlocks.size(), 2u);
    EXPECT_STREQ(node.anonymousBlocks[0]->name, "kor_block_0");
    EXPECT_STREQ(node.anonymousBlocks[0]->anonymousBlocks[0]->name, "kor_block_1");
    EXPECT_STREQ(node.anonymousBlocks[1]->name, "kor_block_2");
    // With a non-zero base, an unset end leaves the range at zero.
    EXPECT_EQ(node.anonymousBlocks[1]->end, 0);

    std::vector<CompletionItem*> items;
    routine->collectVariables(2, items);
    EXPECT_EQ(describe(items), (Strings{"a:16:2"}));
    freeItems(items);
    CompoundStmt::collectAllVariables(outer.get(), 2, items);
    EXPECT_EQ(describe(items), (Strings{"v:16:2", "int:16:2", "a:16:2"}));
    freeItems(items);
}

TEST(Blocks, LoopVariableStandsForTheColumnsOfItsQuery) {
    TestTree tree("FOR r IN SELECT a, b FROM t LOOP END LOOP");
    Owned<CompoundStmt> loop(newCodeUnit<CompoundStmt>(tree.node("FOR"), nullptr));
    auto* variable = newCodeUnit<VariableInfo>(tree.node("r"), loop.get(), tree.word("r"));
    loop->addVariable(variable);
    loop->setLoopVariable(variable);
    auto* query = newCodeUnit<SelectStmt>(tree.node("SELECT"), loop.get());
    query->addSelectItem(tree.column(query, "a"));
    query->addSelectItem(tree.column(query, "b"));
    auto* wrapped = newCodeUnit<ExprInfo>(nullptr, loop.get());
    auto* inner = newCodeUnit<SelectStmt>(nullptr, wrapped);
    inner->addSelectItem(tree.column(inner, "t"));
    wrapped->addObject(inner);
    loop->addStatement(query);
    loop->addStatement(wrapped);
    std::vector<CompletionItem*> items;
    for (const char* qualifier : {"r", "R"}) {
        CompoundStmt::loopVariableColumns(loop.get(), 2, qualifier, items, true);
        EXPECT_EQ(describe(items), (Strings{"a:2:2", "b:2:2", "t:2:2"})) << qualifier;
        freeItems(items);
    }
    CompoundStmt::loopVariableColumns(loop.get(), 3, "R", items, true);  // Oracle upper-cases r and compares exactly
    EXPECT_EQ(items.size(), 3u);
    freeItems(items);
    CompoundStmt::loopVariableColumns(loop.get(), 2, "x", items, true);
    EXPECT_TRUE(items.empty());
}

}  // namespace
