// The parser facade, the SQL parser service and the parse cache, driven through a test parser whose grammar builds
// one SELECT per statement: SELECT ... FROM <table> ..., and fails on statements that hold the word "crash".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/model/CMSQLParser.h"
#include "engine/model/CMOptions.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSAppPathProvider.h"
#include "engine/runtime/NumberText.h"
#include "engine/model/CMContext.h"
#include "engine/sqlparse/CSSQLParser.h"
#include "engine/sqlparse/CSSQLParserCache.h"
#include "engine/sqlparse/tests/ParserTestSupport.h"

namespace {

using namespace sqlparse_test;
using Strings = std::vector<std::string>;

std::atomic<int> g_parses{0};

void selectGrammar(TestTree& tree, NParser& parser) {
    ++g_parses;
    const char* text = tree.text();
    if (std::strstr(text, "crash") != nullptr) {
        throw std::invalid_argument("NParser is not able to parse the statement.");
    }
    const char* select = std::strstr(text, "SELECT");
    if (select == nullptr) {
        return;
    }
    auto* statement = newCodeUnit<SelectStmt>(tree.node("SELECT"), nullptr);
    statement->start = select;
    statement->end = text + parser.textLength() - 1;
    if (const char* from = std::strstr(text, "FROM "); from != nullptr) {
        const char* name = from + 5;
        std::size_t length = std::strcspn(name, " ;\n");
        std::string table(name, length);
        statement->fromStart = from;
        statement->fromEnd = name + length - 1;
        statement->addFromSource(tree.table(statement, table));
    }
    parser.addCodeUnit(statement);
}

NParser* makeTestParser() { return new TestParser(selectGrammar); }

class ParserService : public testing::Test {
protected:
    ParserService() {
        NParser::setMaker(2, makeTestParser);
        logs = std::filesystem::temp_directory_path() / ("sqlparse-" + std::to_string(::getpid()));
        std::filesystem::create_directories(logs);
        *context.getCoreOptions()->stringRef(CMOptions::PropLogFolder) = logs.string();
        appFactory.getAppPathProviderFactory()->getShared(&context);
    }
    ~ParserService() override {
        NParser::setMaker(2, nullptr);
        std::filesystem::remove_all(logs);
    }
    CMSQLParser* parse(int type, const std::string& text) {
        return parser->parse(type, text.data(), static_cast<std::int64_t>(text.size()));
    }

    CSAppFactory appFactory;
    CMContext context;
    std::filesystem::path logs;
    std::unique_ptr<ICSSQLParser> parser{appFactory.getSQLParserFactory()->create()};
};

TEST_F(ParserService, WithoutAGrammarOnlyTheHashIsKept) {
    NParser::setMaker(2, nullptr);
    EXPECT_EQ(NParser::create(2), nullptr);
    EXPECT_EQ(NParser::create(6), nullptr);
    for (int type : {2, 7, 8}) {
        std::unique_ptr<CMSQLParser> result(parse(type, "SELECT 1"));
        EXPECT_EQ(result->textHash, hashOneAtATime(reinterpret_cast<const unsigned char*>("SELECT 1"), 8));
        EXPECT_TRUE(result->ranges.empty());
        EXPECT_EQ(parser->itemAt(result.get(), 0), nullptr);
    }
}

TEST_F(ParserService, RangesCoverEveryOffsetAndShareEqualSummaries) {
    std::string text = "SELECT a FROM emp WHERE b";
    std::unique_ptr<CMSQLParser> result(parse(2, text));
    std::int64_t covered = 0;
    for (const CMSQLParserRange& range : result->ranges) {
        EXPECT_EQ(range.start, covered);
        covered += range.length;
    }
    EXPECT_EQ(covered, static_cast<std::int64_t>(text.size()) + 1);
    auto before = parser->itemAt(result.get(), 7);
    auto inside = parser->itemAt(result.get(), static_cast<std::int64_t>(text.find("emp")));
    auto after = parser->itemAt(result.get(), static_cast<std::int64_t>(text.find("WHERE")));
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before, after);  // two separated parts, one summary
    EXPECT_NE(before, inside);
    EXPECT_TRUE(before->open);
    EXPECT_EQ(before->sources, (std::vector<std::array<std::string, 3>>{{"", "emp", ""}}));
    EXPECT_FALSE(inside->open);
    EXPECT_TRUE(inside->sources.empty());
    EXPECT_EQ(parser->itemAt(result.get(), -1), nullptr);
    EXPECT_EQ(parser->itemAt(result.get(), static_cast<std::int64_t>(text.size()) + 1), nullptr);
}

