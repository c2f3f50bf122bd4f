// BSON lookup and rendering: relaxed extended JSON and the shell notation of documents and single values.
#include <bson/bson.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/formats/COBsonInternal.h"
#include "engine/runtime/STDateTime.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "tests/support/ErrorMessages.h"

namespace {

// Owns a libbson document made for a test.
class BsonPtr {
public:
    explicit BsonPtr(bson_t* b) : b_(b) {}
    BsonPtr(BsonPtr&& other) noexcept : b_(other.b_) { other.b_ = nullptr; }
    BsonPtr(const BsonPtr&) = delete;
    BsonPtr& operator=(const BsonPtr&) = delete;
    ~BsonPtr() {
        if (b_) {
            bson_destroy(b_);
        }
    }
    bson_t* get() const { return b_; }

private:
    bson_t* b_;
};

BsonPtr fromJson(const std::string& json) {
    bson_error_t error;
    bson_t* b =
        bson_new_from_json(reinterpret_cast<const uint8_t*>(json.data()), static_cast<ssize_t>(json.size()), &error);
    EXPECT_NE(b, nullptr) << error.message;
    return BsonPtr(b);
}

struct Block {
    COBsonIteratorBlock* block = COBsonInternal::newIteratorBlock();
    ~Block() { COBsonInternal::freeIteratorBlock(block); }
};

COBsonShellOptions oneLine() { return COBsonShellOptions{}; }

COBsonShellOptions plain() {
    COBsonShellOptions options;
    options.plainValues = true;
    return options;
}

// The renderings of the element "v" of a document.
std::string shellOf(const bson_t* document, const COBsonShellOptions& options = oneLine()) {
    Block block;
    EXPECT_TRUE(COBsonInternal::findKey(document, "v", block.block));
    return COBsonInternal::valueToShellText(block.block, options);
}

std::string relaxedOf(const bson_t* document) {
    Block block;
    EXPECT_TRUE(COBsonInternal::findKey(document, "v", block.block));
    return COBsonInternal::valueToRelaxedText(block.block);
}

TEST(BsonRender, EmptyContainersInEveryRendering) {
    auto empty = fromJson("{}");
    COBsonShellOptions indented;
    indented.indented = true;
    EXPECT_EQ(COBsonInternal::toRelaxedText(empty.get(), 3), "{ }");
    EXPECT_EQ(COBsonInternal::toRelaxedText(empty.get(), 4), "[ ]");
    EXPECT_EQ(COBsonInternal::toShellText(empty.get(), 3, oneLine()), "{ }");
    EXPECT_EQ(COBsonInternal::toShellText(empty.get(), 4, indented), "[ ]");
    auto holder = fromJson(R"({"v": []})");
    EXPECT_EQ(shellOf(holder.get()), "[ ]");
    EXPECT_EQ(relaxedOf(holder.get()), "[ ]");
    EXPECT_EQ(COBsonInternal::toRelaxedText(holder.get(), 3), "{ \"v\" : [ ] }");
    EXPECT_EQ(COBsonInternal::toRelaxedText(empty.get(), 7), "");
    EXPECT_EQ(COBsonInternal::toShellText(nullptr, 3, oneLine()), "");
}

TEST(BsonRender, ShellNotationOneLineIndentedAndPlain) {
    auto doc = fromJson(R"({"a": {"$numberInt": "1"}, "b": [true, null]})");
    EXPECT_EQ(COBsonInternal::toShellText(doc.get(), 3, oneLine()),
              "{ \"a\": NumberInt(\"1\"), \"b\": [ true, null ] }");
    COBsonShellOptions plainLine = plain();
    EXPECT_EQ(COBsonInternal::toShellText(doc.get(), 3, plainLine), "{ \"a\": 1, \"b\": [ true, null ] }");
    COBsonShellOptions indented;
    indented.indented = true;
    EXPECT_EQ(COBsonInternal::toShellText(doc.get(), 3, indented),
              "{\n    \"a\": NumberInt(\"1\"),\n    \"b\": [\n        true,\n        null\n    ]\n}");
    indented.level = 1;
    EXPECT_EQ(COBsonInternal::toShellText(doc.get(), 4, indented),
              "[\n        NumberInt(\"1\"),\n        [\n            true,\n            null\n        ]\n    ]");
    EXPECT_EQ(COBsonInternal::toRelaxedText(doc.get(), 3),
              "{ \"a\" : { \"$numberInt\" : \"1\" }, \"b\" : [ true, null ] }");
}

TEST(BsonRender, KeysAndStringsAreEscaped) {
    auto doc = fromJson(R"({"a\"b": "x\ty\"z", "v": "{  }"})");
    EXPECT_EQ(COBsonInternal::toShellText(doc.get(), 3, oneLine()), "{ \"a\\\"b\": \"x\\ty\\\"z\", \"v\": \"{  }\" }");
    COBsonShellOptions idQuoted;
    idQuoted.identifierQuotedKeys = true;
    EXPECT_EQ(COBsonInternal::toShellText(doc.get(), 3, idQuoted),
              COBsonInternal::toShellText(doc.get(), 3, oneLine()));
    EXPECT_EQ(relaxedOf(doc.get()), "\"{  }\"");
}

