// File streams: every byte-order mark hidden from size, positions, whole reads and chunks; line and
// terminator reads; writing; and the error reports.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSFileStream.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

std::string bytesOf(const COBuffer* buffer) {
    if (buffer == nullptr || buffer->data() == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(buffer->data()), buffer->length());
}

std::string takeCode(std::uint32_t number, std::string* message = nullptr) {
    std::string code, text;
    CSAppFactory::instance()->getErrorCenterFactory()->getShared()->takeError(static_cast<std::int32_t>(number), code,
                                                                              text);
    if (message != nullptr) *message = text;
    return code;
}

class FileStreamTest : public TempDirTest {
protected:
    std::unique_ptr<ICSFileStream> newStream() {
        return std::unique_ptr<ICSFileStream>(CSAppFactory::instance()->getFileStreamFactory()->create());
    }
};

struct MarkCase {
    const char* name;
    std::string mark;
    int length;  // how much of `mark` is the mark; the rest is text
};

class ByteOrderMarkTest : public FileStreamTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ByteOrderMarkTest, MarkIsHiddenFromSizePositionsAndReads) {
    const MarkCase& c = GetParam();
    const std::string text = c.mark.substr(static_cast<size_t>(c.length)) + std::string("line1\nli\0e2\n", 12);
    const std::string path = tmp.write("marked.txt", c.mark.substr(0, static_cast<size_t>(c.length)) + text);

    auto stream = newStream();
    ASSERT_EQ(stream->open(path, ICSFileStream::kOpenRead, true), 0u);
    EXPECT_EQ(stream->tellRead(), 0);
    EXPECT_EQ(stream->size(), static_cast<std::int64_t>(text.size()));
    std::string all;
    ASSERT_EQ(stream->readAll(all), 0u);
    EXPECT_EQ(all, text);  // every byte after the mark, zero bytes included
    EXPECT_TRUE(stream->eof());

    ASSERT_EQ(stream->seekRead(0), 0u);
    COBuffer* chunk = nullptr;
    ASSERT_EQ(stream->readChunk(chunk, 4), 0u);
    std::unique_ptr<COBuffer> owned(chunk);
    EXPECT_EQ(bytesOf(chunk), text.substr(0, 4));
    EXPECT_EQ(stream->tellRead(), 4);

    ASSERT_EQ(stream->seekRead(0), 0u);
    std::string line;
    ASSERT_EQ(stream->readLine(line), 0u);
    EXPECT_EQ(line, text.substr(0, text.find('\n')));

    // Without detection the mark's bytes are data.
    stream->close();
    ASSERT_EQ(stream->openDetectingMark(path, ICSFileStream::kOpenRead, true, false), 0u);
    EXPECT_EQ(stream->size(), static_cast<std::int64_t>(c.length + text.size()));
    stream->readAll(all);
    EXPECT_EQ(all.size(), c.length + text.size());

    // A closed stream detects again on its next open.
    stream->close();
    ASSERT_EQ(stream->open(path, ICSFileStream::kOpenRead, true), 0u);
    EXPECT_EQ(stream->size(), static_cast<std::int64_t>(text.size()));
}

