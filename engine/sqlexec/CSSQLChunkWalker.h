// Walks a script statement by statement without splitting it whole: the text is split in chunks of a fixed size,
// and the last statement of every chunk but the final one is taken as unfinished and carried into the next chunk,
// so a statement (a long one, a dollar-quoted body, a character cut in two) is handed out only once it is complete.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class ICSSQLSplitter;

class CSSQLChunkWalker {
public:
    // Offset and length in bytes of one complete statement of the whole text; false stops the walk.
    using StatementVisitor = std::function<bool(std::int64_t offset, std::int64_t length)>;
    // Called after the statements of each chunk with their count; false stops the walk.
    using ChunkVisitor = std::function<bool(std::size_t statementsInChunk)>;

    // The splitter is borrowed. The delimiter text starts the splitter's record (SQL Server's "\nGO").
    CSSQLChunkWalker(ICSSQLSplitter* splitter, std::int32_t serverKind, const char* text, std::int64_t length,
                     std::int64_t chunkSize, std::string delimiterText = {});

    void walk(const StatementVisitor& visitStatement, const ChunkVisitor& afterChunk = {});

private:
    ICSSQLSplitter* m_splitter;
    std::int32_t m_serverKind;
    const char* m_text;
    std::int64_t m_length;
    std::int64_t m_chunkSize;
    std::string m_delimiterText;
};
