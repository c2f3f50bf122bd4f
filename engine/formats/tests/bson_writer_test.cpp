// BSON writer: levels, key rules, typed values and the handed-out document, checked through libbson's own JSON.
#include <bson/bson.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/formats/COBson.h"
#include "engine/formats/ICSBsonWriter.h"
#include "engine/runtime/COBuffer.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/STDateTime.h"
#include "tests/support/ErrorMessages.h"

namespace {

using corelline::test::messageOf;

std::string canonical(const _bson_t* document) {
    char* json = bson_as_canonical_extended_json(document, nullptr);
    std::string text = json ? json : "";
    bson_free(json);
    return text;
}

class BsonWriterTest : public ::testing::Test {
protected:
    std::unique_ptr<ICSBsonWriter> writer{CSAppFactory::instance()->getBsonWriterFactory()->create()};

    // Ends the write and returns the document's canonical JSON.
    std::string finish() {
        COBson* document = nullptr;
        EXPECT_EQ(writer->endWrite(&document), 0u);
        std::unique_ptr<COBson> owned(document);
        return owned ? canonical(owned->document()) : std::string();
    }
};

TEST_F(BsonWriterTest, NothingBeforeBeginWrite) {
    EXPECT_EQ(messageOf(writer->writeInt32("a", 1)), "Parent level does not exist");
    EXPECT_EQ(messageOf(writer->beginArray("a")), "Parent level does not exist");
    EXPECT_EQ(messageOf(writer->writeNull()), "Parent level does not exist");
    COBson* document = nullptr;
    EXPECT_EQ(messageOf(writer->endWrite(&document)), "Fail to end write, please call begin write first");
    EXPECT_EQ(document, nullptr);
}

TEST_F(BsonWriterTest, KeyedValueAndArrayIndexes) {
    EXPECT_EQ(writer->beginWrite(), 0u);
    EXPECT_EQ(writer->writeInt32("a", 1), 0u);
    EXPECT_EQ(writer->beginArray("list"), 0u);
    for (const char* text : {"x", "y", "z"}) {
        EXPECT_EQ(writer->writeString(text), 0u);
    }
    EXPECT_EQ(writer->beginDocument(), 0u);
    EXPECT_EQ(writer->writeString("k", std::string("t\0u", 3)), 0u);
    EXPECT_EQ(writer->endDocument(), 0u);
    EXPECT_EQ(writer->endArray(), 0u);
    EXPECT_EQ(finish(),
              "{ \"a\" : { \"$numberInt\" : \"1\" }, \"list\" : [ \"x\", \"y\", \"z\", { \"k\" : \"t\\u0000u\" } ] }");

    // The writer is ready for the next document.
    EXPECT_EQ(writer->beginWrite(), 0u);
    EXPECT_EQ(finish(), "{ }");
}

TEST_F(BsonWriterTest, KeyRulesAndWrongEnds) {
    writer->beginWrite();
    EXPECT_EQ(messageOf(writer->writeNull()), "Please provide key to write document item");
    EXPECT_EQ(messageOf(writer->endDocument()), "Fail to end write document");
    EXPECT_EQ(messageOf(writer->endArray()), "Fail to end write array");
    EXPECT_EQ(messageOf(writer->endDBRef()), "Fail to end write dbref");
    writer->beginArray("arr");
    EXPECT_EQ(messageOf(writer->writeBool("k", true)), "Please do not state key to write array item");
    EXPECT_EQ(messageOf(writer->beginDocument("k")), "Please do not state key to write array item");
    EXPECT_EQ(messageOf(writer->endDocument()), "Fail to end write document, current node is not a document");
    EXPECT_EQ(messageOf(writer->endDBRef()), "Fail to end write dbref, current node is not a dbref");
    writer->writeBool(true);
    writer->beginDocument();
    EXPECT_EQ(messageOf(writer->endArray()), "Fail to end write array, current node is not an array");
    // Failed calls wrote nothing: the array holds one bool and the open document.
    EXPECT_EQ(finish(), "{ \"arr\" : [ true, {  } ] }");
}

struct ReferenceCase {
    const char* name;
    const char* first;
    bool firstIsString;
    const char* second;
    const char* third;  // may be null
    bool closes;
};

class BsonWriterReferences : public BsonWriterTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(BsonWriterReferences, EndChecksRefAndId) {
    const auto& c = GetParam();
    writer->beginWrite();
    writer->beginDBRef("r");
    if (c.firstIsString) {
        writer->writeString(c.first, "coll");
    } else {
        writer->writeInt32(c.first, 5);
    }
    writer->writeObjectId(c.second, "5f0c6e1b2a3b4c5d6e7f8091");
    if (c.third) {
        writer->writeString(c.third, "d");
    }
    const std::uint32_t result = writer->endDBRef();
    if (c.closes) {
        EXPECT_EQ(result, 0u);
    } else {
        EXPECT_EQ(messageOf(result), "Fail to end write dbref, $ref and $id are required");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BsonWriterReferences,
                         ::testing::Values(ReferenceCase{"valid", "$ref", true, "$id", nullptr, true},
                                           ReferenceCase{"with_db", "$ref", true, "$id", "$db", true},
                                           ReferenceCase{"id_first", "$id", true, "$ref", nullptr, false},
                                           ReferenceCase{"numeric_ref", "$ref", false, "$id", nullptr, false},
                                           ReferenceCase{"repeated_ref", "$ref", true, "$id", "$ref", false},
                                           ReferenceCase{"no_id", "$ref", true, "x", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BsonWriterTest, ReferenceClosesIntoItsParent) {
    writer->beginWrite();
    writer->beginDBRef("r");
    writer->writeString("$ref", "coll");
    writer->writeInt32("$id", 7);
    writer->endDBRef();
    writer->writeNull("after");
    EXPECT_EQ(finish(), "{ \"r\" : { \"$ref\" : \"coll\", \"$id\" : { \"$numberInt\" : \"7\" } }, \"after\" : null }");
}

TEST_F(BsonWriterTest, EndWriteClosesOpenLevels) {
    writer->beginWrite();
    writer->beginDocument("a");
    writer->beginArray("b");
    writer->writeInt64(5);
    writer->beginDBRef();
    writer->writeString("x", "not checked here");
    EXPECT_EQ(finish(), "{ \"a\" : { \"b\" : [ { \"$numberLong\" : \"5\" }, { \"x\" : \"not checked here\" } ] } }");
}

TEST_F(BsonWriterTest, UnfinishedWritesAreReleased) {
    writer->beginWrite();
    writer->beginDocument("a");
    writer->beginArray("b");
    writer->beginWrite();  // discards the unfinished document
    writer->beginDocument("c");
    writer.reset();  // the sanitizer checks that nothing leaks
}

TEST_F(BsonWriterTest, ObjectIds) {
    writer->beginWrite();
    EXPECT_EQ(writer->writeObjectId("a", ""), 0u);
    EXPECT_EQ(writer->writeObjectId("b", ""), 0u);
    EXPECT_EQ(writer->writeObjectId("c", "5F0C6E1B2A3B4C5D6E7F8091"), 0u);
    for (const char* bad :
         {"xyz", "5f0c6e1b2a3b4c5d6e7f809", "5f0c6e1b2a3b4c5d6e7f809g", "5f0c6e1b2a3b4c5d6e7f80912"}) {
        EXPECT_EQ(messageOf(writer->writeObjectId("d", bad)), "Fail to write oid") << bad;
        EXPECT_EQ(messageOf(writer->writeDBPointer("e", "coll", bad)), "Fail to write dbpointer") << bad;
    }
    COBson* document = nullptr;
    ASSERT_EQ(writer->endWrite(&document), 0u);
    std::unique_ptr<COBson> owned(document);
    bson_iter_t a;
    bson_iter_t b;
    bson_iter_t c;
    ASSERT_TRUE(bson_iter_init_find(&a, owned->document(), "a") && bson_iter_init_find(&b, owned->document(), "b") &&
                bson_iter_init_find(&c, owned->document(), "c"));
    EXPECT_FALSE(bson_oid_equal(bson_iter_oid(&a), bson_iter_oid(&b)));
    char text[25];
    bson_oid_to_string(bson_iter_oid(&c), text);
    EXPECT_STREQ(text, "5f0c6e1b2a3b4c5d6e7f8091");
    EXPECT_FALSE(bson_iter_init_find(&a, owned->document(), "d"));
}

TEST_F(BsonWriterTest, BinarySubtypes) {
    const COBuffer bytes("\x01\x02", 2);
    writer->beginWrite();
    writer->beginArray("b");
    for (int code : {0, 1, 6, 7}) {
        EXPECT_EQ(writer->writeBinary(code, &bytes), 0u);
    }
    EXPECT_EQ(writer->writeBinaryRaw(0x80, &bytes), 0u);
    EXPECT_EQ(writer->writeBinary(0, nullptr), 0u);
    writer->endArray();
    EXPECT_EQ(finish(),
              "{ \"b\" : [ { \"$binary\" : { \"base64\" : \"AQI=\", \"subType\" : \"00\" } }, "
              "{ \"$binary\" : { \"base64\" : \"AQI=\", \"subType\" : \"01\" } }, "
              "{ \"$binary\" : { \"base64\" : \"AQI=\", \"subType\" : \"80\" } }, "
              "{ \"$binary\" : { \"base64\" : \"AQI=\", \"subType\" : \"00\" } }, "
              "{ \"$binary\" : { \"base64\" : \"AQI=\", \"subType\" : \"80\" } }, "
              "{ \"$binary\" : { \"base64\" : \"\", \"subType\" : \"00\" } } ] }");
}

TEST_F(BsonWriterTest, DatesAndTimes) {
    STDateTime record;
    record.year = 1970;
    record.month = 1;
    record.day = 2;
    record.milliseconds = 250.9;
    writer->beginWrite();
    writer->writeDateTime("ms", record);
    record.milliseconds = -1.0;
    writer->writeDateTime("none", record);
    writer->writeDateTimeMillis("m", -5);
    writer->writeTimeT("t", 2);
    writer->writeTimeval("tv", 3, 500000);
    writer->writeTimestamp("ts", 4294967295u, 1);
    EXPECT_EQ(finish(),
              "{ \"ms\" : { \"$date\" : { \"$numberLong\" : \"86400250\" } }, "
              "\"none\" : { \"$date\" : { \"$numberLong\" : \"86400000\" } }, "
              "\"m\" : { \"$date\" : { \"$numberLong\" : \"-5\" } }, "
              "\"t\" : { \"$date\" : { \"$numberLong\" : \"2000\" } }, "
              "\"tv\" : { \"$date\" : { \"$numberLong\" : \"3500\" } }, "
              "\"ts\" : { \"$timestamp\" : { \"t\" : 4294967295, \"i\" : 1 } } }");
}

TEST_F(BsonWriterTest, OtherValueKinds) {
    writer->beginWrite();
    EXPECT_EQ(messageOf(writer->writeDecimal128("d", "not a number")), "Cannot convert value to decimal128");
    EXPECT_EQ(writer->writeDecimal128("d", "1.50"), 0u);
    writer->writeDouble("f", 0.5);
    writer->writeCode("c", "f()");
    writer->writeSymbol("s", "sym");
    writer->writeRegex("r", "a.b", "mi");
    writer->writeMaxKey("max");
    writer->writeMinKey("min");
    writer->writeUndefined("u");
    writer->writeDBPointer("p", "coll", "5f0c6e1b2a3b4c5d6e7f8091");
    EXPECT_EQ(std::string(std::string("k\0ignored", 9)).size(), 9u);
    writer->writeBool(std::string("k\0ignored", 9), false);
    EXPECT_EQ(finish(),
              "{ \"d\" : { \"$numberDecimal\" : \"1.50\" }, \"f\" : { \"$numberDouble\" : \"0.5\" }, "
              "\"c\" : { \"$code\" : \"f()\" }, \"s\" : { \"$symbol\" : \"sym\" }, "
              "\"r\" : { \"$regularExpression\" : { \"pattern\" : \"a.b\", \"options\" : \"im\" } }, "
              "\"max\" : { \"$maxKey\" : 1 }, \"min\" : { \"$minKey\" : 1 }, \"u\" : { \"$undefined\" : true }, "
              "\"p\" : { \"$dbPointer\" : { \"$ref\" : \"coll\", \"$id\" : { \"$oid\" : "
              "\"5f0c6e1b2a3b4c5d6e7f8091\" } } }, \"k\" : false }");
}

TEST_F(BsonWriterTest, WritesBsonValues) {
    bson_t* source = bson_new_from_json(
        reinterpret_cast<const uint8_t*>(R"({"kor_result": {"$numberInt": "42"}, "o": {"p": [1, "two"]}})"), -1,
        nullptr);
    ASSERT_NE(source, nullptr);
    COBson whole(source, true);
    bson_t* plainSource = bson_new_from_json(reinterpret_cast<const uint8_t*>(R"({"x": true})"), -1, nullptr);
    COBson plain(plainSource, true);
    COBsonValue element(&whole, source, false, {"o", "p", "1"}, "", 2);
    COBsonValue byKey(&whole, source, false, {}, "o", 3);
    COBsonValue missing(&whole, source, false, {"o", "zz"}, "", 2);

    writer->beginWrite();
    EXPECT_EQ(writer->writeValue("result", &whole), 0u);
    EXPECT_EQ(writer->writeValue("doc", &plain), 0u);
    EXPECT_EQ(writer->writeValue("el", &element), 0u);
    EXPECT_EQ(writer->writeValue("key", &byKey), 0u);
    EXPECT_EQ(messageOf(writer->writeValue("m", &missing)), "Fail to write value");
    EXPECT_EQ(messageOf(writer->writeValue("n", nullptr)), "Invalid bson value");
    EXPECT_EQ(writer->writeCodeWithScope("cs", "g()", &plain), 0u);
    EXPECT_EQ(finish(),
              "{ \"result\" : { \"$numberInt\" : \"42\" }, \"doc\" : { \"x\" : true }, \"el\" : \"two\", "
              "\"key\" : { \"p\" : [ { \"$numberInt\" : \"1\" }, \"two\" ] }, "
              "\"cs\" : { \"$code\" : \"g()\", \"$scope\" : { \"x\" : true } } }");
}

}  // namespace
