// The history window's form and its model's accessor over the shared history log centre.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/ICSHistoryLogCenter.h"
#include "engine/model/CMHistoryLogForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/session/CSHistoryLogForm.h"

namespace {

class HistoryLogFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        centre_ = factory_.getHistoryLogCenterFactory()->sharedCenter(nullptr);
        logId_ = centre_->openQueryLog();
        model_ = new CMHistoryLogForm;
        form_.reset(factory_.getHistoryLogFormFactory()->create(nullptr, model_));
        ASSERT_EQ(form_->open(), 0);
    }
    void TearDown() override { form_->close(); }

    std::int64_t log(const std::string& text) { return centre_->logStatement(logId_, nullptr, "", text); }
    void set(int id, bool value) {
        std::unique_ptr<ICSPropertyAccessor> accessor(
            factory_.getPropertyAccessorFactory()->createPropertyAccessor(model_));
        accessor->setBool(id, value, -1);
    }
    // The lines as the window reads them: through the accessor, then emptied.
    std::vector<std::string> take() {
        std::unique_ptr<ICSPropertyAccessor> accessor(
            factory_.getPropertyAccessorFactory()->createPropertyAccessor(model_));
        std::vector<std::string> lines;
        for (int i = 0; i < accessor->getCount(CMHistoryLogForm::PropLines); ++i)
            lines.push_back(accessor->getString(CMHistoryLogForm::PropLines, i));
        accessor->removeAllStrings(CMHistoryLogForm::PropLines);
        return lines;
    }
    void textOnly() {
        for (int id = CMHistoryLogForm::PropShowDate; id <= CMHistoryLogForm::PropShowExecuteTime; ++id) set(id, false);
    }

    CSAppFactory factory_;
    ICSHistoryLogCenter* centre_ = nullptr;
    std::int32_t logId_ = 0;
    CMHistoryLogForm* model_ = nullptr;  // owned by the form
    std::unique_ptr<ICSHistoryLogForm> form_;
};

TEST_F(HistoryLogFormTest, RefreshReadsOnlyAfterAChangeAndClearHidesWhatWasRead) {
    form_->refreshIfChanged();
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(model_->hasNewEntries);

    textOnly();
    log("SELECT 1");
    EXPECT_TRUE(model_->hasNewEntries);
    form_->refreshIfChanged();
    EXPECT_EQ(take(), std::vector<std::string>{"SELECT 1"});
    form_->refreshIfChanged();  // nothing new: the model keeps what the window left
    EXPECT_TRUE(take().empty());

    form_->clear();
    log("SELECT 2");
    form_->refreshIfChanged();
    EXPECT_EQ(take(), std::vector<std::string>{"SELECT 2"});
    form_->reload();
    EXPECT_EQ(take(), (std::vector<std::string>{"SELECT 1", "SELECT 2"}));

    // A closed form hears nothing.
    form_->close();
    model_->hasNewEntries = false;
    log("SELECT 3");
    EXPECT_FALSE(model_->hasNewEntries);
}

TEST_F(HistoryLogFormTest, FieldFlagsErrorsOnlyAndFilterShapeTheLines) {
    const std::int64_t bad = log("SELECT * FROM gone");
    centre_->logError(logId_, bad, nullptr, "", "relation \"gone\" does not exist");
    log("SELECT 1");

    set(CMHistoryLogForm::PropShowDate, false);
    set(CMHistoryLogForm::PropShowTime, false);
    set(CMHistoryLogForm::PropShowExecuteTime, false);
    form_->refilter();
    auto lines = take();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[][][][]\nSELECT * FROM gone");  // the extra field stays shown

    textOnly();
    set(CMHistoryLogForm::PropErrorsOnly, true);
    {
        std::unique_ptr<ICSPropertyAccessor> accessor(
            factory_.getPropertyAccessorFactory()->createPropertyAccessor(model_));
        accessor->setString(CMHistoryLogForm::PropFilterText, "GONE", -1);
        EXPECT_EQ(accessor->getString(CMHistoryLogForm::PropFilterText, -1), "GONE");
        EXPECT_TRUE(accessor->getBool(CMHistoryLogForm::PropErrorsOnly, -1));
        EXPECT_FALSE(accessor->getBool(10, -1));
    }
    form_->refilter();
    EXPECT_EQ(take(), (std::vector<std::string>{"SELECT * FROM gone", "relation \"gone\" does not exist"}));
}

TEST_F(HistoryLogFormTest, LineListEditsStayInsideTheList) {
    textOnly();
    log("a");
    log("b");
    form_->refilter();
    std::unique_ptr<ICSPropertyAccessor> accessor(factory_.getPropertyAccessorFactory()->createPropertyAccessor(model_));
    accessor->setString(CMHistoryLogForm::PropLines, "x", 5);
    accessor->removeStringAt(CMHistoryLogForm::PropLines, -1);
    EXPECT_EQ(accessor->getString(CMHistoryLogForm::PropLines, 2), "");
    accessor->setString(CMHistoryLogForm::PropLines, "A", 0);
    accessor->removeStringAt(CMHistoryLogForm::PropLines, 1);
    EXPECT_EQ(model_->lines, std::vector<std::string>{"A"});
}

}  // namespace
