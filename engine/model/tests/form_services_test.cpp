// Form services: the order of inserted forms, removal without deletion, and deletion of the forms left at the end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/model/CMFormServices.h"
#include "engine/model/ICSForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSForm.h"

namespace corelline::test {
namespace {

class CountedForm : public CSForm {
public:
    explicit CountedForm(int& deletions) : CSForm(CSAppFactory::instance(), nullptr), m_deletions(deletions) {}
    CMForm* getModel() override { return nullptr; }
    ~CountedForm() override { ++m_deletions; }

private:
    int& m_deletions;
};

std::vector<ICSForm*> listed(const CMFormServices& services) {
    return std::vector<ICSForm*>(services.getForms().begin(), services.getForms().end());
}

class FormServicesTest : public ::testing::Test {
protected:
    int deletions = 0;
    std::unique_ptr<CMFormServices> services = std::make_unique<CMFormServices>();
    ICSForm* a = new CountedForm(deletions);
    ICSForm* b = new CountedForm(deletions);
    ICSForm* c = new CountedForm(deletions);
};

TEST(FormServicesTypeTest, CarriesItsObjectType) {
    CMFormServices services;
    EXPECT_EQ(services.getObjectType(), ObjectType::CMFormServices);
}

TEST_F(FormServicesTest, InsertsByPosition) {
    services->insertForm(a, -1);
    services->insertForm(b, 0);
    EXPECT_EQ(listed(*services), (std::vector<ICSForm*>{b, a}));
    services->insertForm(c, 1);
    EXPECT_EQ(listed(*services), (std::vector<ICSForm*>{b, c, a}));
    services->removeForm(c);
    services->insertForm(c, 2);  // position == count appends
    EXPECT_EQ(listed(*services), (std::vector<ICSForm*>{b, a, c}));
}

TEST_F(FormServicesTest, RemoveTakesOutWithoutDeleting) {
    services->insertForm(a, -1);
    services->insertForm(b, -1);
    services->removeForm(a);
    services->removeForm(a);  // no longer listed: nothing changes
    EXPECT_FALSE(services->containsForm(a));
    EXPECT_TRUE(services->containsForm(b));
    EXPECT_EQ(listed(*services), std::vector<ICSForm*>{b});
    services->insertForm(c, -1);
    services.reset();
    EXPECT_EQ(deletions, 2);
    delete a;
}

TEST_F(FormServicesTest, DestroyingDeletesEveryListedFormOnce) {
    services->insertForm(a, -1);
    services->insertForm(b, -1);
    services->insertForm(c, -1);
    services->insertForm(a, 0);  // already listed: not added twice
    services->insertForm(nullptr, -1);
    EXPECT_EQ(listed(*services), (std::vector<ICSForm*>{a, b, c}));
    services.reset();
    EXPECT_EQ(deletions, 3);
}

}  // namespace
}  // namespace corelline::test
