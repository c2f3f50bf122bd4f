// Streaming JSON writer: the exact bytes of compact and indented output, decimal cutting, open and close
// counting, refusals, and a failing disk reported at close.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/formats/COJson.h"
#include "engine/formats/ICSJsonService.h"
#include "engine/formats/ICSJsonWriter.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "tests/support/ErrorMessages.h"
#include "tests/support/TempDir.h"

namespace {

using corelline::test::messageOf;

class JsonWriterTest : public corelline::test::TempDirTest {
protected:
    std::unique_ptr<ICSJsonWriter> make(const std::string& path, bool overwrite, bool append, bool pretty) {
        return std::unique_ptr<ICSJsonWriter>(
            CSAppFactory::instance()->getJsonWriterFactory()->create(path, overwrite, append, pretty));
    }

    // Writes a small record through every kind of event and returns the file's bytes.
    std::string writeRecord(bool pretty) {
        const std::string path = tmp.file(pretty ? "pretty.json" : "compact.json");
        auto writer = make(path, false, false, pretty);
        EXPECT_EQ(writer->open(), 0u);
        EXPECT_EQ(writer->startObject(), 0u);
        EXPECT_EQ(writer->writeStringMember("s", "q\"b\\t\t/\x01"), 0u);
        EXPECT_EQ(writer->writeIntMember("i", -7), 0u);
        EXPECT_EQ(writer->writeUint64Member("u", 18446744073709551615ull), 0u);
        EXPECT_EQ(writer->writeKey("list"), 0u);
        EXPECT_EQ(writer->startArray(), 0u);
        EXPECT_EQ(writer->writeBool(true), 0u);
        EXPECT_EQ(writer->writeNull(), 0u);
        EXPECT_EQ(writer->writeDouble(324, 100.0), 0u);
        EXPECT_EQ(writer->endArray(), 0u);
        EXPECT_EQ(writer->writeKey("empty"), 0u);
        EXPECT_EQ(writer->startObject(), 0u);
        EXPECT_EQ(writer->endObject(), 0u);
        EXPECT_EQ(writer->endObject(), 0u);
        EXPECT_EQ(writer->close(), 0u);
        return corelline::test::TempDir::read(path);
    }
};

TEST_F(JsonWriterTest, CompactAndIndentedBytes) {
    EXPECT_EQ(writeRecord(false),
              "{\"s\":\"q\\\"b\\\\t\\t/\\u0001\",\"i\":-7,\"u\":18446744073709551615,\"list\":[true,null,100.0],"
              "\"empty\":{}}");
    EXPECT_EQ(writeRecord(true),
              "{\n"
              "  \"s\": \"q\\\"b\\\\t\\t/\\u0001\",\n"
              "  \"i\": -7,\n"
              "  \"u\": 18446744073709551615,\n"
              "  \"list\": [\n"
              "    true,\n"
              "    null,\n"
              "    100.0\n"
              "  ],\n"
              "  \"empty\": {}\n"
              "}");
}

TEST_F(JsonWriterTest, DecimalPlacesCutAndStayInForce) {
    const std::string path = tmp.file("d.json");
    COJson document("{\"e\":2.71828,\"a\":{\"a\":1},\"a\":[0.0001]}");
    ASSERT_TRUE(document.isValid());
    auto writer = make(path, true, false, false);
    ASSERT_EQ(writer->open(), 0u);
    ASSERT_EQ(writer->startArray(), 0u);
    EXPECT_EQ(writer->writeDouble(2, 3.14159), 0u);
    EXPECT_EQ(writer->writeValue(&document), 0u);
    EXPECT_EQ(writer->writeFloat(3, 0.5f), 0u);
    EXPECT_EQ(writer->writeDouble(3, 0.12345), 0u);
    EXPECT_EQ(writer->writeDouble(3, 0.0001), 0u);
    EXPECT_EQ(writer->writeDouble(3, 1e300), 0u);
    EXPECT_EQ(writer->writeElement(nullptr), 0u);
    ASSERT_EQ(writer->endArray(), 0u);
    ASSERT_EQ(writer->close(), 0u);
    // Cut, not rounded; duplicated member names are each written with their own value.
    EXPECT_EQ(corelline::test::TempDir::read(path),
              "[3.14,{\"e\":2.71,\"a\":{\"a\":1},\"a\":[0.0]},0.5,0.123,0.0,1e300,null]");
}

TEST_F(JsonWriterTest, ExistingFileNeedsOverwriteOrAppend) {
    const std::string path = tmp.write("x.json", "[1]");
    auto refused = make(path, false, false, false);
    EXPECT_EQ(messageOf(refused->open()), "JSON File already exist.");
    EXPECT_EQ(refused->close(), 0u);
    EXPECT_EQ(corelline::test::TempDir::read(path), "[1]");

    auto appending = make(path, false, true, false);
    ASSERT_EQ(appending->open(), 0u);
    ASSERT_EQ(appending->writeInt(2), 0u);
    ASSERT_EQ(appending->close(), 0u);
    EXPECT_EQ(corelline::test::TempDir::read(path), "[1]2");

    auto replacing = make(path, true, true, false);
    ASSERT_EQ(replacing->open(), 0u);
    ASSERT_EQ(replacing->writeString("r"), 0u);
    ASSERT_EQ(replacing->close(), 0u);
    EXPECT_EQ(corelline::test::TempDir::read(path), "\"r\"");

    auto unopenable = make(tmp.file("missing/dir/x.json"), true, false, false);
    EXPECT_EQ(messageOf(unopenable->open()), "Cannot open JSON file.");
    EXPECT_EQ(unopenable->close(), 0u);
}

TEST_F(JsonWriterTest, NestedOpenIsCountedAndReopenWorks) {
    const std::string path = tmp.file("n.json");
    auto writer = make(path, true, false, false);
    ASSERT_EQ(writer->open(), 0u);
    ASSERT_EQ(writer->open(), 0u);
    ASSERT_EQ(writer->startArray(), 0u);
    ASSERT_EQ(writer->close(), 0u);
    // Still open: the array can be finished.
    ASSERT_EQ(writer->writeInt(1), 0u);
    ASSERT_EQ(writer->endArray(), 0u);
    ASSERT_EQ(writer->close(), 0u);
    EXPECT_EQ(corelline::test::TempDir::read(path), "[1]");
    EXPECT_NE(writer->writeInt(2), 0u);  // closed
    ASSERT_EQ(writer->open(), 0u);
    ASSERT_EQ(writer->writeNull(), 0u);
    ASSERT_EQ(writer->close(), 0u);
    EXPECT_EQ(corelline::test::TempDir::read(path), "null");
}

TEST_F(JsonWriterTest, RefusedEventsWriteNothingHarmful) {
    const std::string path = tmp.file("r.json");
    auto writer = make(path, true, false, true);
    ASSERT_EQ(writer->open(), 0u);
    // End events without a matching start, keys outside objects, values without keys: refused.
    EXPECT_EQ(messageOf(writer->endObject()), "Fail to write a valid JSON.");
    EXPECT_EQ(messageOf(writer->writeKey("k")), "Fail to write a valid JSON.");
    ASSERT_EQ(writer->startObject(), 0u);
    EXPECT_EQ(messageOf(writer->writeInt(1)), "Fail to write a valid JSON.");
    EXPECT_EQ(messageOf(writer->endArray()), "Fail to write a valid JSON.");
    // A NaN has no JSON form: its separator is written, the number is not.
    EXPECT_EQ(writer->writeIntMember("a", 1), 0u);
    EXPECT_EQ(messageOf(writer->writeDoubleMember("b", 2, std::nan(""))), "Fail to write a valid JSON.");
    EXPECT_EQ(messageOf(writer->writeDouble(2, std::numeric_limits<double>::infinity())),
              "Fail to write a valid JSON.");
    ASSERT_EQ(writer->endObject(), 0u);
    // Only one root value per run.
    EXPECT_EQ(messageOf(writer->writeNull()), "Fail to write a valid JSON.");
    ASSERT_EQ(writer->close(), 0u);
    EXPECT_EQ(corelline::test::TempDir::read(path), "{\n  \"a\": 1,\n  \"b\": \n}");
}

TEST_F(JsonWriterTest, FailedDiskWriteIsReportedAtClose) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    auto writer = make("/dev/full", true, false, false);
    ASSERT_EQ(writer->open(), 0u);
    ASSERT_EQ(writer->startArray(), 0u);
    for (int i = 0; i < 1000; ++i) writer->writeString(std::string(100, 'x'));
    writer->endArray();
    EXPECT_EQ(messageOf(writer->close()), "Cannot write JSON file.");
}

TEST_F(JsonWriterTest, ServiceOpensAndClosesWriters) {
    std::unique_ptr<ICSJsonService> service(CSAppFactory::instance()->getJsonServiceFactory()->create());
    const std::string path = tmp.file("s.json");
    ICSJsonWriter* writer = nullptr;
    ASSERT_EQ(service->openWriter(path, false, false, true, &writer), 0u);
    ASSERT_NE(writer, nullptr);
    ASSERT_EQ(writer->startArray(), 0u);
    ASSERT_EQ(writer->endArray(), 0u);
    EXPECT_EQ(service->closeWriter(writer), 0u);
    EXPECT_EQ(corelline::test::TempDir::read(path), "[]");

    // A writer whose open failed is still handed out and closed by the service.
    writer = nullptr;
    EXPECT_EQ(messageOf(service->openWriter(path, false, false, false, &writer)), "JSON File already exist.");
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(service->closeWriter(writer), 0u);
}

}  // namespace
