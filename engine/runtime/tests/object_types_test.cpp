// Stored words of object types, form kinds, parameter modes and storage locations: exact inverses, ASCII case
// ignored, unknown words parse to the table's fallback.
#include "engine/runtime/ObjectTypes.h"

#include <gtest/gtest.h>

#include "engine/runtime/FormTypes.h"
#include "engine/runtime/StringTransform.h"

namespace corelline::test {
namespace {

TEST(ObjectTypes, EveryWordParsesBackToItsCodeInAnyCase) {
    int named = 0;
    for (int code = ObjectType::First - 2; code <= ObjectType::Last + 2; ++code) {
        const std::string word = objectTypeName(code);
        if (word.empty()) {
            continue;
        }
        ++named;
        SCOPED_TRACE(code);
        const int expected = word == "Jump" ? ObjectType::CMJump : code;
        EXPECT_EQ(objectTypeFromName(word), expected);
        EXPECT_EQ(objectTypeFromName(toLowerString(word)), expected);
        EXPECT_EQ(objectTypeFromName(toUpperString(word)), expected);
    }
    EXPECT_EQ(named, 246);  // the stored words: 242 distinct, "Jump" under five codes
}

TEST(ObjectTypes, KnownWordsAndFallbacks) {
    struct Case {
        int code;
        const char* word;
    };
    const Case words[] = {
        {476, "Table_PGSQL"},
        {477, "TableNormal_PGSQL"},
        {520, "TypePseudo_PGSQL"},
        {0, "Aggregate_PGSQL"},
        {549, "XMLSchema_ORA"},
        {527, "Unknown"},
        {367, "ProfileQueryExport"},
        {253, "Jump"},
        {2, ""},
        {550, ""},
        {-1, ""},
        {30, ""},  // a class code that is never stored
    };
    for (const Case& c : words) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(objectTypeName(c.code), c.word);
    }
    EXPECT_EQ(objectTypeFromName("table_pgsql"), 476);
    EXPECT_EQ(objectTypeFromName("JUMP"), 249);
    EXPECT_EQ(objectTypeFromName("Unknown"), 527);
    EXPECT_EQ(objectTypeFromName(""), 527);
    EXPECT_EQ(objectTypeFromName("Table_PGSQL "), 527);
    EXPECT_EQ(objectTypeFromName("CMTable_PGSQL"), 527);
    EXPECT_EQ(objectTypeFromName(std::string("Table_PGSQL\0x", 13)), 476);  // compared up to the first NUL
}

TEST(ObjectTypes, ConstantsNameTheClassesTheyCode) {
    EXPECT_EQ(ObjectType::CMTable_PGSQL, 476);
    EXPECT_EQ(ObjectType::CMQueryExportProfile, objectTypeFromName("ProfileQueryExport"));
    EXPECT_EQ(ObjectType::CMBackupProfile, objectTypeFromName("ProfileBackup"));
    EXPECT_EQ(ObjectType::CMConnSSHTunnel, objectTypeFromName("SSHTunnel"));
    EXPECT_EQ(ObjectType::Fallback, ObjectType::Unknown);
}

TEST(FormTypes, WordsRoundTripAndUnknownGivesZero) {
    int named = 0;
    for (int code = FormType::First - 1; code <= FormType::Last + 1; ++code) {
        const std::string word = formTypeName(code);
        if (word.empty()) {
            continue;
        }
        ++named;
        SCOPED_TRACE(code);
        EXPECT_EQ(formTypeFromName(toUpperString(word)), code);
    }
    EXPECT_EQ(named, 87);
    EXPECT_EQ(formTypeName(20), "DataSyncProfileManagerForm");
    EXPECT_EQ(formTypeName(22), "DataTransferProfileManagerForm");
    EXPECT_EQ(formTypeFromName("ReportView"), 78);
    EXPECT_EQ(formTypeFromName("ReportDesign"), 79);
    EXPECT_EQ(formTypeName(FormType::DesignForm), "DesignForm");
    EXPECT_EQ(formTypeName(7), "");
    EXPECT_EQ(formTypeName(97), "");
    EXPECT_EQ(formTypeFromName(""), 0);
    EXPECT_EQ(formTypeFromName("NoSuchForm"), 0);
}

TEST(FormTypes, ParameterModesAndStorageLocations) {
    const char* modes[] = {"None", "In", "Out", "InOut", "Variadic", "Table"};
    for (int mode = 0; mode < 6; ++mode) {
        EXPECT_EQ(parameterModeName(mode), modes[mode]);
        EXPECT_EQ(parameterModeFromName(toLowerString(modes[mode])), mode);
    }
    EXPECT_EQ(parameterModeName(6), "");
    EXPECT_EQ(parameterModeFromName("INOUT"), 3);
    EXPECT_EQ(parameterModeFromName("In Out"), 0);

    EXPECT_EQ(storageLocationName(0), "Local");
    EXPECT_EQ(storageLocationName(1), "Cloud");
    EXPECT_EQ(storageLocationName(2), "");
    EXPECT_EQ(storageLocationFromName("cloud"), 1);
    EXPECT_EQ(storageLocationFromName("Local"), 0);
    EXPECT_EQ(storageLocationFromName("elsewhere"), 0);
}

}  // namespace
}  // namespace corelline::test
