// The find-in-database form's accessor: every id reads what it writes, the two object setters, the read-only
// results and their bounds, and ids the form does not have.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/accessors/CSFindInDBFormPropertyAccessor.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/tools/CMFindInDBForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

using Accessor = CSFindInDBFormPropertyAccessor;

class FindInDBFormAccessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        accessor_.reset(CSAppFactory::instance()->getPropertyAccessorFactory()->createPropertyAccessor(&form_));
        ASSERT_NE(dynamic_cast<Accessor*>(accessor_.get()), nullptr) << "the factory serves the form's code";
        accessor_->beginWrite();
    }
    void TearDown() override { accessor_->endLock(); }

    Accessor& findAccessor() { return *static_cast<Accessor*>(accessor_.get()); }

    CMFindInDBForm form_;
    std::unique_ptr<ICSPropertyAccessor> accessor_;
};

TEST_F(FindInDBFormAccessorTest, ANewFormSearchesDataForContainedTextWithNothingIncluded) {
    EXPECT_EQ(form_.getObjectType(), ObjectType::CMFindInDBForm);
    EXPECT_EQ(accessor_->getObject(Accessor::PropScope, -1), nullptr);
    EXPECT_EQ(accessor_->getString(Accessor::PropSearchText, -1), "");
    for (std::int32_t id = Accessor::PropLookIn; id <= Accessor::PropMatchedCount; ++id) {
        EXPECT_EQ(accessor_->getInt(id, -1), 0) << id;
    }
    for (std::int32_t id = Accessor::PropCaseSensitive; id <= Accessor::PropIncludeMaterializedView; ++id) {
        EXPECT_FALSE(accessor_->getBool(id, -1)) << id;
    }
    EXPECT_EQ(accessor_->getCount(Accessor::PropResults), 0);
}

TEST_F(FindInDBFormAccessorTest, EachIdReadsBackWhatWasWrittenAndTouchesNoOther) {
    accessor_->setString(Accessor::PropSearchText, "needle", -1);
    accessor_->setInt(Accessor::PropLookIn, 1, -1);
    accessor_->setInt(Accessor::PropSearchMode, 3, -1);
    accessor_->setInt(Accessor::PropObjectCount, 42, -1);
    accessor_->setInt(Accessor::PropMatchedCount, -7, -1);  // stored as given
    EXPECT_EQ(form_.searchText, "needle");
    EXPECT_EQ(form_.lookIn, 1);
    EXPECT_EQ(form_.searchMode, CMFindInDBForm::RegularExpression);
    EXPECT_EQ(accessor_->getInt(Accessor::PropObjectCount, -1), 42);
    EXPECT_EQ(accessor_->getInt(Accessor::PropMatchedCount, -1), -7);

    // One flag at a time: only the written one changes.
    bool* const flags[] = {&form_.caseSensitive,   &form_.includeTable, &form_.includeView,
                           &form_.includeFunction, &form_.includeQuery, &form_.includeIndex,
                           &form_.includeTrigger,  &form_.includeEvent, &form_.includeMaterializedView};
    for (std::int32_t id = Accessor::PropCaseSensitive; id <= Accessor::PropIncludeMaterializedView; ++id) {
        accessor_->setBool(id, true, -1);
        for (std::int32_t other = Accessor::PropCaseSensitive; other <= Accessor::PropIncludeMaterializedView;
             ++other) {
            EXPECT_EQ(*flags[other - Accessor::PropCaseSensitive], other == id) << id << " / " << other;
            EXPECT_EQ(accessor_->getBool(other, -1), other == id);
        }
        accessor_->setBool(id, false, -1);
    }

    // Ids the form does not have, or of another kind, read as nothing and ignore writes.
    accessor_->setString(Accessor::PropLookIn, "x", -1);
    accessor_->setInt(Accessor::PropSearchText, 5, -1);
    accessor_->setBool(Accessor::PropResults, true, -1);
    accessor_->setInt(99, 1, -1);
    EXPECT_EQ(accessor_->getString(99, -1), "");
    EXPECT_EQ(accessor_->getInt(Accessor::PropCaseSensitive, -1), 0);
    EXPECT_FALSE(accessor_->getBool(Accessor::PropLookIn, -1));
    EXPECT_EQ(accessor_->getObject(Accessor::PropSearchText, -1), nullptr);
    EXPECT_EQ(accessor_->getCount(Accessor::PropScope), 0);
    EXPECT_EQ(form_.searchText, "needle");
    EXPECT_EQ(form_.lookIn, 1);
}

TEST_F(FindInDBFormAccessorTest, ThePlainSetterStoresAnyScopeTheSecondOnlyHolders) {
    CMSchema_PGSQL schema;
    CMBase notAHolder(ObjectType::CMRange);
    CMObject* const schemaLock = schema.getLockOwner();

    findAccessor().setObjectProperty(Accessor::PropScope, &notAHolder);
    EXPECT_EQ(accessor_->getObject(Accessor::PropScope, -1), nullptr);
    findAccessor().setObjectProperty(Accessor::PropScope, &schema);
    EXPECT_EQ(accessor_->getObject(Accessor::PropScope, -1), &schema);
    findAccessor().setObjectProperty(Accessor::PropScope, &notAHolder);
    EXPECT_EQ(form_.getScope(), nullptr) << "a non-holder clears the scope";

    accessor_->setObject(Accessor::PropScope, &notAHolder, -1);
    EXPECT_EQ(accessor_->getObject(Accessor::PropScope, -1), &notAHolder);
    accessor_->setObject(Accessor::PropScope, &schema, -1);
    EXPECT_EQ(form_.getScope(), &schema);
    EXPECT_EQ(schema.getLockOwner(), schemaLock) << "the scope stays under its own tree's lock";
    accessor_->setObject(Accessor::PropScope, nullptr, -1);
    EXPECT_EQ(form_.getScope(), nullptr);
}

TEST_F(FindInDBFormAccessorTest, ResultsAreCountedReadByIndexAndBoundsChecked) {
    auto* first = new CMFindInDBResult();
    first->name = "orders";
    auto* second = new CMFindInDBResult();
    second->getContents()->add(new CMFindInDBResultContent());  // deleted with its result
    form_.addResult(first);
    form_.addResult(second);

    EXPECT_EQ(accessor_->getCount(Accessor::PropResults), 2);
    EXPECT_EQ(accessor_->getObject(Accessor::PropResults, 0), first);
    EXPECT_EQ(accessor_->getObject(Accessor::PropResults, 1), second);
    EXPECT_THROW(accessor_->getObject(Accessor::PropResults, 2), std::out_of_range);
    EXPECT_THROW(accessor_->getObject(Accessor::PropResults, -1), std::out_of_range);

    CMFindInDBResult notAdded;
    accessor_->insertObject(Accessor::PropResults, &notAdded, -1);  // the search fills the list, not the accessor
    EXPECT_EQ(accessor_->getCount(Accessor::PropResults), 2);
}

TEST(FindInDBModels, NewContentAndResultDefaults) {
    CMFindInDBResultContent content;
    EXPECT_EQ(content.propertyType, 3);
    EXPECT_EQ(content.object, nullptr);
    CMFindInDBResult result;
    EXPECT_EQ(result.getContents()->count(), 0u);
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(result.getObjectType(), ObjectType::CMFindInDBResult);
}

}  // namespace
}  // namespace corelline::test