INSTANTIATE_TEST_SUITE_P(
    EveryMark, ByteOrderMarkTest,
    ::testing::Values(MarkCase{"None", "", 0}, MarkCase{"UTF8", "\xEF\xBB\xBF", 3}, MarkCase{"UTF16BE", "\xFE\xFF", 2},
                      MarkCase{"UTF16LE", "\xFF\xFE", 2},
                      MarkCase{"UTF16LEBeforeZeros", std::string("\xFF\xFE\0\0", 4), 2},  // not UTF-32 LE
                      MarkCase{"UTF32BE", std::string("\0\0\xFE\xFF", 4), 4}, MarkCase{"UTF7Plus", "+/v+", 4},
                      MarkCase{"UTF7Slash", "+/v/", 4}, MarkCase{"UTF7Nine", "+/v9", 4},
                      MarkCase{"UTF7EightDash", "+/v8-", 5}, MarkCase{"UTF7EightOther", "+/v8x", 4},
                      MarkCase{"UTF1", "\xF7\x64\x4C", 3}, MarkCase{"UTFEBCDIC", "\xDD\x73\x66\x73", 4},
                      MarkCase{"SCSU", "\x0E\xFE\xFF", 3}, MarkCase{"BOCU1", "\xFB\xEE\x28", 3},
                      MarkCase{"GB18030", "\x84\x31\x95\x33", 4}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST_F(FileStreamTest, ShortFilesOpenAndOnlyWholeMarksCount) {
    auto stream = newStream();
    for (const std::string& content :
         {std::string(), std::string("a"), std::string("\xEF\xBB"), std::string("\xEF\xBB\xBF")}) {
        std::string path = tmp.write("short", content);
        ASSERT_EQ(stream->open(path, ICSFileStream::kOpenRead, true), 0u) << content.size();
        std::string all;
        EXPECT_EQ(stream->readAll(all), 0u);
        EXPECT_EQ(all, content == "\xEF\xBB\xBF" ? "" : content);
        stream->close();
    }
}

TEST_F(FileStreamTest, LinesKeepCarriageReturnsAndEndWithAnError) {
    std::string path = tmp.write("lines.txt", "one\r\ntwo\r\nlast");
    auto stream = newStream();
    ASSERT_EQ(stream->open(path, ICSFileStream::kOpenRead, false), 0u);
    std::string line;
    ASSERT_EQ(stream->readLine(line), 0u);
    EXPECT_EQ(line, "one\r");
    ASSERT_EQ(stream->readLine(line), 0u);
    EXPECT_EQ(line, "two\r");
    ASSERT_EQ(stream->readLine(line), 0u);  // no final line break: still a line
    EXPECT_EQ(line, "last");
    std::uint32_t error = stream->readLine(line);
    ASSERT_NE(error, 0u);
    std::string message;
    EXPECT_EQ(takeCode(error, &message), "9002");
    EXPECT_EQ(message, "Cannot extract string.");
}

TEST_F(FileStreamTest, ReadUntilFindsTerminatorsAfterFalseStarts) {
    struct Case {
        std::string input, terminator, before, rest;
    };
    const Case cases[] = {
        {"xxENxEND tail", "END", "xxENx", " tail"},
        {"aaab!", "aab", "a", "!"},  // the terminator overlaps a false start
        {"ababac.", "abac", "ab", "."},
        {"no end here", "END", "no end here", ""},
        {"partial EN", "END", "partial EN", ""},  // a partial match at the end is text
    };
    for (const auto& c : cases) {
        std::string path = tmp.write("until.txt", c.input);
        auto stream = newStream();
        ASSERT_EQ(stream->open(path, ICSFileStream::kOpenRead, true), 0u);
        std::stringbuf before;
        EXPECT_EQ(stream->readUntil(before, c.terminator), 0u) << c.input;
        EXPECT_EQ(before.str(), c.before) << c.input;
        std::string rest;
        stream->seekRead(stream->tellRead() < 0 ? static_cast<std::int64_t>(c.input.size()) : stream->tellRead());
        if (!c.rest.empty()) {
            COBuffer* chunk = nullptr;
            stream->readChunk(chunk, 100);
            std::unique_ptr<COBuffer> owned(chunk);
            EXPECT_EQ(bytesOf(chunk), c.rest) << c.input;
        }
    }
}

TEST_F(FileStreamTest, ChunksWalkTheFileAndSetTheEndFlag) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += static_cast<char>(i);
    std::string path = tmp.write("chunks.bin", "\xEF\xBB\xBF" + text);
    auto stream = newStream();
    ASSERT_EQ(stream->open(path, ICSFileStream::kOpenRead, true), 0u);
    std::string collected;
    while (!stream->eof()) {
        COBuffer* chunk = nullptr;
        ASSERT_EQ(stream->readChunk(chunk, 7), 0u);
        std::unique_ptr<COBuffer> owned(chunk);
        collected += bytesOf(chunk);
        ASSERT_LE(collected.size(), text.size());
    }
    EXPECT_EQ(collected, text);

    // The first chunk goes on from where the caller has read to, not from the start of the text again.
    std::string lines = tmp.write("lines.txt",
                                  "\xEF\xBB\xBF"
                                  "first\nsecond\n");
    auto reader = newStream();
    ASSERT_EQ(reader->open(lines, ICSFileStream::kOpenRead, true), 0u);
    std::string line;
    ASSERT_EQ(reader->readLine(line), 0u);
    COBuffer* rest = nullptr;
    ASSERT_EQ(reader->readChunk(rest, 100), 0u);
    std::unique_ptr<COBuffer> owned(rest);
    EXPECT_EQ(bytesOf(rest), "second\n");
    EXPECT_TRUE(reader->eof());
}

TEST_F(FileStreamTest, WritingAppendingAndReadingBack) {
    std::string path = tmp.file("out.txt");
    auto stream = newStream();
    ASSERT_EQ(stream->open(path, ICSFileStream::kOpenWrite, true), 0u);
    EXPECT_EQ(stream->size(), -1);
    ASSERT_EQ(stream->write("hello", 5), 0u);
    ASSERT_EQ(stream->put('\n'), 0u);
    EXPECT_EQ(stream->tellWrite(), 6);
    stream->close();

    ASSERT_EQ(stream->open(path, ICSFileStream::kOpenAppend, true), 0u);
    ASSERT_EQ(stream->write("more", 4), 0u);
    stream->close();
    EXPECT_EQ(TempDir::read(path), "hello\nmore");

    ASSERT_EQ(stream->open(path, ICSFileStream::kOpenRead, true), 0u);
    char c = 0;
    ASSERT_EQ(stream->peek(c), 0u);
    EXPECT_EQ(c, 'h');
    ASSERT_EQ(stream->get(c), 0u);
    EXPECT_EQ(c, 'h');
    std::stringbuf rest;
    ASSERT_EQ(stream->getInto(rest), 0u);
    EXPECT_EQ(rest.str(), "ello");
    char bytes[16];
    std::int64_t got = 0;
    ASSERT_EQ(stream->seekRead(6), 0u);
    EXPECT_EQ(stream->readSome(bytes, sizeof bytes, &got), 0u);  // the end is not an error
    EXPECT_EQ(std::string(bytes, static_cast<size_t>(got)), "more");
    std::uint32_t error = stream->read(bytes, 1);
    ASSERT_NE(error, 0u);
    EXPECT_EQ(takeCode(error), "9004");
}

TEST_F(FileStreamTest, OpenFailuresAreReported) {
    auto stream = newStream();
    std::string missing = tmp.file("missing.txt");
    std::uint32_t error = stream->open(missing, ICSFileStream::kOpenRead, true);
    ASSERT_NE(error, 0u);
    std::string message;
    EXPECT_EQ(takeCode(error, &message), "9001");
    EXPECT_EQ(message, "Cannot open file.\n" + missing);
    EXPECT_FALSE(stream->isOpen());
    EXPECT_EQ(stream->path(), missing);

    CSFileStream_MAC orphan(nullptr);  // no error centre: still a failure
    EXPECT_EQ(orphan.open(missing, ICSFileStream::kOpenRead, true), kErrorNotRecorded);
    ASSERT_EQ(orphan.open(tmp.write("one.txt", "one"), ICSFileStream::kOpenRead, true), 0u);
    std::string line;
    EXPECT_EQ(orphan.readLine(line), 0u);
    EXPECT_EQ(orphan.readLine(line), kErrorNotRecorded);
}

}  // namespace
}  // namespace corelline::test