TEST_F(ParserService, AFailingParseWritesAnOwnerOnlyLogWithoutPasswords) {
    std::string text = "ALTER ROLE crash PASSWORD 'se''cret' VALID UNTIL 'x'; SELECT 1";
    std::unique_ptr<CMSQLParser> result(parse(2, text));
    EXPECT_TRUE(result->ranges.empty());
    std::filesystem::path log = logs / "ParserCrash.log";
    std::ifstream in(log);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "ALTER ROLE crash PASSWORD '****' VALID UNTIL 'x'; SELECT 1");
    struct stat info {};
    ASSERT_EQ(::stat(log.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (auto [raw, masked] : {std::pair<std::string, std::string>{"create user u encrypted password E'a\\'b' login",
                                                                  "create user u encrypted password E'****' login"},
                               {"SELECT passwords, password FROM t", "SELECT passwords, password FROM t"},
                               {"ALTER USER u PASSWORD 'open", "ALTER USER u PASSWORD '****"}}) {
        EXPECT_EQ(maskPasswords(raw.data(), raw.size()), masked);
    }
}

TEST_F(ParserService, AMultiMegabyteStatementFinishesItsCollectingPass) {
    std::string text = "SELECT ";
    while (text.size() < (1u << 20)) {
        text += "a1, ";
    }
    text += "b FROM emp";
    std::unique_ptr<CMSQLParser> result(parse(2, text));
    ASSERT_FALSE(result->ranges.empty());
    EXPECT_EQ(result->ranges.back().start + result->ranges.back().length, static_cast<std::int64_t>(text.size()) + 1);
}

TEST(ParserFacade, WordAtTheCursor) {
    TestParser parser([](TestTree&, NParser&) {});
    std::string text = "SELECT emp.name, x FROM emp.";
    parser.parse(text.c_str());
    bool afterDot = true;
    EXPECT_EQ(parser.wordAt(2, text.c_str(), afterDot), "");  // inside the first token
    EXPECT_FALSE(afterDot);
    EXPECT_EQ(parser.wordAt(static_cast<std::int64_t>(text.find("name")), text.c_str(), afterDot), "emp");
    EXPECT_TRUE(afterDot);
    EXPECT_EQ(parser.wordAt(static_cast<std::int64_t>(text.find(',')), text.c_str(), afterDot), "name");
    EXPECT_FALSE(afterDot);
    EXPECT_EQ(parser.wordAt(static_cast<std::int64_t>(text.size()), text.c_str(), afterDot), "emp");
    EXPECT_TRUE(afterDot);
    // Cached under the token's range: the same answer again.
    EXPECT_EQ(parser.wordAt(static_cast<std::int64_t>(text.find(',')), text.c_str(), afterDot), "name");
}

TEST(ParserFacade, CompletionVisibleObjectsAndBlocks) {
    TestParser parser([](TestTree& tree, NParser& p) {
        for (int k = 1; k <= 2; ++k) {
            auto* select = newCodeUnit<SelectStmt>(tree.node("SELECT", k), nullptr);
            select->start = tree.at("SELECT", k);
            select->end = tree.last("emp", k);
            select->addFromSource(tree.table(select, "emp"));
            p.addCodeUnit(select);
        }
        auto* block = newCodeUnit<CompoundStmt>(tree.node("BEGIN"), nullptr);
        block->start = tree.at("BEGIN");
        block->end = tree.last("END");
        block->addVariable(newCodeUnit<VariableInfo>(tree.node("v"), block, tree.word("v")));
        p.addCodeUnit(block);
    });
    std::string text = "SELECT 1 FROM emp; SELECT 2 FROM emp; BEGIN v END";
    parser.parse(text.c_str());
    EXPECT_EQ(describe(parser.visibleObjects()), (Strings{"emp:4:2", "v:16:2"}));
    EXPECT_EQ(describe(parser.candidatesAt(7)), (Strings{"emp:4:2"}));
    EXPECT_EQ(describe(parser.completionCandidates("", static_cast<std::int64_t>(text.find(" v")))), (Strings{"v:16:2"}));
    EXPECT_EQ(describe(parser.blockAt(static_cast<std::int64_t>(text.find("BEGIN")))), (Strings{"v:16:2"}));
    CompoundStmtIdent* outline = parser.outlineAt(static_cast<std::int64_t>(text.find("BEGIN")));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->kind, 32);
    EXPECT_EQ(parser.outlineAt(0), nullptr);
    parser.clearOutlines();
    EXPECT_EQ(parser.blockCounter(), 0);
}

