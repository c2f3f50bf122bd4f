// Text services of the code editor, in plain C++: UTF-8 byte offsets against the editor's UTF-16
// positions line by line, the lexer that colours a line from the state the line before left, and the
// beautifier that re-spaces a script and upper-cases its keywords.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kit::code {

// Colour types: 1 comment, 2 number, 3 string, 4 keyword; 0 and 6 the common colour.
enum ColourType : int { CommonColour = 0, CommentColour = 1, NumberColour = 2, StringColour = 3, KeywordColour = 4, OperatorColour = 6 };
inline constexpr int ColourTypeCount = 7;

// Lexer languages: 0 plain SQL, 1 to 6 the SQL of the server kinds of those numbers, 7 scripts.
inline constexpr int LanguageCount = 8;
inline constexpr int PostgreSQLLanguage = 2;
inline constexpr int ScriptLanguage = 7;

// Replaces every byte sequence that is not UTF-8 by U+FFFD.
std::string sanitizeUTF8(std::string_view text);
// Whether the bytes are UTF-8 throughout.
bool isValidUTF8(std::string_view text);
// The length of the longest prefix that ends on a character boundary (a cut never splits a character).
std::size_t utf8BoundaryAtOrBefore(std::string_view text, std::size_t limit);

// Lines of a text (ended by "\r\n", "\n" or a lone "\r") with where each starts in UTF-8 bytes and in
// the editor's UTF-16 units (lines joined by one unit). Built once per text; each lookup reads one line.
class TextIndex {
public:
    void reset(std::string_view text);
    std::size_t utf8Length() const { return length_; }
    std::size_t lineCount() const { return lines_.size(); }
    // The editor position of a byte offset: inside a character it snaps to its start, inside a line end to
    // the end of the line, past the end to the end.
    std::size_t utf16OfUTF8(std::size_t byteOffset) const;
    // The byte offset of an editor position (past the end: the end).
    std::size_t utf8OfUTF16(std::size_t position) const;
    // The text the editor shows: the lines joined by "\n".
    std::string displayText() const;
    std::string_view line(std::size_t index) const;

private:
    struct Line {
        std::size_t byteStart, byteEnd, nextByte;  // the line's bytes, and where the next line starts
        std::size_t utf16Start, utf16Length;
    };
    std::string text_;
    std::vector<Line> lines_;
    std::size_t length_ = 0;
};

// One coloured run of a line, in bytes of the line.
struct Span {
    std::size_t start = 0, length = 0;
    int type = CommonColour;
    friend bool operator==(const Span&, const Span&) = default;
};

// The state a line leaves for the next one: inside a block comment, a string, a quoted identifier or a
// dollar-quoted body (with its tag), as one integer for the editor's block state.
class Lexer {
public:
    explicit Lexer(int language = 0) : language_(language) {}
    int language() const { return language_; }
    // Colours one line; `state` is the state the line before left (-1 or 0 at the start) and becomes
    // the state this line leaves.
    std::vector<Span> colourLine(std::string_view line, int& state);

private:
    int tagId(const std::string& tag);
    int language_;
    std::vector<std::string> tags_;
};

// A token of a script: the beautifier keeps every token's text and changes only the space between
// tokens and the case of keywords.
struct Token {
    enum Kind { Space, Newline, Word, Keyword, Number, String, QuotedIdentifier, LineComment, BlockComment, DollarBody, Operator, Open, Close, Comma, Semicolon, Dot };
    Kind kind;
    std::string text;
};
std::vector<Token> tokenize(std::string_view text, int language);
bool isKeyword(std::string_view word, int language);

// Keywords upper-cased, a line per main clause, indentation by nesting, one space elsewhere; applying it
// twice gives what applying it once gave.
std::string beautify(std::string_view text, int language);

}  // namespace kit::code
