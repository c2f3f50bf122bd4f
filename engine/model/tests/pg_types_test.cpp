// Types and domains: kinds by object-type code, start values, deep copies and the ownership of labels,
// attributes and checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/model/CMTypeRange_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tests/PgModelTree.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

TEST(PgTypeKinds, KindFollowsTheObjectTypeCode) {
    struct Case {
        const char* label;
        std::unique_ptr<CMType_PGSQL> type;
        std::int32_t code;
        std::int32_t kind;
    };
    Case cases[] = {
        {"base", std::make_unique<CMTypeBase_PGSQL>(), 516, 0},
        {"composite", std::make_unique<CMTypeComposite_PGSQL>(), 517, 1},
        {"enum", std::make_unique<CMTypeEnum_PGSQL>(), 519, 2},
        {"range class", std::make_unique<CMTypeRange_PGSQL>(), 521, 3},
        {"base carrying the range code", std::make_unique<CMTypeBase_PGSQL>(521), 521, 3},
        {"pseudo", std::make_unique<CMTypeBase_PGSQL>(520), 520, 4},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.type->getObjectType(), c.code) << c.label;
        EXPECT_EQ(c.type->typeKind, c.kind) << c.label;
        EXPECT_EQ(c.type->internalLength, -1) << c.label;
        EXPECT_EQ(c.type->oid, 0u) << c.label;
        EXPECT_EQ(c.type->getServerType(), 2) << c.label;
        // A copy keeps the code and the kind, also for the codes a base type only carries.
        std::unique_ptr<CMType_PGSQL> copied(c.type->copy());
        EXPECT_EQ(copied->getObjectType(), c.code) << c.label;
        EXPECT_EQ(copied->typeKind, c.kind) << c.label;
    }
}

TEST(PgTypeKinds, StartValuesOfAttributesAndDomains) {
    CMTypeCompositeMember_PGSQL member;
    EXPECT_EQ(member.getObjectType(), ObjectType::CMTypeCompositeMember_PGSQL);
    EXPECT_EQ(member.getServerType(), 0);
    EXPECT_EQ(member.length, -1);
    EXPECT_EQ(member.scale, -1);
    EXPECT_EQ(member.dimensions, -1);

    CMDomain_PGSQL domain;
    EXPECT_EQ(domain.getObjectType(), ObjectType::CMDomain_PGSQL);
    EXPECT_EQ(domain.length, 0);
    EXPECT_EQ(domain.scale, 0);
    EXPECT_EQ(domain.dimensions, 0);
    EXPECT_EQ(domain.getServerType(), 2);
}

TEST(PgTypeCopy, TypeCopyKeepsEveryMemberAndTheVirtualGroup) {
    PgChain chain;
    CMVirtualGroup group;
    CMTypeBase_PGSQL source;
    source.setParent(chain.schema);
    source.setVirtualGroup(&group);
    source.name = "money2";
    source.oldName = "money";
    source.owner = "alice";
    source.oid = 17000;
    source.inputFunction = "money2_in";
    source.internalLength = 8;
    source.isPassedByValue = true;
    source.storage = 3;
    source.subtypeDiffFunction = "diff";

    std::unique_ptr<CMTypeBase_PGSQL> copied(source.copy());
    EXPECT_EQ(copied->getParent(), chain.schema);
    EXPECT_EQ(copied->getVirtualGroup(), &group);
    EXPECT_EQ(copied->getLockOwner(), copied.get());
    EXPECT_EQ(copied->name, "money2");
    EXPECT_EQ(copied->oldName, "money");
    EXPECT_EQ(copied->owner, "alice");
    EXPECT_EQ(copied->oid, 17000u);
    EXPECT_EQ(copied->inputFunction, "money2_in");
    EXPECT_EQ(copied->internalLength, 8);
    EXPECT_TRUE(copied->isPassedByValue);
    EXPECT_EQ(copied->storage, 3);
    EXPECT_EQ(copied->subtypeDiffFunction, "diff");
    EXPECT_EQ(copied->getUniqueIdentifier(), "money2");
}

TEST(PgTypeEnum, LabelsKeepTheirOrderAndCopiesAreIndependent) {
    CMTypeEnum_PGSQL source;
    source.addLabel("x");
    source.addLabel("z");
    source.insertLabel("y", 1);
    source.insertLabel("w", 3);   // at the count: appends
    source.insertLabel("v", 99);  // beyond the count: appends too
    EXPECT_EQ(source.getLabels(), (CMStringList{"x", "y", "z", "w", "v"}));
    EXPECT_FALSE(source.removeLabelAt(5));
    EXPECT_FALSE(source.removeLabelAt(-1));
    EXPECT_TRUE(source.removeLabelAt(3));
    EXPECT_TRUE(source.removeLabelAt(3));
    ASSERT_EQ(source.getLabels(), (CMStringList{"x", "y", "z"}));

    std::unique_ptr<CMTypeEnum_PGSQL> copied(source.copy());
    EXPECT_EQ(copied->getLabels(), source.getLabels());
    copied->addLabel("extra");
    EXPECT_EQ(source.getLabels().count(), 3u);
    copied->clearLabels();
    EXPECT_EQ(source.getLabels().count(), 3u);
}

