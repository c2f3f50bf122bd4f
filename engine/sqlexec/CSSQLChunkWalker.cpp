// The chunked statement walk.
#include "engine/sqlexec/CSSQLChunkWalker.h"

#include <algorithm>
#include <utility>

#include "engine/model/CMSQLSplitterResult.h"
#include "engine/sqlparse/CSSQLSplitter.h"

CSSQLChunkWalker::CSSQLChunkWalker(ICSSQLSplitter* splitter, std::int32_t serverKind, const char* text,
                                   std::int64_t length, std::int64_t chunkSize, std::string delimiterText)
    : m_splitter(splitter),
      m_serverKind(serverKind),
      m_text(text),
      m_length(length),
      m_chunkSize(std::max<std::int64_t>(chunkSize, 1)),
      m_delimiterText(std::move(delimiterText)) {}

void CSSQLChunkWalker::walk(const StatementVisitor& visitStatement, const ChunkVisitor& afterChunk) {
    if (m_splitter == nullptr || m_text == nullptr || m_length <= 0) return;
    CMSQLSplitterResult result;
    result.delimiterText = m_delimiterText;
    // The delimiter in force where the carried statement begins (MySQL's DELIMITER lines).
    std::string delimiter;
    std::int64_t consumed = 0;
    std::int64_t carried = 0;
    while (consumed < m_length) {
        const std::int64_t chunkStart = consumed - carried;
        const std::int64_t take = std::min(m_chunkSize, m_length - consumed);
        const std::int64_t chunkLength = take + carried;
        consumed += take;
        m_splitter->splitWithDelimiter(m_serverKind, m_text + chunkStart, chunkLength, delimiter, &result);
        std::vector<std::pair<std::uint64_t, std::uint64_t>> statements = *result.ranges;
        carried = 0;
        if (consumed < m_length) {
            if (statements.empty()) {
                carried = chunkLength;
                continue;
            }
            const auto lastStart = static_cast<std::int64_t>(statements.back().first);
            statements.pop_back();
            carried = chunkLength - lastStart;
            if ((m_serverKind == 1 || m_serverKind == 6) && lastStart > 1) {
                CMSQLSplitterResult scratch;
                scratch.delimiterText = delimiter;
                m_splitter->splitWithDelimiter(m_serverKind, m_text + chunkStart, lastStart, delimiter, &scratch);
                delimiter = scratch.delimiterText;
                result.delimiterText = delimiter;
            }
        }
        for (const auto& [offset, length] : statements) {
            if (!visitStatement(chunkStart + static_cast<std::int64_t>(offset), static_cast<std::int64_t>(length)))
                return;
        }
        if (afterChunk && !afterChunk(statements.size())) return;
    }
}