TEST(ParserFacade, GrammarSupportFunctions) {
    struct Bits final : NTokenBitset {
        void add(int type) override { types.push_back(type); }
        std::vector<int> types;
    } bits;
    addTokensToBitset(&bits, 4, 17, 9, -1);
    addTokensToBitset(nullptr, 4, -1);
    EXPECT_EQ(bits.types, (std::vector<int>{4, 17, 9}));
    std::string word = "Select";
    EXPECT_TRUE(strcasecmpLT(NToken{word, word.data(), word.data() + 5}, "SELECT"));
    EXPECT_FALSE(strcasecmpLT(NToken{word, word.data(), word.data() + 5}, "SELECTS"));
    struct Reserved final : NParser {
        Reserved() : NParser(2) { m_reservedWords = {"from", "SELECT", "where"}; }
        bool parse(const char*) override { return true; }
        bool parse(const char*, std::int64_t) override { return true; }
    } parser;
    EXPECT_TRUE(is_reserved_word(&parser, "select"));
    EXPECT_FALSE(is_reserved_word(&parser, "table"));
    EXPECT_FALSE(is_reserved_word(nullptr, "select"));
}

TEST(ParserFacade, OnlySelectsAndBlocksAnswerCompletion) {
    TestParser parser([](TestTree& tree, NParser& p) {
        p.addCodeUnit(newCodeUnit<TableInfo>(tree.node("DROP"), nullptr));
    });
    parser.parse("DROP TABLE t");
    EXPECT_TRUE(parser.completionCandidates(nullptr, 5).empty());
}

class ParserCache : public ParserService {
protected:
    void update(const std::string& text) {
        service->update(&cache, text.data(), static_cast<std::int64_t>(text.size()));
    }
    std::unique_ptr<ICSSQLParserCache> service{appFactory.getSQLParserCacheFactory()->create()};
    CMSQLParserCache cache{2};
};

TEST_F(ParserCache, IdenticalStatementsShareOneParseAndOnlyChangedOnesAreParsedAgain) {
    g_parses = 0;
    update("SELECT a FROM t;SELECT b FROM u;SELECT a FROM t");
    ASSERT_EQ(cache.entries.size(), 3u);
    EXPECT_EQ(g_parses, 2);
    EXPECT_EQ(cache.entries[0].result, cache.entries[2].result);
    CMSQLParser* kept = cache.entries[0].result;
    update("SELECT a FROM t;SELECT c FROM v;SELECT a FROM t");
    EXPECT_EQ(g_parses, 3);
    EXPECT_EQ(cache.entries[0].result, kept);
    // A statement whose text differs but whose hash collides is never taken for it.
    cache.entries[1].result->textHash = hashOneAtATime(reinterpret_cast<const unsigned char*>("SELECT d FROM w"), 15);
    update("SELECT a FROM t;SELECT d FROM w");
    EXPECT_EQ(g_parses, 4);
    auto summary = service->itemAt(&cache, 2);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->sources, (std::vector<std::array<std::string, 3>>{{"", "t", ""}}));
    EXPECT_EQ(service->itemAt(&cache, 10000), nullptr);
}

TEST_F(ParserCache, ASummaryHandedOutOutlivesTheUpdatesThatDropIt) {
    update("SELECT a FROM t0");
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) {
            if (auto summary = service->itemAt(&cache, 3); summary != nullptr) {
                // Reads while updates replace and free the parse result it came from.
                for (int k = 0; k < 50; ++k) {
                    ASSERT_EQ(summary->sources.size(), 1u);
                    ASSERT_EQ(summary->sources[0][1].substr(0, 1), "t");
                }
            }
        }
    });
    for (int k = 1; k < 60; ++k) {
        update("SELECT a FROM t" + std::to_string(k));
    }
    done = true;
    reader.join();
}

}  // namespace
