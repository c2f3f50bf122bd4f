// The controller's named value maps: every kind read back by its own getter with the found flag, absent keys and
// a null map, a key whose kind changes, and object addresses that the map never frees.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "bridge/CCDivurur.h"
#include "engine/model/CMVariantMap.h"

namespace corelline::test {
namespace {

// What each getter answers for one key, with the found flag each gives.
struct Read {
    std::string text;
    std::int32_t integer = 0;
    float single = 0;
    double real = 0;
    void* object = nullptr;
    bool allFound = false;
    bool noneFound = false;
};

Read readAll(CMVariantMap* map, const std::string& key) {
    Read read;
    bool found[5] = {};
    read.text = CCDivurur::variantMapGetString(map, key, &found[0]);
    read.integer = CCDivurur::variantMapGetInt(map, key, &found[1]);
    read.single = CCDivurur::variantMapGetFloat(map, key, &found[2]);
    read.real = CCDivurur::variantMapGetDouble(map, key, &found[3]);
    read.object = CCDivurur::variantMapGetObject(map, key, &found[4]);
    read.allFound = found[0] && found[1] && found[2] && found[3] && found[4];
    read.noneFound = !found[0] && !found[1] && !found[2] && !found[3] && !found[4];
    return read;
}

TEST(ControllerVariantMap, EachKindReadsBackThroughItsGetter) {
    int target = 7;
    CMVariantMap* map = CCDivurur::variantMapCreate("CreateWizardInput");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name, "CreateWizardInput");
    CCDivurur::variantMapSetString(map, "name", "O'Brien");
    CCDivurur::variantMapSetString(map, "empty", "");
    CCDivurur::variantMapSetInt(map, "count", -42);
    CCDivurur::variantMapSetFloat(map, "ratio", 0.5F);
    CCDivurur::variantMapSetDouble(map, "scale", 2.25);
    CCDivurur::variantMapSetObject(map, "target", &target);

    struct Case {
        const char* key;
        std::string text;
        std::int32_t integer;
        double real;
        void* object;
    };
    const Case cases[] = {
        {"name", "O'Brien", 0, 0, nullptr},  {"empty", "", 0, 0, nullptr},  // present although empty
        {"count", "-42", -42, -42, nullptr}, {"ratio", "", 0, 0.5, nullptr},
        {"scale", "", 2, 2.25, nullptr},     {"target", "", 0, 0, &target},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Read read = readAll(map, c.key);
        EXPECT_TRUE(read.allFound);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.integer, c.integer);
        EXPECT_DOUBLE_EQ(read.real, c.real);
        EXPECT_FLOAT_EQ(read.single, static_cast<float>(c.real));
        EXPECT_EQ(read.object, c.object);
    }
    // Absent keys, and every key of a null map, give the empty values and say so.
    for (CMVariantMap* holder : {map, static_cast<CMVariantMap*>(nullptr)}) {
        const Read read = readAll(holder, holder == map ? "missing" : "name");
        EXPECT_TRUE(read.noneFound);
        EXPECT_EQ(read.text, "");
        EXPECT_EQ(read.integer, 0);
        EXPECT_EQ(read.real, 0);
        EXPECT_EQ(read.object, nullptr);
    }
    // Without a found flag the getters answer the same.
    EXPECT_EQ(CCDivurur::variantMapGetInt(map, "count"), -42);
    CCDivurur::variantMapSetString(nullptr, "name", "x");  // ignored
    CCDivurur::variantMapRelease(map);
    CCDivurur::variantMapRelease(nullptr);
    EXPECT_EQ(target, 7);
}

TEST(ControllerVariantMap, ASetReplacesTheKeysValueAndItsKind) {
    CMVariantMap* map = CCDivurur::variantMapCreate("m");
    // A text replaced by a double: the text is gone (ASan sees it freed once, with the map).
    CCDivurur::variantMapSetString(map, "k", std::string(64, 'x'));
    CCDivurur::variantMapSetDouble(map, "k", 2.5);
    EXPECT_EQ(CCDivurur::variantMapGetString(map, "k"), "");
    EXPECT_DOUBLE_EQ(CCDivurur::variantMapGetDouble(map, "k"), 2.5);
    // An object replaced by a text: the object it named stays untouched.
    auto* owned = new std::string("kept");
    CCDivurur::variantMapSetObject(map, "o", owned);
    CCDivurur::variantMapSetString(map, "o", "now text");
    EXPECT_EQ(CCDivurur::variantMapGetObject(map, "o"), nullptr);
    EXPECT_EQ(CCDivurur::variantMapGetString(map, "o"), "now text");
    EXPECT_EQ(*owned, "kept");
    delete owned;
    // A form reading the command as the function wizard's input sees the controller's integer and texts.
    CCDivurur::variantMapSetInt(map, "params.count", 3);
    CCDivurur::variantMapSetString(map, "digits", "12");
    EXPECT_EQ(map->getInteger("params.count"), 3);
    EXPECT_EQ(map->getString("params.count"), "3");
    EXPECT_EQ(CCDivurur::variantMapGetInt(map, "digits"), 12);
    CCDivurur::variantMapSetDouble(map, "nan", std::nan(""));
    EXPECT_EQ(CCDivurur::variantMapGetInt(map, "nan"), 0);
    CCDivurur::variantMapRelease(map);
}

}  // namespace
}  // namespace corelline::test
