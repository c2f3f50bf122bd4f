// The code editor without a window: UTF-8 byte offsets against editor positions, loading files (limits,
// character boundaries, invalid UTF-8, FIFOs and folders, late results), the beautifier's promises and
// the lexer's state from line to line.
#include "ui/kit/CodeEditorView.h"
#include "ui/kit/Queues.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>

namespace kit {
namespace {

// ---- Byte offsets ----

struct OffsetCase {
    const char* name;
    std::string text;
    std::size_t byte;
    std::size_t utf16;      // the editor position it maps to
    std::size_t snappedTo;  // the byte offset that position maps back to
    friend void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }
};

class ByteOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ByteOffsets, MapToEditorPositionsAndBack) {
    const auto& c = GetParam();
    code::TextIndex index;
    index.reset(c.text);
    EXPECT_EQ(index.utf16OfUTF8(c.byte), c.utf16);
    EXPECT_EQ(index.utf8OfUTF16(c.utf16), c.snappedTo);
}

// "é" is 2 bytes and 1 unit, "€" 3 bytes and 1 unit, "😀" 4 bytes and 2 units; a line end is 1 unit.
INSTANTIATE_TEST_SUITE_P(
    Table, ByteOffsets,
    ::testing::Values(OffsetCase{"ascii", "select 1", 7, 7, 7}, OffsetCase{"after a 2-byte character", "é1", 2, 1, 2},
                      OffsetCase{"inside a 2-byte character", "é1", 1, 0, 0},
                      OffsetCase{"after a 3-byte character", "a€b", 4, 2, 4}, OffsetCase{"inside a 3-byte character", "a€b", 3, 1, 1},
                      OffsetCase{"after a 4-byte character", "😀x", 4, 2, 4}, OffsetCase{"inside a 4-byte character", "😀x", 2, 0, 0},
                      OffsetCase{"all three", "é€😀", 9, 4, 9}, OffsetCase{"second line after LF", "ab\ncd", 4, 4, 4},
                      OffsetCase{"second line after CRLF", "ab\r\ncd", 5, 4, 5}, OffsetCase{"inside CRLF", "ab\r\ncd", 3, 2, 2},
                      OffsetCase{"after a lone CR", "ab\rcd", 4, 4, 4}, OffsetCase{"mixed line ends", "a\r\nb\nc\rd", 7, 6, 7},
                      OffsetCase{"past the end", "abc", 99, 3, 3}, OffsetCase{"empty", "", 5, 0, 0},
                      OffsetCase{"stray byte counts as one", std::string("a\xFF" "b"), 2, 2, 2}));

TEST(CodeEditorText, LengthSelectionAndCaretAtTheEndAreInBytes) {
    auto v = make<CodeEditorView>(Rect(0, 0, 200, 100));
    v->setText("é€😀");
    EXPECT_EQ(v->cStringLength(), 9u);
    v->setSelectedCStringRange({9, 0});
    EXPECT_EQ(v->selectedCStringRange(), (ByteRange{9, 0}));
    v->setSelectedCStringRange({3, 4});  // from inside "€" to inside "😀"
    EXPECT_EQ(v->selectedCStringRange(), (ByteRange{2, 3}));
    v->setSelectedCStringRange({4, 1000});
    EXPECT_EQ(v->selectedCStringRange(), (ByteRange{2, 7}));
    v->setText(std::string("a\xC3(b"));  // invalid UTF-8 shows as a replacement character
    EXPECT_TRUE(code::isValidUTF8(v->text()));
    EXPECT_EQ(v->text(), "a\xEF\xBF\xBD(b");
}

// ---- Loading files ----

class LoadFile : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kit-editor-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string write(const std::string& name, const std::string& bytes) {
        auto p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    static bool drainUntil(const std::function<bool()>& pred) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            MainQueue::drain();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

TEST_F(LoadFile, ReadsAtMostTheLimitCutAtACharacterBoundary) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t limit;
        std::string shown;
        bool ok;
    };
    for (const Case& c : {Case{"whole", "select 1;", 100, "select 1;", true}, Case{"cut", "select 1;", 6, "select", true},
                          Case{"cut inside €", "ab€", 4, "ab", true}, Case{"cut after €", "ab€c", 5, "ab€", true},
                          Case{"cut inside 😀", "😀😀", 7, "😀", true}, Case{"invalid UTF-8", std::string("ok\xFF\xFE"), 100, "", false},
                          Case{"empty", "", 10, "", true}}) {
        SCOPED_TRACE(c.name);
        auto v = make<CodeEditorView>(Rect(0, 0, 200, 100));
        v->setText("old");
        std::optional<bool> result;
        v->loadFile(write("f.sql", c.bytes), true, c.limit, [&](bool ok) { result = ok; });
        ASSERT_TRUE(drainUntil([&] { return result.has_value(); }));
        EXPECT_EQ(v->text(), c.shown);
        EXPECT_EQ(*result, c.ok);
    }
}

