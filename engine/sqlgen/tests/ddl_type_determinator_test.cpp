// The DDL type determinator over the engine's real version supports and conditional mappings: create plans of the
// table kinds around the partitioning threshold, a failing creatable condition, alteration plans of types 0 to 4,
// companions of changed and warned properties, and a failing alterable condition.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/sqlgen/CSDDLTypeDeterminator.h"

namespace corelline::test {
namespace {

struct Determinator {
    Determinator(std::int32_t objectType, std::uint64_t version) {
        param.serverVersionNumber = version;
        param.setServerVersion(static_cast<int>(version));
        determinator.reset(
            CSAppFactory::instance()->getDDLTypeDeterminatorFactory()->createDDLTypeDeterminator(objectType, &param));
    }
    CMSQLGenParam param;
    std::unique_ptr<ICSDDLTypeDeterminator> determinator;
};

STDDLPlan plan(std::int32_t type, CSPropertySet create, CSPropertySet nestedCreate, CSPropertySet alter,
               CSPropertySet nestedAlter, CSPropertySet separate) {
    return {type, std::move(create), std::move(nestedCreate), std::move(alter), std::move(nestedAlter),
            std::move(separate)};
}

}  // namespace
}  // namespace corelline::test

// Readable plans in failure messages.
void PrintTo(const STDDLPlan& p, std::ostream* out) {
    auto print = [out](const char* label, const CSPropertySet& set) {
        *out << " " << label << " {";
        for (std::int32_t id : set) {
            *out << " " << id;
        }
        *out << " }";
    };
    *out << "type " << p.ddlType;
    print("create", p.createSet);
    print("nested", p.nestedCreateLists);
    print("alter", p.alterSet);
    print("nested", p.nestedAlterLists);
    print("separate", p.separateChildLists);
}

