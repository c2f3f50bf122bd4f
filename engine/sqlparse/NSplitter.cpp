// The statement splitter frame and the dialect maker.
#include "engine/sqlparse/NSplitter.h"

#include <algorithm>
#include <limits>

#include "engine/sqlparse/NSplitterMSSQL.h"
#include "engine/sqlparse/NSplitterMongoDB.h"
#include "engine/sqlparse/NSplitterMySQL.h"
#include "engine/sqlparse/NSplitterOracle.h"
#include "engine/sqlparse/NSplitterPostgreSQL.h"
#include "engine/sqlparse/NSplitterSQLite.h"

NSplitter::~NSplitter() = default;

void NSplitter::setDelimiter(const char*, std::int64_t) {}

const char* NSplitter::currentDelimiter() const { return nullptr; }

void NSplitter::setGoOnly(bool) {}

void NSplitter::splitAll(const char* text, std::int64_t len) {
    m_statements.clear();
    split(text, len, 0);
}

void NSplitter::resplitFrom(const char* text, std::int64_t len, std::int64_t offset) {
    StatementRange* from = findStatement(offset);
    if (from == nullptr || from->start == 0) {
        splitAll(text, len);
        return;
    }
    std::int64_t start = from->start;
    auto first = std::find_if(m_statements.begin(), m_statements.end(),
                              [from](const std::unique_ptr<StatementRange>& r) { return r.get() == from; });
    m_statements.erase(first, m_statements.end());
    split(text, len, start);
}

StatementRange* NSplitter::findStatement(std::int64_t offset) {
    if (m_statements.empty()) {
        return nullptr;
    }
    // Statement starts grow strictly along the list (each begins after the previous one's delimiter), so the
    // owner is the last statement whose start is at or below the offset.
    auto key = static_cast<std::uint64_t>(offset);
    auto after = std::upper_bound(m_statements.begin(), m_statements.end(), key,
                                  [](std::uint64_t value, const std::unique_ptr<StatementRange>& r) {
                                      return value < static_cast<std::uint64_t>(r->start);
                                  });
    if (after == m_statements.begin()) {
        return nullptr;
    }
    return std::prev(after)->get();
}

bool NSplitter::beginSplit(const char* text, std::int64_t len, std::int64_t start) {
    m_lexingBase = 0;
    if (text == nullptr || start < 0 || len < start) {
        return false;
    }
    // The lexer takes an unsigned 32-bit length: a longer part is refused rather than cut short by wrapping.
    if (static_cast<std::uint64_t>(len - start) > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    m_lexingBase = start;
    return true;
}

void NSplitter::addRange(std::int64_t start, std::int64_t end) {
    m_statements.push_back(std::make_unique<StatementRange>(StatementRange{start, end}));
}

void NSplitter::finishSplit(std::int64_t runningStart, std::int64_t len) {
    if (runningStart != len) {
        addRange(runningStart, len - 1);
    }
}

NSplitter* createSplitter(int dialect) {
    switch (dialect) {
        case 1:
            return new NSplitterMySQL();
        case 2:
            return new NSplitterPostgreSQL();
        case 3:
            return new NSplitterOracle();
        case 4:
            return new NSplitterSQLite();
        case 5:
            return new NSplitterMSSQL();
        case 6:
            return new NSplitterMongoDB();
        default:
            return nullptr;
    }
}
