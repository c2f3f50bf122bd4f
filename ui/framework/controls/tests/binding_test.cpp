// Two-way bindings: the first copy, propagation both ways exactly once, rings that must not recurse,
// unbinding by object and key, and objects that die without an unbind (their address reused).
#include "ui/framework/controls/KORBinding.h"
#include "ui/kit/Observable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <ostream>

namespace {

class Model : public kit::Object {
public:
    kit::Observable<std::string> label, title;
    int labelSets = 0, titleSets = 0;
    Model() {
        exposeKey("label", label);
        exposeKey("title", title);
    }
    ~Model() override {
        if (unbindOnDestruction) KORBinding::unbind(this);
    }
    bool unbindOnDestruction = false;

protected:
    void setUp() override {
        kit::Object::setUp();
        counter = std::make_shared<int>();
        observe(counter, "label", 0, [this](const kit::KeyValueChange&) { ++labelSets; });
        observe(counter, "title", 0, [this](const kit::KeyValueChange&) { ++titleSets; });
    }
    std::shared_ptr<int> counter;
};

std::shared_ptr<Model> model(std::string label, std::string title = {}) {
    auto m = kit::make<Model>();
    m->label.set(std::move(label));
    m->title.set(std::move(title));
    m->labelSets = m->titleSets = 0;
    return m;
}

class Bindings : public ::testing::Test {
protected:
    void TearDown() override {
        while (!KORBinding::registry().empty()) {
            auto b = KORBinding::registry().front();
            KORBinding::unbind(b->obj1() ? b->obj1().get() : nullptr);
            if (!KORBinding::registry().empty() && KORBinding::registry().front() == b) break;
        }
    }
};

TEST_F(Bindings, TheSecondSideWinsAtTheStartAndEachLaterChangeCrossesOnceWithNoEcho) {
    auto a = model("a");
    auto b = model("", "b");
    KORBinding::bind(a, "label", b, "title");
    EXPECT_EQ(a->label(), "b");
    EXPECT_EQ(a->labelSets, 1);
    a->label.set("x");
    EXPECT_EQ(b->title(), "x");
    EXPECT_EQ(b->titleSets, 1);
    EXPECT_EQ(a->labelSets, 2);  // no echo back
    b->title.set("y");
    EXPECT_EQ(a->label(), "y");
    EXPECT_EQ(a->labelSets, 3);
    EXPECT_EQ(b->titleSets, 2);
    EXPECT_NE(KORBinding::registry().front()->description().find("keyPath1: label, "), std::string::npos);
}

TEST_F(Bindings, OneObjectBoundToItselfAlwaysCopiesTheFirstKey) {
    auto m = model("label", "title");
    KORBinding::bind(m, "label", m, "title");
    EXPECT_EQ(m->label(), "title");
    m->label.set("new");
    EXPECT_EQ(m->title(), "new");
    m->title.set("other");  // the first branch wins: the first key is copied back over it
    EXPECT_EQ(m->title(), "new");
}

TEST_F(Bindings, RingsAndDoubleBindingsEndWithoutRecursing) {
    auto a = model("a"), b = model("b"), c = model("c");
    KORBinding::bind(a, "label", b, "label");
    KORBinding::bind(a, "label", b, "label");  // the same pair twice
    KORBinding::bind(b, "label", c, "label");
    KORBinding::bind(c, "label", a, "label");  // back to the start
    a->label.set("round");
    EXPECT_EQ(b->label(), "round");
    EXPECT_EQ(c->label(), "round");
    EXPECT_LT(a->labelSets + b->labelSets + c->labelSets, 40);
}

struct UnbindCase {
    const char* name;
    bool byFirst;                     // unbind the object that is first in binding 1 and second in binding 2
    const char* keyPath;              // null: every key
    std::size_t left;
    friend void PrintTo(const UnbindCase& c, std::ostream* os) { *os << c.name; }
};

class Unbinding : public Bindings, public ::testing::WithParamInterface<UnbindCase> {};

TEST_P(Unbinding, RemovesTheMatchingBindingsOnTheObjectsOwnSide) {
    auto x = model("x"), y = model("y"), z = model("z");
    KORBinding::bind(x, "label", y, "title");  // x first
    KORBinding::bind(z, "title", x, "title");  // x second
    KORBinding::bind(y, "label", z, "label");  // x absent
    const auto& c = GetParam();
    KORBinding::unbind(c.byFirst ? x.get() : y.get(), c.keyPath ? std::optional<std::string>(c.keyPath) : std::nullopt);
    EXPECT_EQ(KORBinding::registry().size(), c.left);
    x->label.set("changed");
    EXPECT_EQ(y->title() == "changed", c.left == 3 || (c.keyPath != nullptr && std::string(c.keyPath) == "title" && c.byFirst));
}

INSTANTIATE_TEST_SUITE_P(Cases, Unbinding,
                         ::testing::Values(UnbindCase{"EveryKeyOfAnObjectOnBothSides", true, nullptr, 1},
                                           UnbindCase{"OnlyItsLabelSide", true, "label", 2},
                                           UnbindCase{"OnlyItsTitleSide", true, "title", 2},
                                           UnbindCase{"AKeyItHasOnNoSide", true, "icon", 3},
                                           UnbindCase{"AnotherObject", false, nullptr, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Bindings, UnbindingFromTheObjectsOwnDestructorLeavesTheOtherSideUnobserved) {
    auto other = model("other");
    {
        auto dying = model("dying");
        dying->unbindOnDestruction = true;
        KORBinding::bind(dying, "label", other, "title");
        ASSERT_EQ(KORBinding::registry().size(), 1u);
    }
    EXPECT_TRUE(KORBinding::registry().empty());
    other->title.set("after");  // reaches no binding
    EXPECT_EQ(other->titleSets, 1);
}

// Builds objects in one slot of memory, so a new object takes over a dead one's address (the counts of
// the shared pointer live elsewhere, as with any object not made by make_shared).
std::shared_ptr<Model> inTheSameSlot() {
    alignas(Model) static unsigned char slot[sizeof(Model)];
    return std::shared_ptr<Model>(new (slot) Model, [](Model* m) { m->~Model(); });
}

TEST_F(Bindings, AnObjectGoneWithoutUnbindIsNotMatchedByANewObjectAtItsAddress) {
    auto other = model("other");
    const void* address = nullptr;
    {
        auto first = inTheSameSlot();
        address = first.get();
        KORBinding::bind(first, "label", other, "title");
    }
    // The binding still sits in the registry; its first object is gone.
    other->title.set("no one listens");
    auto second = inTheSameSlot();
    ASSERT_EQ(static_cast<const void*>(second.get()), address);
    second->label.set("mine");
    KORBinding::unbind(second.get(), std::string("label"));
    EXPECT_TRUE(KORBinding::registry().empty());  // dropped as gone, not matched as the new object
    KORBinding::bind(second, "label", other, "label");
    EXPECT_EQ(second->label(), "other");
    other->title.set("untouched");
    EXPECT_EQ(second->label(), "other");
}

}  // namespace
