// JSON document: parsing, editing through handles, and the exact bytes of the written text.
#include "engine/formats/RapidJsonConfig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/formats/COJson.h"
#include "engine/runtime/COBuffer.h"

namespace {

struct ValidityCase {
    const char* name;
    std::string text;
    bool valid;
    int rootType;
};

class JsonValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(JsonValidity, ParsesOrRefuses) {
    const auto& c = GetParam();
    COJson json(c.text);
    EXPECT_EQ(json.isValid(), c.valid);
    EXPECT_EQ(json.getType(), c.rootType);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonValidity,
    ::testing::Values(ValidityCase{"empty", "", false, 6}, ValidityCase{"blanks", " \t\r\n", false, 6},
                      ValidityCase{"two_roots", "{}[]", false, 6}, ValidityCase{"lone_number", "42", true, 4},
                      ValidityCase{"lone_string", " \"x\" ", true, 3}, ValidityCase{"lone_null", "null", true, 6},
                      ValidityCase{"trailing_comma", "[1,]", false, 6}, ValidityCase{"comment", "[1]//x", false, 6},
                      ValidityCase{"nan", "NaN", false, 6}, ValidityCase{"raw_control", "\"a\x01\"", false, 6},
                      ValidityCase{"surrogates", "\"\\ud83d\\ude00\"", true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonDocument, ByteOrderMarkOnlyThroughLengthForms) {
    const std::string text = "\xEF\xBB\xBF{\"a\":1}";
    EXPECT_FALSE(COJson(text).isValid());
    EXPECT_FALSE(COJson(text.c_str()).isValid());
    COJson withLength(text.data(), text.size(), false);
    ASSERT_TRUE(withLength.isValid());
    EXPECT_EQ(withLength.toString(), "{\"a\":1}");
    COJson kept(text.data(), text.size(), true);
    EXPECT_TRUE(kept.isValid());
    EXPECT_EQ(kept.text(), text);
    COBuffer buffer(text.data(), text.size());
    COJson fromBuffer(&buffer);
    ASSERT_TRUE(fromBuffer.isValid());
    EXPECT_EQ(fromBuffer.getMember("a")->getInt(), 1);
    COBuffer empty;
    EXPECT_FALSE(COJson(&empty).isValid());
}

TEST(JsonDocument, LengthFormParsesExactlyTheGivenBytes) {
    const char bytes[] = "[1,2] garbage";
    EXPECT_TRUE(COJson(bytes, 5, false).isValid());
    EXPECT_FALSE(COJson(bytes, sizeof bytes - 1, false).isValid());
    // A NUL inside the length is not an end of text.
    const char withNul[] = {'[', '1', ']', '\0', 'x'};
    EXPECT_FALSE(COJson(withNul, sizeof withNul, false).isValid());
}

TEST(JsonDocument, DeepNestingIsRefusedNotOverflowed) {
    const std::size_t depth = 100000;
    std::string deep(depth, '[');
    deep.append(depth, ']');
    COJson json(deep);
    EXPECT_FALSE(json.isValid());
    EXPECT_TRUE(json.isNull());

    std::string fine(corelline::json::kMaxDepth, '[');
    fine.append(corelline::json::kMaxDepth, ']');
    EXPECT_TRUE(COJson(fine).isValid());
}

TEST(JsonDocument, DuplicateNamesAreKeptAndFirstWins) {
    COJson json("{\"a\":1,\"a\":2}");
    ASSERT_TRUE(json.isValid());
    EXPECT_EQ(json.size(), 2u);
    EXPECT_EQ(json.getMember("a")->getInt(), 1);
    EXPECT_EQ(json.getMemberNames(), (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(json.toString(), "{\"a\":1,\"a\":2}");
}

TEST(JsonDocument, SetMemberAppendsAndHandleFollowsTheNewMember) {
    COJson json("{\"a\":1}");
    auto* handle = new COJsonValue(&json);
    handle->setInt(5);
    json.setMember("a", handle);
    EXPECT_EQ(json.toString(), "{\"a\":1,\"a\":5}");
    handle->setString("x");
    EXPECT_EQ(json.toString(), "{\"a\":1,\"a\":\"x\"}");
}

TEST(JsonDocument, RemoveMemberMovesLastIntoPlace) {
    COJson json("{\"a\":1,\"b\":2,\"c\":3}");
    json.removeMember("a");
    EXPECT_EQ(json.getMemberNames(), (std::vector<std::string>{"c", "b"}));
    json.removeMember("zzz");
    EXPECT_EQ(json.size(), 2u);
}

TEST(JsonDocument, SetMemberTurnsAStringIntoAnObject) {
    COJson json("\"text\"");
    json.addMember("k")->setBool(true);
    EXPECT_EQ(json.toString(), "{\"k\":true}");
}

TEST(JsonDocument, BuildsNestedValuesInMemory) {
    COJson json;
    EXPECT_FALSE(json.isValid());
    auto* list = json.addMember("list");
    list->appendNew()->setInt(1);
    auto* inner = list->appendNew();
    inner->addMember("x")->setNull();
    list->appendNew()->setString(std::string("cut\0here", 8));
    auto* freeStanding = new COJsonValue(&json);
    freeStanding->setArray();
    freeStanding->appendNew()->setUint64(18446744073709551615ull);
    json.setMember("big", freeStanding);
    EXPECT_EQ(json.toString(), "{\"list\":[1,{\"x\":null},\"cut\"],\"big\":[18446744073709551615]}");

    list->removeAt(0);
    list->removeLast();
    list->removeAt(7);
    EXPECT_EQ(json.getMember("list")->toString(), "[{\"x\":null}]");
}

TEST(JsonDocument, ForeignOrAdoptedHandlesAreNotTakenTwice) {
    COJson a;
    COJson b;
    std::unique_ptr<COJsonValue> foreign(new COJsonValue(&b));
    a.setMember("x", foreign.get());
    EXPECT_EQ(a.size(), 0u);
    auto* looked = a.addMember("y");
    EXPECT_EQ(a.appendValue(looked), nullptr);
    EXPECT_EQ(a.toString(), "{\"y\":null}");
}

TEST(JsonDocument, WrongKindReadsGiveDefaults) {
    COJson json("{\"s\":\"t\",\"n\":3000000000,\"d\":2.5,\"a\":[1]}");
    const unsigned long before = corelline::json::assertFailures();
    auto* s = json.getMember("s");
    auto* n = json.getMember("n");
    auto* d = json.getMember("d");
    auto* a = json.getMember("a");
    EXPECT_EQ(s->getInt(), 0);
    EXPECT_EQ(s->getDouble(), 0.0);
    EXPECT_FALSE(s->getBool());
    EXPECT_EQ(s->getMember("x"), nullptr);
    EXPECT_EQ(s->getElement(0), nullptr);
    EXPECT_EQ(s->size(), 0u);
    EXPECT_EQ(n->getInt(), 0);
    EXPECT_EQ(n->getUint(), 3000000000u);
    EXPECT_EQ(n->getInt64(), 3000000000);
    EXPECT_EQ(n->getString(), "");
    EXPECT_EQ(d->getInt64(), 0);
    EXPECT_EQ(d->getDouble(), 2.5);
    EXPECT_TRUE(d->isFloat());
    EXPECT_EQ(a->getElement(1), nullptr);
    EXPECT_FALSE(a->hasMember("x"));
    EXPECT_TRUE(a->getMemberNames().empty());
    a->removeMember("x");
    s->removeLast();
    s->removeAt(0);
    EXPECT_EQ(corelline::json::assertFailures(), before);
}

TEST(JsonDocument, NumberKindsFollowTheirRange) {
    COJson json("[-1,4294967295,4294967296,-9223372036854775809,0.1,1e400]");
    EXPECT_FALSE(json.isValid());  // 1e400 is out of range
    COJson ok("[-1,4294967295,4294967296,18446744073709551615,0.1]");
    ASSERT_TRUE(ok.isValid());
    auto* minusOne = ok.getElement(0);
    EXPECT_TRUE(minusOne->isInt() && minusOne->isInt64() && !minusOne->isUint());
    auto* u32 = ok.getElement(1);
    EXPECT_TRUE(!u32->isInt() && u32->isUint() && u32->isInt64());
    EXPECT_TRUE(ok.getElement(2)->isInt64() && !ok.getElement(2)->isUint());
    EXPECT_TRUE(ok.getElement(3)->isUint64() && !ok.getElement(3)->isInt64());
    EXPECT_TRUE(ok.getElement(4)->isDouble());
    EXPECT_FALSE(ok.getElement(4)->isFloat());  // 0.1 does not survive the trip through float
    EXPECT_EQ(ok.toString(), "[-1,4294967295,4294967296,18446744073709551615,0.1]");
}

TEST(JsonDocument, PrettyTextHasTwoBlankIndentAndNoFinalNewline) {
    COJson json("{\"a\":[1,2],\"b\":{}}");
    EXPECT_EQ(json.toPrettyString(), "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": {}\n}");
    EXPECT_EQ(json.toString(), "{\"a\":[1,2],\"b\":{}}");
    EXPECT_EQ(COJson("[]").toPrettyString(), "[]");
}

TEST(JsonDocument, StringEscapes) {
    COJson json;
    json.setString(std::string("q\"b\\t\t/\xC3\xA9\x01\x7F\b\f\n\r", 15));
    EXPECT_EQ(json.toString(), "\"q\\\"b\\\\t\\t/\xC3\xA9\\u0001\x7F\\b\\f\\n\\r\"");
    COJson nul("\"a\\u0000b\"");
    EXPECT_EQ(nul.getString(), "a");
}

struct DoubleCase {
    double value;
    const char* text;
};

class JsonDoubles : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(JsonDoubles, ShortestForm) {
    COJson json;
    json.setDouble(GetParam().value);
    EXPECT_EQ(json.toString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, JsonDoubles,
                         ::testing::Values(DoubleCase{0.1, "0.1"}, DoubleCase{100.0, "100.0"}, DoubleCase{-0.0, "-0.0"},
                                           DoubleCase{1e300, "1e300"}, DoubleCase{-2.5e-8, "-2.5e-8"},
                                           DoubleCase{1e21, "1e21"}, DoubleCase{1e20, "100000000000000000000.0"},
                                           DoubleCase{0.000001, "0.000001"}, DoubleCase{1.5e-7, "1.5e-7"}));

TEST(JsonDocument, DoublesSurviveWritingAndReadingBack) {
    // Random bit patterns cover the values whose last digit a fast, imprecise parse gets wrong.
    std::mt19937_64 random(42);
    int drifted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        COJson written;
        written.setDouble(value);
        COJson read(written.toString());
        if (read.getDouble() != value) ++drifted;
    }
    EXPECT_EQ(drifted, 0);
    EXPECT_EQ(COJson("0.30000000000000004").getDouble(), 0.1 + 0.2);
}

TEST(JsonDocument, HandlesFollowTheirValueOrStopReachingAnything) {
    COJson json("{}");
    ICOJsonValue* first = json.addMember("first");
    first->setInt(1);
    // Enough members that the member block moves several times.
    std::vector<ICOJsonValue*> members;
    for (int i = 0; i < 100; ++i) members.push_back(json.addMember("m" + std::to_string(i)));
    first->setInt(2);
    EXPECT_EQ(json.getMember("first")->getInt(), 2);
    for (int i = 0; i < 100; ++i) members[i]->setInt(i);
    EXPECT_EQ(json.getMember("m57")->getInt(), 57);

    // The last member moves into the place of a removed one; its handle follows, the removed one's stops.
    ICOJsonValue* last = members.back();
    json.removeMember("m10");
    EXPECT_FALSE(members[10]->isValid());
    members[10]->setInt(-1);
    EXPECT_FALSE(json.hasMember("m10"));
    last->setInt(990);
    EXPECT_EQ(json.getMember("m99")->getInt(), 990);

    ICOJsonValue* array = json.addMember("array");
    array->setArray();
    std::vector<ICOJsonValue*> elements;
    for (int i = 0; i < 50; ++i) elements.push_back(array->appendNew());
    ICOJsonValue* inner = elements[30]->addMember("deep");
    array->removeAt(3);
    elements[49]->setString("end");
    elements[4]->setString("four");
    EXPECT_EQ(array->getElement(48)->getString(), "end");
    EXPECT_EQ(array->getElement(3)->getString(), "four");
    EXPECT_FALSE(elements[3]->isValid());
    inner->setInt(7);
    EXPECT_EQ(array->getElement(29)->getMember("deep")->getInt(), 7);

    // Replacing a container: everything inside it is gone, and so is every handle onto it.
    array->setNull();
    EXPECT_FALSE(inner->isValid());
    EXPECT_FALSE(elements[10]->isValid());
    EXPECT_EQ(elements[10]->getType(), 0);
    EXPECT_TRUE(array->isValid());

    // A handle of the caller's that outlives its document reaches nothing.
    auto* mine = new COJsonValue(&json);
    std::unique_ptr<COJsonValue> copy;
    {
        COJson gone("[1]");
        copy = std::make_unique<COJsonValue>(*static_cast<COJsonValue*>(gone.getElement(0)));
    }
    EXPECT_FALSE(copy->isValid());
    copy->setInt(3);
    delete mine;
}

TEST(JsonDocument, NonFiniteDoubleStopsTheText) {
    COJson json("[1]");
    json.appendNew()->setDouble(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(json.toString(), "[1,");
}

}  // namespace