TEST_F(LoadFile, AFifoAFolderOrAMissingFileShowNothingAndNeverBlock) {
    auto fifo = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, dir.string(), (dir / "missing").string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        auto v = make<CodeEditorView>(Rect(0, 0, 200, 100));
        v->setText("old");
        std::optional<bool> result;
        v->loadFile(path, false, 1 << 20, [&](bool ok) { result = ok; });  // synchronous: would hang on a FIFO
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(*result);
        EXPECT_EQ(v->text(), "");
    }
}

TEST_F(LoadFile, ALateResultIsDroppedAfterSetTextALaterLoadOrTheViewGoing) {
    auto first = write("a.sql", "first"), second = write("b.sql", "second");
    auto v = make<CodeEditorView>(Rect(0, 0, 200, 100));
    int calls = 0;
    v->loadFile(first, true, 100, [&](bool) { ++calls; });
    v->setText("typed");
    v->loadFile(first, true, 100, [&](bool) { ++calls; });
    v->loadFile(second, true, 100, [&](bool) { ++calls; });
    ASSERT_TRUE(drainUntil([&] { return v->text() == "second"; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MainQueue::drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(v->text(), "second");

    bool ran = false;
    {
        auto gone = make<CodeEditorView>(Rect(0, 0, 200, 100));
        gone->loadFile(first, true, 100, [&](bool) { ran = true; });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    MainQueue::drain();
    EXPECT_FALSE(ran);
}

// ---- Beautify ----

const char* const Script =
    "-- orders of a customer\n"
    "select o.id,sum(l.qty*l.price)as total,E'it''s\\n  two  spaces' from orders o\n"
    "left   join lines l on l.order_id=o.id where o.note<>'  keep   this  ' and \"Mixed  Name\".x=1\n"
    "group by o.id order by total desc;\n"
    "/* a  block\n   comment */ create function f() returns int as $body$\n"
    "begin   return   1;  -- inside\nend$body$ language plpgsql;\n"
    "select $$ raw   text $$, x::int from t where a in(1,2,3);";

std::vector<std::string> untouchable(std::string_view text) {
    std::vector<std::string> out;
    for (auto& t : code::tokenize(text, code::PostgreSQLLanguage))
        if (t.kind == code::Token::String || t.kind == code::Token::QuotedIdentifier || t.kind == code::Token::LineComment ||
            t.kind == code::Token::BlockComment || t.kind == code::Token::DollarBody)
            out.push_back(t.text);
    return out;
}

TEST(CodeEditorBeautify, TwiceEqualsOnceAndLiteralsCommentsAndBodiesStay) {
    std::string once = code::beautify(Script, code::PostgreSQLLanguage);
    EXPECT_EQ(code::beautify(once, code::PostgreSQLLanguage), once);
    EXPECT_EQ(untouchable(once), untouchable(Script));
    EXPECT_EQ(untouchable(Script).size(), 7u);
    EXPECT_NE(once.find("\nFROM orders o\nLEFT JOIN lines l ON"), std::string::npos) << once;
    EXPECT_NE(once.find("sum(l.qty * l.price) AS total"), std::string::npos) << once;
    EXPECT_NE(once.find("x::INT"), std::string::npos) << once;
    EXPECT_NE(once.find("IN (1, 2, 3);"), std::string::npos) << once;
    // Only white space and keyword case changed.
    auto squeeze = [](std::string s) {
        std::erase_if(s, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
        for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    EXPECT_EQ(squeeze(once), squeeze(Script));
}

TEST(CodeEditorBeautify, OnlyAnEditableViewIsBeautifiedAndUnclosedTextSurvives) {
    auto v = make<CodeEditorView>(Rect(0, 0, 200, 100));
    v->setLanguage(code::PostgreSQLLanguage);
    v->setText("select  1 from t where s = 'never closed   ");
    v->setEditable(false);
    v->beautify();
    EXPECT_EQ(v->text(), "select  1 from t where s = 'never closed   ");
    v->setEditable(true);
    v->beautify();
    EXPECT_EQ(v->text(), "SELECT 1\nFROM t\nWHERE s = 'never closed   \n");
}

// ---- Lexer ----

TEST(CodeEditorLexer, StateCarriesCommentsStringsAndDollarBodiesAcrossLines) {
    code::Lexer lexer(code::PostgreSQLLanguage);
    std::vector<std::pair<std::string, std::vector<code::Span>>> lines = {
        {"select 1 /* open", {{0, 6, code::KeywordColour}, {7, 1, code::NumberColour}, {9, 7, code::CommentColour}}},
        {"still */ 'a", {{0, 8, code::CommentColour}, {9, 2, code::StringColour}}},
        {"b' as $f$ body", {{0, 2, code::StringColour}, {3, 2, code::KeywordColour}, {6, 8, code::StringColour}}},
        {"'not a string' $f$;", {{0, 18, code::StringColour}, {18, 1, code::CommonColour}}},
    };
    int state = -1;
    for (auto& [line, expected] : lines) {
        SCOPED_TRACE(line);
        auto spans = lexer.colourLine(line, state);
        std::erase_if(spans, [](const code::Span& s) { return s.type == code::OperatorColour; });
        std::erase_if(expected, [](const code::Span& s) { return s.type == code::CommonColour; });
        EXPECT_EQ(spans, expected);
    }
    EXPECT_EQ(state, 0);
}

}  // namespace
}  // namespace kit
