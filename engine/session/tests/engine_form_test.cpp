// The engine forms' base: the object chain a form is related to, its default steps, and its accessor helpers.
#include "engine/session/CSForm.h"

#include <gtest/gtest.h>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSyncLockCenter.h"

namespace corelline::test {
namespace {

class ToolForm : public CSForm {
public:
    ToolForm() : CSForm(CSAppFactory::instance(), nullptr) {}
    CMForm* getModel() override { return nullptr; }
    using CSForm::accessorForRead;
    using CSForm::accessorForWrite;
    using CSForm::releaseAccessor;
};

TEST(EngineFormTest, RelatedToItsObjectAndItsAncestorsOnly) {
    ToolForm form;
    CMBase parent(21);
    CMBase object(406);
    CMBase child(476);
    object.setParent(&parent);
    child.setParent(&object);
    EXPECT_FALSE(form.isRelatedTo(nullptr));
    EXPECT_FALSE(form.isRelatedTo(&object));
    form.setObject(&object);
    EXPECT_EQ(form.getObject(), &object);
    EXPECT_TRUE(form.isRelatedTo(&object));
    EXPECT_TRUE(form.isRelatedTo(&parent));
    EXPECT_FALSE(form.isRelatedTo(&child));
    EXPECT_FALSE(form.isRelatedTo(nullptr));
    EXPECT_EQ(form.open(), 0);
    EXPECT_EQ(form.open(), 0);
    EXPECT_EQ(form.close(), 0);
    EXPECT_EQ(form.close(), 0);
}

TEST(EngineFormTest, AccessorHelpersLockAndRelease) {
    ToolForm form;
    CMTable_PGSQL table;
    ICSSyncLockCenter* centre = CSAppFactory::instance()->getSyncLockCenterFactory()->getShared();
    const auto key = reinterpret_cast<std::uintptr_t>(&table);
    ICSPropertyAccessor* writer = form.accessorForWrite(&table);
    EXPECT_TRUE(centre->isWriteLocked(key));
    form.releaseAccessor(writer);
    EXPECT_FALSE(centre->isWriteLocked(key));
    ICSPropertyAccessor* reader = form.accessorForRead(&table);
    EXPECT_TRUE(reader->isLocked() && !reader->isWriteLocked());
    form.releaseAccessor(reader);
    form.releaseAccessor(nullptr);
    EXPECT_FALSE(centre->isReadLocked(key));
}

}  // namespace
}  // namespace corelline::test