TEST(BsonRender, Dates) {
    EXPECT_EQ(shellOf(fromJson(R"({"v": {"$date": {"$numberLong": "0"}}})").get()),
              "ISODate(\"1970-01-01T00:00:00Z\")");
    EXPECT_EQ(shellOf(fromJson(R"({"v": {"$date": {"$numberLong": "1500"}}})").get()),
              "ISODate(\"1970-01-01T00:00:01Z\")");
    EXPECT_EQ(shellOf(fromJson(R"({"v": {"$date": {"$numberLong": "-1"}}})").get()),
              "ISODate(\"1969-12-31T23:59:59Z\")");
    // Too far out for a date record: the canonical form, not an overflow.
    EXPECT_EQ(shellOf(fromJson(R"({"v": {"$date": {"$numberLong": "9223372036854775807"}}})").get()),
              "{ \"$date\" : { \"$numberLong\" : \"9223372036854775807\" } }");
    EXPECT_EQ(relaxedOf(fromJson(R"({"v": {"$date": {"$numberLong": "1500"}}})").get()),
              "{ \"$date\" : { \"$numberLong\" : \"1500\" } }");

    auto doc = fromJson(R"({"v": {"$date": {"$numberLong": "86400250"}}})");
    Block block;
    ASSERT_TRUE(COBsonInternal::findKey(doc.get(), "v", block.block));
    std::unique_ptr<STDateTime> record(COBsonInternal::dateTimeOf(block.block));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->day, 2);
    EXPECT_EQ(record->milliseconds, 250.0);
    EXPECT_EQ(COBsonInternal::secondsOf(block.block), 86400);
}

struct DoubleCase {
    double value;
    const char* shell;
    const char* relaxed;
};

class BsonDoubles : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(BsonDoubles, ShellAndRelaxed) {
    bson_t doc;
    bson_init(&doc);
    BSON_APPEND_DOUBLE(&doc, "v", GetParam().value);
    EXPECT_EQ(shellOf(&doc), GetParam().shell);
    EXPECT_EQ(relaxedOf(&doc), GetParam().relaxed);
    bson_destroy(&doc);
}

INSTANTIATE_TEST_SUITE_P(Numbers, BsonDoubles,
                         ::testing::Values(DoubleCase{0.1, "0.1", "0.1"}, DoubleCase{1.0, "1", "1"},
                                           DoubleCase{1e21, "1e+21", "1e+21"}, DoubleCase{-2.5, "-2.5", "-2.5"},
                                           DoubleCase{std::numeric_limits<double>::infinity(), "Infinity", "inf"},
                                           DoubleCase{-std::numeric_limits<double>::infinity(), "-Infinity", "-inf"},
                                           DoubleCase{std::nan(""), "NaN", "nan"}));

