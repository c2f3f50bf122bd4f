// The controller's export-form methods: each reaches its operation of an export form, and a null form or a form of
// another kind gets null, false or nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSFlowController.h"

namespace corelline::test {
namespace {

// A form of another kind: every operation is a no-op.
class PlainForm : public virtual ICSForm {
public:
    CMForm* getModel() override { return nullptr; }
    CMBase* getObject() override { return nullptr; }
    void setObject(CMBase*) override {}
    bool isRelatedTo(CMBase*) override { return false; }
    std::int32_t open() override { return 0; }
    std::int32_t close() override { return 0; }
    void performCommand(CMVariantMap*) override {}
};

// An export form that records every call and answers what the test sets.
class RecordingExportForm final : public PlainForm, public ICSExportForm {
public:
    CMObject* getExportModel() override { return &model; }
    ICSFlowController* getFlowController() override { return flow.get(); }
    void prepare(std::uint32_t objectType) override { calls.push_back("prepare " + std::to_string(objectType)); }
    void setPrepareCallback(CSExportPrepareCallback callback) override { this->callback = std::move(callback); }
    void verifyFileFormatSupport() override { calls.push_back("verify"); }
    void updateProperty(std::uint32_t id) override { calls.push_back("update " + std::to_string(id)); }
    bool checkProperty(std::uint32_t id) override {
        calls.push_back("check property " + std::to_string(id));
        return passes;
    }
    bool checkItems(std::uint32_t kind) override {
        calls.push_back("check items " + std::to_string(kind));
        return passes;
    }

    CMObject model{0};
    std::unique_ptr<ICSFlowController> flow{CSAppFactory::instance()->getFlowControllerFactory()->create()};
    bool passes = true;
    CSExportPrepareCallback callback;
    std::vector<std::string> calls;
};

TEST(ExportFormBridgeTest, EachMethodReachesItsOperationOfAnExportForm) {
    RecordingExportForm form;
    ICSForm* asForm = &form;
    EXPECT_EQ(CCDivurur::exportFormTarget(nullptr, asForm), &form.model);
    ASSERT_NE(form.flow, nullptr);
    EXPECT_EQ(CCDivurur::exportFormFlowController(nullptr, asForm), form.flow.get());
    CCDivurur::exportFormSetObjectType(nullptr, asForm, 544);
    int prepared = 0;
    CCDivurur::exportFormSetPrepareCallback(nullptr, asForm, [&prepared] { ++prepared; });
    ASSERT_TRUE(form.callback);
    form.callback();
    EXPECT_EQ(prepared, 1);
    CCDivurur::exportFormVerifyFileFormatSupport(nullptr, asForm);
    CCDivurur::exportFormUpdateProperty(nullptr, asForm, 7);
    EXPECT_TRUE(CCDivurur::exportFormCheckProperty(nullptr, asForm, 14));
    EXPECT_TRUE(CCDivurur::exportFormCheckItems(nullptr, asForm, 1));
    form.passes = false;
    EXPECT_FALSE(CCDivurur::exportFormCheckProperty(nullptr, asForm, 14));
    EXPECT_FALSE(CCDivurur::exportFormCheckItems(nullptr, asForm, 4));
    EXPECT_EQ(form.calls, (std::vector<std::string>{"prepare 544", "verify", "update 7", "check property 14",
                                                    "check items 1", "check property 14", "check items 4"}));
}

TEST(ExportFormBridgeTest, NullAndForeignFormsGetNullFalseOrNothing) {
    PlainForm plain;
    for (ICSForm* form : {static_cast<ICSForm*>(nullptr), static_cast<ICSForm*>(&plain)}) {
        EXPECT_EQ(CCDivurur::exportFormTarget(nullptr, form), nullptr);
        EXPECT_EQ(CCDivurur::exportFormFlowController(nullptr, form), nullptr);
        EXPECT_FALSE(CCDivurur::exportFormCheckProperty(nullptr, form, 14));
        EXPECT_FALSE(CCDivurur::exportFormCheckItems(nullptr, form, 1));
        // The four operations without an answer leave a form of another kind alone rather than reach into it.
        CCDivurur::exportFormSetObjectType(nullptr, form, 544);
        CCDivurur::exportFormSetPrepareCallback(nullptr, form, [] {});
        CCDivurur::exportFormVerifyFileFormatSupport(nullptr, form);
        CCDivurur::exportFormUpdateProperty(nullptr, form, 7);
    }
}

}  // namespace
}  // namespace corelline::test