namespace corelline::test {
namespace {

// Every table property a 15 server supports for an ordinary table.
const CSPropertySet kTableRelated = {0, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

struct CreateCase {
    const char* label;
    std::int32_t objectType;
    std::uint64_t version;
    CSPropertySet properties;
    STDDLPlan expected;
};

TEST(DDLTypeDeterminatorTest, CreatePlans) {
    const CreateCase cases[] = {
        {"nothing asked", 477, 150000, {}, STDDLPlan{}},
        {"only separate lists", 477, 150000, {22, 23}, plan(1, {}, {}, {}, {}, {22, 23})},
        // Owner and comment cannot be given in CREATE TABLE: they move to the ALTER after it.
        {"ordinary table", 477, 150000, {0, 8, 9, 12, 16, 17, 22, 34},
         plan(1, {0, 12, 16, 17}, {16, 17}, {8, 9}, {}, {22, 34})},
        // Partitioning exists from 10 on: below it the strategy and the keys are neither created nor nested.
        {"partitioned below 10", 479, 99999, {0, 16, 30, 33, 34}, plan(1, {0, 16}, {16}, {30, 33, 34}, {}, {})},
        {"partitioned from 10", 479, 100000, {0, 16, 30, 33, 34}, plan(1, {0, 16, 30, 33}, {16, 33}, {}, {}, {34})},
        // A foreign table is never created WITH OIDS: its creatable condition fails and the flag is altered after.
        {"foreign table with OIDs", 478, 110000, {0, 7}, plan(1, {0}, {}, {7}, {}, {})},
        {"ordinary table with OIDs", 477, 110000, {0, 7}, plan(1, {0, 7}, {}, {}, {}, {})},
        // A kind without a version support gets no plan.
        {"kind without support", 9999, 150000, {0, 1}, STDDLPlan{}},
    };
    for (const CreateCase& c : cases) {
        Determinator d(c.objectType, c.version);
        // The object only reaches the creatable conditions; every table kind is a CMTable_PGSQL with its code.
        CMTable_PGSQL table(c.objectType);
        const bool isTable = c.objectType >= 476 && c.objectType <= 480;
        EXPECT_EQ(d.determinator->obtainCreatePlan(isTable ? &table : nullptr, c.properties), c.expected) << c.label;
    }
    // Without an object no condition is asked.
    Determinator foreign(478, 110000);
    EXPECT_EQ(foreign.determinator->obtainCreatePlan(nullptr, {0, 7}), plan(1, {0, 7}, {}, {}, {}, {}));
}

struct AlterCase {
    const char* label;
    std::int32_t objectType;
    CSPropertySet changed;
    CSPropertySet related;
    CSPropertySet warned;
    STDDLPlan expected;
};

// What CREATE TABLE carries of the related set, with owner, comment and cluster index altered after it.
const STDDLPlan kTableRecreated =
    plan(4, {0, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21}, {16, 17, 18, 19, 20, 21}, {8, 9, 15}, {}, {22, 23, 24});

TEST(DDLTypeDeterminatorTest, AlterPlans) {
    const AlterCase cases[] = {
        {"nothing changed", 477, {}, kTableRelated, {}, STDDLPlan{}},
        {"owner and comment", 477, {8, 9}, kTableRelated, {}, plan(2, {}, {}, {8, 9}, {}, {})},
        // Columns and keys are altered through their nested generators.
        {"columns and a key", 477, {16, 17, 12}, kTableRelated, {}, plan(2, {}, {}, {12, 16, 17}, {16, 17}, {})},
        // The foreign server is creatable but not alterable: the table is dropped and created again.
        {"foreign server", 478, {25, 8}, kTableRelated, {}, kTableRecreated},
        {"recreate beside a warning elsewhere", 478, {25}, kTableRelated, {9}, kTableRecreated},
        {"recreate refused by a warning", 478, {25, 8}, kTableRelated, {8}, STDDLPlan{}},
        {"separate lists only when related", 477, {8, 22}, {0, 8}, {}, plan(2, {}, {}, {8}, {}, {})},
        {"separate lists related", 477, {8, 22}, kTableRelated, {}, plan(2, {}, {}, {8}, {}, {22})},
        {"alter set within the related set", 477, {8, 9}, {0, 9}, {}, plan(2, {}, {}, {9}, {}, {})},
        // The enum's creatable properties are its name and labels: changing both alters everything CREATE sets.
        {"every creatable property", 519, {0, 37}, {0, 3, 6, 37}, {}, plan(3, {}, {}, {0, 37}, {}, {})},
        {"one creatable property", 519, {37}, {0, 3, 6, 37}, {}, plan(2, {}, {}, {37}, {}, {})},
        // A column's default kind pulls in its expression; a warned property takes its companions out again.
        {"companions", 487, {14}, {0, 4, 13, 14, 15, 16}, {}, plan(2, {}, {}, {14, 15}, {}, {})},
        {"companions of a warning", 487, {14, 16}, {0, 4, 13, 14, 15, 16}, {15}, plan(2, {}, {}, {16}, {}, {})},
    };
    for (const AlterCase& c : cases) {
        Determinator d(c.objectType, 150000);
        EXPECT_EQ(d.determinator->obtainAlterPlan(c.changed, c.related, c.warned), c.expected) << c.label;
    }
}

TEST(DDLTypeDeterminatorTest, AFailingAlterableConditionRecreates) {
    Determinator d(519, 150000);
    CMTypeEnum_PGSQL stored;
    stored.name = "mood";
    stored.addLabel("sad");
    stored.addLabel("happy");
    const CSPropertySet related = {0, 3, 6, 37};

    // New labels between the stored ones can be added in place.
    std::unique_ptr<CMTypeEnum_PGSQL> added(stored.copy());
    added->insertLabel("ok", 1);
    STDDLPlan alter = d.determinator->obtainAlterPlan({37}, related, {});
    d.determinator->checkAlterPlan(alter, added.get(), &stored, related);
    EXPECT_EQ(alter, plan(2, {}, {}, {37}, {}, {}));

    // A dropped label cannot: the type is dropped and created with the edited object's creatable properties.
    std::unique_ptr<CMTypeEnum_PGSQL> dropped(stored.copy());
    dropped->mutableLabels().removeValue("sad");
    STDDLPlan recreate = d.determinator->obtainAlterPlan({37}, related, {});
    d.determinator->checkAlterPlan(recreate, dropped.get(), &stored, related);
    EXPECT_EQ(recreate, plan(4, {0, 37}, {}, {3, 6}, {}, {}));

    // Only alteration plans are checked.
    STDDLPlan create = d.determinator->obtainCreatePlan(dropped.get(), related);
    const STDDLPlan before = create;
    d.determinator->checkAlterPlan(create, dropped.get(), &stored, related);
    EXPECT_EQ(create, before);
}

TEST(DDLTypeDeterminatorTest, TheFactoryMakesOneDeterminatorPerCall) {
    CMSQLGenParam param;
    ICSDDLTypeDeterminatorFactory* factory = CSAppFactory::instance()->getDDLTypeDeterminatorFactory();
    std::unique_ptr<ICSDDLTypeDeterminator> first(factory->createDDLTypeDeterminator(477, &param));
    std::unique_ptr<ICSDDLTypeDeterminator> second(factory->createDDLTypeDeterminator(477, &param));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
}

}  // namespace
}  // namespace corelline::test