struct ValueCase {
    const char* name;
    const char* json;  // canonical extended JSON of the element "v"
    const char* shell;
    const char* plainShell;
};

class BsonValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(BsonValues, ShellNotation) {
    auto doc = fromJson(std::string("{\"v\": ") + GetParam().json + "}");
    EXPECT_EQ(shellOf(doc.get()), GetParam().shell);
    EXPECT_EQ(shellOf(doc.get(), plain()), GetParam().plainShell);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BsonValues,
    ::testing::Values(
        ValueCase{"int64", R"({"$numberLong": "5"})", "NumberLong(\"5\")", "NumberLong(\"5\")"},
        ValueCase{"int32", R"({"$numberInt": "-7"})", "NumberInt(\"-7\")", "-7"},
        ValueCase{"uuid", R"({"$binary": {"base64": "AAECAwQFBgcICQoLDA0ODw==", "subType": "04"}})",
                  "UUID(\"00010203-0405-0607-0809-0a0b0c0d0e0f\")", "UUID(\"00010203-0405-0607-0809-0a0b0c0d0e0f\")"},
        ValueCase{"old_uuid", R"({"$binary": {"base64": "AAECAwQFBgcICQoLDA0ODw==", "subType": "03"}})",
                  "UUID(\"00010203-0405-0607-0809-0a0b0c0d0e0f\")", "UUID(\"00010203-0405-0607-0809-0a0b0c0d0e0f\")"},
        ValueCase{"bindata", R"({"$binary": {"base64": "AAECAwQFBgcICQoLDA0ODw==", "subType": "00"}})",
                  "BinData(0, \"AAECAwQFBgcICQoLDA0ODw==\")", "BinData(0, \"AAECAwQFBgcICQoLDA0ODw==\")"},
        ValueCase{"short_uuid", R"({"$binary": {"base64": "AAE=", "subType": "04"}})", "BinData(4, \"AAE=\")",
                  "BinData(4, \"AAE=\")"},
        ValueCase{"regex", R"({"$regularExpression": {"pattern": "pat/tern", "options": "im"}})", "/pat/tern/im",
                  "/pat/tern/im"},
        ValueCase{"decimal", R"({"$numberDecimal": "1.500"})", "NumberDecimal(\"1.5\")", "NumberDecimal(\"1.5\")"},
        ValueCase{"decimal_exp", R"({"$numberDecimal": "1.0E+10"})", "NumberDecimal(\"1.0E+10\")",
                  "NumberDecimal(\"1.0E+10\")"},
        ValueCase{"oid", R"({"$oid": "5f0c6e1b2a3b4c5d6e7f8091"})", "ObjectId(\"5f0c6e1b2a3b4c5d6e7f8091\")",
                  "ObjectId(\"5f0c6e1b2a3b4c5d6e7f8091\")"},
        ValueCase{"code", R"j({"$code": "f(\"x\")"})j", "Code(\"f(\\\"x\\\")\")", "f(\"x\")"},
        ValueCase{"code_scope", R"j({"$code": "f()", "$scope": {"a": {"$numberInt": "1"}}})j",
                  "Code(\"f()\", { \"a\": NumberInt(\"1\") })", "Code(\"f()\", { \"a\": 1 })"},
        ValueCase{"symbol", R"({"$symbol": "s\"y"})", "Symbol(\"s\"y\")", "Symbol(\"s\"y\")"},
        ValueCase{"timestamp", R"({"$timestamp": {"t": 4294967295, "i": 2}})", "Timestamp(4294967295, 2)",
                  "Timestamp(4294967295, 2)"},
        ValueCase{"dbpointer", R"({"$dbPointer": {"$ref": "coll", "$id": {"$oid": "5f0c6e1b2a3b4c5d6e7f8091"}}})",
                  "DBPointer(\"coll\", ObjectId(\"5f0c6e1b2a3b4c5d6e7f8091\"))",
                  "DBPointer(\"coll\", ObjectId(\"5f0c6e1b2a3b4c5d6e7f8091\"))"},
        ValueCase{"undefined", R"({"$undefined": true})", "undefined", "undefined"},
        ValueCase{"maxkey", R"({"$maxKey": 1})", "MaxKey", "MaxKey"},
        ValueCase{"minkey", R"({"$minKey": 1})", "MinKey", "MinKey"}, ValueCase{"bool", "false", "false", "false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BsonRender, RegexWithAnUnknownOptionDropsTheOptions) {
    // libbson filters options when it writes a regex, so the element is written by hand: type 0x0B, key "v",
    // pattern "p", options "gi".
    const uint8_t raw[] = {13, 0, 0, 0, 0x0B, 'v', 0, 'p', 0, 'g', 'i', 0, 0};
    bson_t doc;
    ASSERT_TRUE(bson_init_static(&doc, raw, sizeof raw));
    EXPECT_EQ(shellOf(&doc), "/p/");
}

TEST(BsonRender, DatabaseReferences) {
    auto doc = fromJson(R"({"v": {"$ref": "coll", "$id": {"$oid": "5f0c6e1b2a3b4c5d6e7f8091"}, "x": 1, "$db": "d"}})");
    EXPECT_EQ(shellOf(doc.get()), "DBRef(\"coll\", ObjectId(\"5f0c6e1b2a3b4c5d6e7f8091\"), \"d\")");
    EXPECT_EQ(relaxedOf(doc.get()),
              "{ \"$ref\" : \"coll\", \"$id\" : { \"$oid\" : \"5f0c6e1b2a3b4c5d6e7f8091\" }, \"$db\" : \"d\" }");
    Block block;
    ASSERT_TRUE(COBsonInternal::findKey(doc.get(), "v", block.block));
    EXPECT_TRUE(COBsonInternal::isDBRef(block.block));
    EXPECT_EQ(COBsonInternal::kindAt(block.block), 26);

    auto swapped = fromJson(R"({"v": {"$id": 1, "$ref": "coll"}})");
    EXPECT_EQ(shellOf(swapped.get()), "{ \"$id\": NumberInt(\"1\"), \"$ref\": \"coll\" }");
    auto numeric = fromJson(R"({"v": {"$ref": 5, "$id": 1}})");
    EXPECT_EQ(shellOf(numeric.get(), plain()), "{ \"$ref\": 5, \"$id\": 1 }");
}

TEST(BsonRender, FindsByKeyAndPath) {
    auto doc = fromJson(R"({"a": {"list": [10, {"x": "deep"}]}, "": "empty key"})");
    Block block;
    EXPECT_TRUE(COBsonInternal::findPath(doc.get(), {"a", "list", "1", "x"}, block.block));
    EXPECT_EQ(COBsonInternal::valueToShellText(block.block, oneLine()), "\"deep\"");
    EXPECT_TRUE(COBsonInternal::findValue(doc.get(), {}, "", block.block));
    EXPECT_EQ(COBsonInternal::valueToShellText(block.block, oneLine()), "\"empty key\"");
    EXPECT_FALSE(COBsonInternal::findPath(doc.get(), {"a", "list", "0", "x"}, block.block));
    EXPECT_FALSE(COBsonInternal::findPath(doc.get(), {"a", "nope"}, block.block));
    EXPECT_FALSE(COBsonInternal::findPath(doc.get(), {}, block.block));
    EXPECT_FALSE(COBsonInternal::findKey(doc.get(), "A", block.block));
    EXPECT_FALSE(COBsonInternal::findKey(doc.get(), std::string("a\0b", 3), block.block));
    EXPECT_FALSE(COBsonInternal::findKey(nullptr, "a", block.block));
    // A failed find leaves the iterator where it was.
    EXPECT_EQ(COBsonInternal::valueToShellText(block.block, oneLine()), "\"empty key\"");
}

TEST(BsonRender, ObjectIdSeconds) {
    auto doc = fromJson(R"({"v": {"$oid": "5f0c6e1b2a3b4c5d6e7f8091"}, "s": "x"})");
    Block block;
    ASSERT_TRUE(COBsonInternal::findKey(doc.get(), "v", block.block));
    EXPECT_EQ(COBsonInternal::secondsOf(block.block), 0x5f0c6e1b);
    ASSERT_TRUE(COBsonInternal::findKey(doc.get(), "s", block.block));
    EXPECT_EQ(COBsonInternal::secondsOf(block.block), 0);
    EXPECT_EQ(COBsonInternal::dateTimeOf(block.block), nullptr);
}

TEST(BsonRender, UuidTexts) {
    const unsigned char bytes[16] = {0xde, 0xad, 0xbe, 0xef, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xff};
    const std::string text = COBsonInternal::uuidText(bytes);
    EXPECT_EQ(text, "deadbeef-0001-0203-0405-060708090aff");
    EXPECT_TRUE(COBsonInternal::isUuidText(text));
    EXPECT_TRUE(COBsonInternal::isUuidText("DEADBEEF-0001-0203-0405-060708090AFF"));
    EXPECT_FALSE(COBsonInternal::isUuidText("deadbeef00010203-0405-060708090aff-"));
    EXPECT_FALSE(COBsonInternal::isUuidText("deadbeef-0001-0203-0405-060708090afg"));
    EXPECT_EQ(COBsonInternal::uuidBytes("DEADBEEF-0001-0203-0405-060708090AFF"),
              std::vector<unsigned char>(bytes, bytes + 16));
    EXPECT_EQ(COBsonInternal::uuidBytes("deadbeef00010203040506070809 aff").size(), 0u);
    EXPECT_EQ(COBsonInternal::uuidBytes("deadbeef000102030405060708090aff").size(), 16u);
    EXPECT_TRUE(COBsonInternal::uuidBytes("x").empty());
}

// A document holding `levels` documents inside one another under the key "a", innermost {"x": 1}.
BsonPtr nested(int levels) {
    // bson_t carries an alignment attribute a container's template argument would drop; a plain array keeps it.
    bson_t* chain = new bson_t[static_cast<std::size_t>(levels) + 1];
    bson_t* root = bson_new();
    bson_t* parent = root;
    for (int i = 0; i < levels; ++i) {
        bson_append_document_begin(parent, "a", -1, &chain[i]);
        parent = &chain[i];
    }
    BSON_APPEND_INT32(parent, "x", 1);
    for (int i = levels - 1; i >= 0; --i) bson_append_document_end(i == 0 ? root : &chain[i - 1], &chain[i]);
    delete[] chain;
    return BsonPtr(root);
}

// The message of the next failure reported while `render` runs, and what it rendered.
std::pair<std::string, std::string> renderedAndReported(const std::function<std::string()>& render) {
    const std::uint32_t marker = reportEngineError(CSAppFactory::instance(), "", "marker");
    corelline::test::messageOf(marker);
    std::string text = render();
    return {text, corelline::test::messageOf(marker + 1)};
}

TEST(BsonRender, DeepNestingIsRefusedNotOverflowed) {
    auto deep = nested(5000);
    const std::pair<std::string, std::string> refused{"", "Not a valid BSON."};
    EXPECT_EQ(renderedAndReported([&] { return COBsonInternal::toShellText(deep.get(), 3, oneLine()); }), refused);
    EXPECT_EQ(renderedAndReported([&] { return COBsonInternal::toRelaxedText(deep.get(), 3); }), refused);

    auto fine = nested(100);
    const std::string text = COBsonInternal::toShellText(fine.get(), 3, oneLine());
    EXPECT_EQ(text.substr(0, 14), "{ \"a\": { \"a\": ");
    EXPECT_NE(COBsonInternal::toRelaxedText(fine.get(), 3), "");
}

TEST(BsonRender, KindCodes) {
    EXPECT_EQ(COBsonInternal::kindOfType(1, 0), 1);
    EXPECT_EQ(COBsonInternal::kindOfType(4, 0), 4);
    EXPECT_EQ(COBsonInternal::kindOfType(5, 1), 6);
    EXPECT_EQ(COBsonInternal::kindOfType(5, 3), 7);
    EXPECT_EQ(COBsonInternal::kindOfType(5, 4), 7);
    EXPECT_EQ(COBsonInternal::kindOfType(5, 5), 8);
    EXPECT_EQ(COBsonInternal::kindOfType(5, 128), 9);
    EXPECT_EQ(COBsonInternal::kindOfType(5, 2), 5);
    EXPECT_EQ(COBsonInternal::kindOfType(6, 0), 10);
    EXPECT_EQ(COBsonInternal::kindOfType(19, 0), 23);
    EXPECT_EQ(COBsonInternal::kindOfType(127, 0), 24);
    EXPECT_EQ(COBsonInternal::kindOfType(255, 0), 25);
    EXPECT_EQ(COBsonInternal::kindOfType(20, 0), 0);
    EXPECT_EQ(COBsonInternal::kindOfType(0, 0), 0);
}

TEST(BsonRender, EscapeForJsonRefusesBrokenUtf8) {
    EXPECT_EQ(COBsonInternal::escapeForJson("a\"b\\\n"), "a\\\"b\\\\\\n");
    EXPECT_EQ(COBsonInternal::escapeForJson("\xC3"), "");
    EXPECT_EQ(COBsonInternal::escapeForJson("ok\xF0"), "");
    EXPECT_EQ(COBsonInternal::escapeForJson(std::string("a\0b", 3)), "a\\u0000b");
}

}  // namespace

