// Hand-built code-model trees for the parser tests: tree nodes over a statement text, a token list cut from it and
// a parser whose "grammar" is a function the test gives.
#pragma once

#include <cctype>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/sqlparse/CompoundStmt.h"
#include "engine/sqlparse/NParser.h"
#include "engine/sqlparse/SelectStmt.h"

namespace sqlparse_test {

class TestNode final : public NNode {
public:
    TestNode(std::string text, const char* start) : m_text(std::move(text)), m_start(start) {}
    const char* text() const override { return m_text.c_str(); }
    const char* startPosition() const override { return m_start; }
    void* userPointer() const override { return m_user; }
    void setUserPointer(void* unit) override { m_user = unit; }

private:
    std::string m_text;
    const char* m_start;
    void* m_user = nullptr;
};

// Nodes over one statement text; a word is found by its n-th occurrence.
class TestTree {
public:
    explicit TestTree(const char* text) : m_text(text) {}

    const char* at(const std::string& word, int occurrence = 1) const {
        const char* found = m_text;
        for (int k = 0; k < occurrence; ++k) {
            found = std::strstr(k == 0 ? m_text : found + 1, word.c_str());
            if (found == nullptr) {
                throw std::logic_error("no such word in the test text: " + word);
            }
        }
        return found;
    }
    const char* last(const std::string& word, int occurrence = 1) const {
        return at(word, occurrence) + word.size() - 1;
    }
    NNode* node(const std::string& word, int occurrence = 1) {
        m_nodes.push_back(std::make_unique<TestNode>(word, at(word, occurrence)));
        return m_nodes.back().get();
    }
    // A plain unit holding the node of a word.
    CodeUnit* word(const std::string& text, int occurrence = 1) { return newCodeUnit<CodeUnit>(node(text, occurrence)); }
    CodeUnitList* words(std::initializer_list<std::string> texts) {
        auto* list = new CodeUnitList();
        for (const std::string& text : texts) {
            list->push_back(word(text));
        }
        return list;
    }
    TableInfo* table(CodeUnit* parent, const std::string& name, const std::string& alias = {},
                     std::initializer_list<std::string> qualifiers = {}) {
        CodeUnitList* parts = qualifiers.size() > 0 ? words(qualifiers) : nullptr;
        return newCodeUnit<TableInfo>(node(name), parent, word(name), parts, alias.empty() ? nullptr : word(alias));
    }
    ColumnInfo* column(CodeUnit* parent, const std::string& name, int occurrence = 1,
                       std::initializer_list<std::string> qualifiers = {}) {
        CodeUnitList* parts = qualifiers.size() > 0 ? words(qualifiers) : nullptr;
        return newCodeUnit<ColumnInfo>(node(name, occurrence), parent, word(name, occurrence), parts, nullptr);
    }
    const char* text() const { return m_text; }

private:
    const char* m_text;
    std::deque<std::unique_ptr<TestNode>> m_nodes;
};

// Cuts a text into words and single punctuation characters; blanks are no tokens.
class TestTokens final : public NTokenList {
public:
    void cut(const char* text, std::int64_t length) {
        m_tokens.clear();
        std::int64_t i = 0;
        while (i < length) {
            if (std::isspace(static_cast<unsigned char>(text[i]))) {
                ++i;
                continue;
            }
            std::int64_t end = i + 1;
            if (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_') {
                while (end < length && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) {
                    ++end;
                }
            }
            m_tokens.push_back({std::string_view(text + i, static_cast<std::size_t>(end - i)), text + i, text + end - 1});
            i = end;
        }
    }
    std::size_t size() const override { return m_tokens.size(); }
    NToken at(std::size_t index) const override { return m_tokens[index]; }

private:
    std::vector<NToken> m_tokens;
};

// A parser whose grammar is a function: it gets the tree helper over the parser's buffer and the parser, and adds
// the top-level units.
class TestParser final : public NParser {
public:
    using Grammar = std::function<void(TestTree&, NParser&)>;

    explicit TestParser(Grammar grammar, int dialect = 2) : NParser(dialect), m_grammar(std::move(grammar)) {}

    const NTokenList* tokenStream() const override { return &m_tokens; }
    bool parse(const char* text) override { return parse(text, static_cast<std::int64_t>(std::strlen(text))); }
    bool parse(const char* text, std::int64_t length) override {
        reset();
        setTextBase(text);
        setTextLength(length);
        m_tokens.cut(text, length);
        m_tree = std::make_unique<TestTree>(text);
        m_grammar(*m_tree, *this);
        return true;
    }
    void reset() override {
        NParser::reset();
        // The nodes of the last parse go with its units.
    }

private:
    Grammar m_grammar;
    TestTokens m_tokens;
    std::unique_ptr<TestTree> m_tree;
};

// Names of the items, as "owner.name/alias:kind:context".
inline std::vector<std::string> describe(const std::vector<CompletionItem*>& items) {
    std::vector<std::string> out;
    for (const CompletionItem* item : items) {
        std::string text;
        if (item->owner) text += std::string(item->owner) + ".";
        text += item->name ? item->name : "";
        if (item->alias) text += std::string("/") + item->alias;
        text += ":" + std::to_string(item->kind) + ":" + std::to_string(item->context);
        out.push_back(text);
    }
    return out;
}

inline void freeItems(std::vector<CompletionItem*>& items) {
    for (CompletionItem* item : items) {
        freeCompletionItem(item);
    }
    items.clear();
}

}  // namespace sqlparse_test
