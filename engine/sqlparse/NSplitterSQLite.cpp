// The SQLite cutter: a hand-written lexer that passes every identifier to the splitter's trigger-body machine.
#include "engine/sqlparse/NSplitterSQLite.h"

#include "engine/sqlparse/CutterLexing.h"

using namespace cutter;

void NSplitterSQLite::onWord(const char* word, std::int64_t length) {
    if (!m_triggerBody) {
        if (m_wordState == 0 && equalsNoCase(word, length, "CREATE")) {
            m_wordState = 1;
        } else if (m_wordState == 1 && equalsNoCase(word, length, "TRIGGER")) {
            m_wordState = 2;
        } else if (m_wordState == 2 && equalsNoCase(word, length, "BEGIN")) {
            m_wordState = 0;
            m_triggerBody = true;
        }
        return;
    }
    if (m_dml) {
        // An END inside a statement of the body (CASE ... END) does not close the body.
        return;
    }
    for (const char* dml : {"DELETE", "INSERT", "SELECT", "UPDATE"}) {
        if (equalsNoCase(word, length, dml)) {
            m_dml = true;
            return;
        }
    }
    if (equalsNoCase(word, length, "END")) {
        m_wordState = 0;
        m_triggerBody = false;
    }
}

void NSplitterSQLite::split(const char* text, std::int64_t len, std::int64_t start) {
    if (!beginSplit(text, len, start)) {
        return;
    }
    auto reset = [this] {
        m_wordState = 0;
        m_triggerBody = false;
        m_dml = false;
    };
    reset();
    Pos running = start;
    Pos i = start;
    while (i < len) {
        unsigned char c = at(text, i);
        if (isWordChar(c)) {
            Pos end = i;
            while (end < len && isWordChar(at(text, end))) {
                ++end;
            }
            onWord(text + i, end - i);
            i = end;
        } else if (c == ';') {
            if (isInDmlStatement()) {
                setInDmlStatement(false);
            }
            if (!isInTriggerBody()) {
                addRange(running, i - 1);
                running = i + 1;
                reset();
            }
            ++i;
        } else if (isBlank(c)) {
            while (i < len && isBlank(at(text, i))) {
                ++i;
            }
        } else if ((c == '"' || c == '`' || c == '\'') && i + 1 < len) {
            i = skipQuoted(text, len, i, static_cast<char>(c), false);
        } else if (c == '[' && i + 1 < len) {
            // A bracketed identifier runs to the first "]".
            const void* close = std::memchr(text + i + 1, ']', static_cast<std::size_t>(len - i - 1));
            i = close != nullptr ? static_cast<const char*>(close) - text + 1 : len;
        } else if (Pos end = skipSqlComment(text, len, i); end != 0) {
            i = end;
        } else {
            ++i;
        }
    }
    finishSplit(running, len);
}
