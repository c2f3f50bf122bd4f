// The controller's engine forms by kind: the table of kinds, the open-form list, and a form's end after close and
// unregister in either order and at once from two threads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/datasets/ICSTableViewForm.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMFormServices.h"
#include "engine/model/CMQueryDesignForm.h"
#include "engine/model/CMRecoverForm.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/ICSDesignForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/session/CSConsoleForm.h"
#include "engine/session/CSHistoryLogForm.h"
#include "engine/session/ICSRecoverForm.h"
#include "engine/session/CSSQLFileExecutorForm.h"
#include "engine/sqlexec/ICSExecuteQueryDesignForm.h"

namespace corelline::test {
namespace {

class ControllerFormsTest : public ::testing::Test {
protected:
    const COList<ICSForm*>& openForms() const { return context.getFormServices()->getForms(); }
    void end(ICSForm* form) {
        controller.formClose(form);
        controller.formUnregister(form);
    }

    ICSAppFactory* app = CSAppFactory::instance();
    CMContext context;
    CCDivurur controller{app, &context};
};

struct KindCase {
    std::int32_t kind;
    // Whether the made form is of the expected kind; null: no form is made.
    std::function<bool(ICSForm*)> isExpected;
};

template <class T>
std::function<bool(ICSForm*)> is() {
    return [](ICSForm* form) {
        return dynamic_cast<T*>(form) != nullptr && CCDivurur::formIsDesignForm(form) == std::is_same_v<T, ICSDesignForm>;
    };
}

TEST_F(ControllerFormsTest, KindsMakeTheirFormsOrNone) {
    const std::vector<KindCase> cases{
        {0, nullptr},
        {98, nullptr},
        {-3, nullptr},
        {47, nullptr},  // no factory
        {12, nullptr},  // a console of a server kind not served
        {83, nullptr},  // a query execution of a server kind not served: its model is freed
        {14, is<CSConsoleForm_PGSQL>()},
        {39, is<ICSHistoryLogForm>()},
        {69, is<ICSSQLFileExecutorForm>()},
        {74, is<ICSTableViewForm>()},
        {25, is<ICSDesignForm>()},  // the designers' default kind
        {77, is<ICSDesignForm>()},
        {86, [](ICSForm* form) {
             return dynamic_cast<ICSExecuteQueryDesignForm*>(form) != nullptr &&
                    dynamic_cast<CMQueryDesignForm*>(form->getModel()) != nullptr;
         }},
        {90, [](ICSForm* form) {
             return dynamic_cast<ICSRecoverForm*>(form) != nullptr &&
                    dynamic_cast<CMRecoverForm*>(form->getModel()) != nullptr;
         }},
    };
    for (const KindCase& each : cases) {
        SCOPED_TRACE(each.kind);
        ICSForm* form = controller.formCreate(each.kind);
        if (!each.isExpected) {
            EXPECT_EQ(form, nullptr);
            EXPECT_EQ(openForms().count(), 0U);
            continue;
        }
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(each.isExpected(form));
        EXPECT_EQ(openForms().count(), 1U);
        EXPECT_EQ(controller.formCMObject(form), form->getModel());
        end(form);
        EXPECT_EQ(openForms().count(), 0U);
    }
    EXPECT_FALSE(CCDivurur::formIsDesignForm(nullptr));
    EXPECT_EQ(CCDivurur::formHolder(nullptr), nullptr);
}

TEST_F(ControllerFormsTest, FormsOfOneKindAreListedInOrderAndUnregisteredAlone) {
    ICSForm* first = controller.formCreate(39);
    ICSForm* second = controller.formCreate(39);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(openForms().count(), 2U);
    EXPECT_EQ(openForms().at(0), first);
    EXPECT_EQ(openForms().at(1), second);

    // Unregistered but still open: the window may still use it until it closes it.
    controller.formUnregister(first);
    ASSERT_EQ(openForms().count(), 1U);
    EXPECT_EQ(openForms().at(0), second);
    controller.formOpen(first);
    controller.formClose(first);  // closed last: freed now

    CMSchema_PGSQL schema;
    controller.formSetHolder(second, &schema);
    EXPECT_EQ(CCDivurur::formHolder(second), &schema);
    controller.formSetHolder(second, nullptr);
    EXPECT_EQ(CCDivurur::formHolder(second), nullptr);
    end(second);
}

TEST_F(ControllerFormsTest, ToolsAddTheirRowsToTheTable) {
    CCDivurur::registerFormMaker(47, [](ICSAppFactory* app, CMContext* context, std::int32_t) {
        return CCDivurur::MadeForm{new CSConsoleForm_PGSQL(app, context), nullptr};
    });
    ICSForm* form = controller.formCreate(47);
    CCDivurur::registerFormMaker(47, nullptr);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(dynamic_cast<CSConsoleForm_PGSQL*>(form), nullptr);
    end(form);
    EXPECT_EQ(controller.formCreate(47), nullptr);
}

TEST_F(ControllerFormsTest, DefaultValuesOfAFormWithoutADefaultObjectAreEmpty) {
    ICSForm* form = controller.formCreate(39);
    ASSERT_NE(form, nullptr);
    for (ICSForm* each : {form, static_cast<ICSForm*>(nullptr)}) {
        EXPECT_EQ(controller.formDefaultInt(each, 0, -1), 0);
        EXPECT_FALSE(controller.formDefaultBool(each, 0, -1));
        EXPECT_EQ(controller.formDefaultString(each, 0, -1), "");
        EXPECT_EQ(controller.formDefaultUInt64(each, 0, -1), 0U);
        EXPECT_EQ(controller.formDefaultDouble(each, 0, -1), 0.0);
    }
    end(form);
}

// The window closes its form on the shared queue and unregisters it on the main thread: whichever comes last
// frees the form (and the model it does not own), exactly once.
TEST_F(ControllerFormsTest, CloseRacingUnregisterFreesTheFormOnce) {
    for (std::int32_t kind : {39, 86}) {
        for (int round = 0; round < 50; ++round) {
            ICSForm* form = controller.formCreate(kind);
            ASSERT_NE(form, nullptr);
            controller.formOpen(form);
            std::thread closer([&] { controller.formClose(form); });
            std::thread unregisterer([&] { controller.formUnregister(form); });
            closer.join();
            unregisterer.join();
        }
    }
    EXPECT_EQ(openForms().count(), 0U);
}

}  // namespace
}  // namespace corelline::test