class PgTypeComposite : public LiveObjectTest {};

TEST_F(PgTypeComposite, AttributesAreOwnedAndCopiedWithTheNewTypeAsParent) {
    CMVirtualGroup group;
    auto source = std::make_unique<CMTypeComposite_PGSQL>();
    source->setVirtualGroup(&group);
    auto* a = new Live<CMTypeCompositeMember_PGSQL>("a");
    auto* b = new Live<CMTypeCompositeMember_PGSQL>("b");
    auto* c = new Live<CMTypeCompositeMember_PGSQL>("c");
    a->dataType = "(Type)";
    a->typeSchema = "app";
    a->typeName = "money2";
    source->addMember(b);
    source->insertMember(c, -1);
    source->insertMember(a, 0);
    source->addMember(nullptr);
    ASSERT_EQ(source->getMembers()->count(), 3u);
    EXPECT_EQ(source->getMembers()->at(0), a);
    EXPECT_EQ(source->getMembers()->at(2), c);
    EXPECT_EQ(a->getParent(), source.get());
    EXPECT_EQ(source->getSubObjects(), (std::vector<CMObject*>{a, b, c}));

    std::unique_ptr<CMTypeComposite_PGSQL> copied(source->copy());
    EXPECT_EQ(copied->getVirtualGroup(), &group);
    ASSERT_EQ(copied->getMembers()->count(), 3u);
    CMTypeCompositeMember_PGSQL* copiedA = copied->getMembers()->at(0);
    EXPECT_NE(copiedA, a);
    EXPECT_EQ(copiedA->getParent(), copied.get());
    EXPECT_EQ(copiedA->getVirtualGroup(), nullptr);
    EXPECT_EQ(copiedA->typeName, "money2");

    // A removed attribute outlives its type and belongs to the caller.
    source->removeMember(b);
    source.reset();
    EXPECT_EQ(LiveObjects::count, 1);
    EXPECT_EQ(b->name, "b");
    EXPECT_EQ(copiedA->name, "a");
    delete b;

    // Clearing hands every attribute to the caller.
    const std::vector<CMTypeCompositeMember_PGSQL*> taken = copied->getMembers()->items();
    copied->clearMembers();
    EXPECT_EQ(copied->getMembers()->count(), 0u);
    for (CMTypeCompositeMember_PGSQL* member : taken) {
        EXPECT_EQ(member->getParent(), copied.get());
        delete member;
    }
}

class PgDomain : public LiveObjectTest {};

TEST_F(PgDomain, ChecksAreOwnedAndCopiedWithTheNewDomainAsParent) {
    PgChain chain;
    CMVirtualGroup group;
    auto domain = std::make_unique<CMDomain_PGSQL>();
    domain->setParent(chain.schema);
    domain->setVirtualGroup(&group);
    domain->name = "positive";
    domain->baseType = "int4";
    domain->isNotNull = true;
    auto* first = new Live<CMCheck_PGSQL>("first");
    auto* second = new Live<CMCheck_PGSQL>("second");
    auto* removed = new Live<CMCheck_PGSQL>("removed");
    first->expression = "VALUE > 0";
    domain->addCheck(second);
    domain->insertCheck(first, 0);
    domain->insertCheck(removed, -1);
    domain->removeCheck(removed);
    EXPECT_EQ(first->getParent(), domain.get());
    EXPECT_EQ(domain->getSubObjects(), (std::vector<CMObject*>{first, second}));

    std::unique_ptr<CMDomain_PGSQL> copied(domain->copy());
    EXPECT_EQ(copied->getParent(), chain.schema);
    EXPECT_EQ(copied->getVirtualGroup(), nullptr);
    EXPECT_EQ(copied->baseType, "int4");
    EXPECT_TRUE(copied->isNotNull);
    ASSERT_EQ(copied->getChecks()->count(), 2u);
    EXPECT_EQ(copied->getChecks()->at(0)->getParent(), copied.get());
    EXPECT_EQ(copied->getChecks()->at(0)->expression, "VALUE > 0");
    EXPECT_NE(copied->getChecks()->at(0), first);

    domain.reset();
    EXPECT_EQ(LiveObjects::count, 1);  // only the removed check, which the test owns
    delete removed;
}

}  // namespace
}  // namespace corelline::test