namespace {

struct RelaxedCase {
    const char* name;
    const char* json;  // canonical extended JSON of the element "v"
    const char* relaxed;
};

class BsonRelaxed : public ::testing::TestWithParam<RelaxedCase> {};

TEST_P(BsonRelaxed, SingleValues) {
    auto doc = fromJson(std::string("{\"v\": ") + GetParam().json + "}");
    EXPECT_EQ(relaxedOf(doc.get()), GetParam().relaxed);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BsonRelaxed,
    ::testing::Values(RelaxedCase{"int64", R"({"$numberLong": "-5"})", R"({ "$numberLong" : "-5" })"},
                      RelaxedCase{"int32", R"({"$numberInt": "7"})", R"({ "$numberInt" : "7" })"},
                      RelaxedCase{"uuid", R"({"$binary": {"base64": "AAECAwQFBgcICQoLDA0ODw==", "subType": "04"}})",
                                  R"({ "$binary" : { "base64" : "AAECAwQFBgcICQoLDA0ODw==", "subType" : "04" } })"},
                      RelaxedCase{"decimal", R"({"$numberDecimal": "1.500"})", R"({ "$numberDecimal" : "1.500" })"},
                      RelaxedCase{"decimal_nan", R"({"$numberDecimal": "NaN"})", R"({ "$numberDecimal" : "NaN" })"},
                      RelaxedCase{"oid", R"({"$oid": "5f0c6e1b2a3b4c5d6e7f8091"})",
                                  R"({ "$oid" : "5f0c6e1b2a3b4c5d6e7f8091" })"},
                      RelaxedCase{"string", R"("a\"b\u00e9")", "\"a\\\"b\xC3\xA9\""},
                      RelaxedCase{"nested", R"({"x": [{"$numberDouble": "2.5"}, {"$numberLong": "1"}]})",
                                  R"({ "x" : [ 2.5, { "$numberLong" : "1" } ] })"},
                      RelaxedCase{"dbref_in_array", R"([{"$ref": "c", "$id": 1}])",
                                  R"([ { "$ref" : "c", "$id" : { "$numberInt" : "1" } } ])"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
