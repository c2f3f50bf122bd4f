// Views without a window system: the tree and its hooks, geometry both ways up, hit testing, the focus
// and the key-view loop, and how a window hands out events.
#include "ui/kit/View.h"
#include "ui/kit/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit {
namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public View {
public:
    Probe(std::string name, Rect frame, bool focusable = false) : View(frame), name(std::move(name)), focusable(focusable) {}
    std::string name;
    bool focusable;
    bool refuseProposals = false;
    bool flipped = false;
    int clicks = 0, wheels = 0, keys = 0;

    bool isFlipped() const override { return flipped; }
    bool acceptsFirstResponder() const override { return focusable; }
    void mouseDown(const Event& e) override {
        ++clicks;
        View::mouseDown(e);
    }
    void scrollWheel(const Event&) override { ++wheels; }
    void keyDown(const Event&) override { ++keys; }
    void viewWillMoveToWindow(const std::shared_ptr<Window>& w) override {
        journal().push_back(name + (w ? " will enter" : " will leave"));
    }
    void viewDidMoveToWindow() override { journal().push_back(name + (window() ? " did enter" : " did leave")); }
    void didAddSubview(const std::shared_ptr<View>& s) override {
        journal().push_back(name + " added " + static_cast<Probe&>(*s).name);
    }
    bool validateProposedFirstResponder(const std::shared_ptr<Responder>& r, const Event* e) override {
        journal().push_back(name + " asked");
        return !refuseProposals && View::validateProposedFirstResponder(r, e);
    }
};

Event clickAt(Point p, Event::Type type = Event::Type::MouseDown) {
    Event e;
    e.type = type;
    e.locationInWindow = p;
    return e;
}

Event keyEvent(int code, unsigned mods = 0) {
    Event e;
    e.type = Event::Type::KeyDown;
    e.keyCode = code;
    e.modifierFlags = mods;
    return e;
}

struct Form {
    std::shared_ptr<Window> window = make<Window>(Rect(0, 0, 400, 300));
    std::shared_ptr<Probe> content = make<Probe>("content", Rect());
    std::shared_ptr<Probe> box = make<Probe>("box", Rect(10, 10, 200, 100));
    std::shared_ptr<Probe> a = make<Probe>("a", Rect(10, 10, 50, 20), true);
    std::shared_ptr<Probe> b = make<Probe>("b", Rect(100, 10, 50, 20), true);
    std::shared_ptr<Probe> c = make<Probe>("c", Rect(250, 200, 50, 20), true);
    Form() {
        window->setContentView(content);
        content->addSubview(box);
        box->addSubview(a);
        box->addSubview(b);
        content->addSubview(c);
        journal().clear();
    }
};

TEST(Views, MovesInAndOutOfAWindowRunTheHooksForTheWholeSubtreeAndReturnTheFocusToTheWindow) {
    Form f;
    ASSERT_TRUE(f.window->makeFirstResponder(f.a));
    f.box->removeFromSuperview();
    EXPECT_EQ(journal(), (std::vector<std::string>{"box will leave", "a will leave", "a did leave", "b will leave",
                                                   "b did leave", "box did leave"}));
    EXPECT_EQ(f.window->firstResponder(), f.window);
    EXPECT_EQ(f.a->window(), nullptr);
    journal().clear();
    f.content->addSubview(f.box, View::Ordering::Below, f.c);
    EXPECT_EQ(journal().back(), "content added box");
    EXPECT_EQ(f.content->subviews(), (std::vector<std::shared_ptr<View>>{f.box, f.c}));
    EXPECT_EQ(f.b->window(), f.window);
    EXPECT_EQ(f.b->nextResponder(), f.box);
    EXPECT_EQ(f.content->nextResponder(), f.window);
}

TEST(Views, ConversionsAndHitTestingCountYUpOrFromTheTopOfAFlippedView) {
    Form f;
    EXPECT_EQ(f.a->convertPointToView({0, 0}, nullptr), (Point{20, 20}));
    EXPECT_EQ(f.a->convertPointFromView({25, 25}, nullptr), (Point{5, 5}));
    EXPECT_EQ(f.content->hitTest({25, 25}), f.a);
    EXPECT_EQ(f.content->hitTest({5, 5}), f.content);
    EXPECT_EQ(f.content->hitTest({500, 5}), nullptr);
    f.box->flipped = true;  // a's frame now counts from the box's top
    EXPECT_EQ(f.a->convertPointToView({0, 0}, nullptr), (Point{20, 80}));  // its bottom, 30 below the box top
    EXPECT_EQ(f.content->hitTest({25, 85}), f.a);
    EXPECT_EQ(f.a->convertRectToView(f.a->bounds(), f.c.get()), Rect(-230, -120, 50, 20));
    f.box->setHidden(true);
    EXPECT_EQ(f.content->hitTest({25, 85}), f.content);
}

TEST(Views, AutoresizingMasksShareASizeChangeAmongTheFlexibleParts) {
    auto parent = make<View>(Rect(0, 0, 100, 100));
    auto fill = make<View>(Rect(10, 10, 80, 80));
    auto pinned = make<View>(Rect(10, 10, 20, 20));
    fill->setAutoresizingMask(ViewWidthSizable | ViewHeightSizable);
    pinned->setAutoresizingMask(ViewMinXMargin | ViewMinYMargin);
    parent->addSubview(fill);
    parent->addSubview(pinned);
    parent->setFrameSize({150, 120});
    EXPECT_EQ(fill->frame(), Rect(10, 10, 130, 100));
    EXPECT_EQ(pinned->frame(), Rect(60, 30, 20, 20));
    parent->setFrameSize({0, 0});
    EXPECT_EQ(fill->frame().size, (Size{0, 0}));  // never negative
}

TEST(Views, AClickAsksTheAncestorsBeforeItMovesTheFocusAndEventsGoUpTheChain) {
    Form f;
    f.window->sendEvent(clickAt({25, 25}));
    EXPECT_EQ(journal(), (std::vector<std::string>{"box asked", "content asked"}));
    EXPECT_EQ(f.window->firstResponder(), f.a);
    EXPECT_EQ(f.a->clicks, 1);
    EXPECT_EQ(f.box->clicks, 1);      // passed up by the base handling
    EXPECT_EQ(f.content->clicks, 1);

    f.box->refuseProposals = true;
    f.window->sendEvent(clickAt({125, 25}));
    EXPECT_EQ(f.window->firstResponder(), f.a);  // the box said no
    EXPECT_EQ(f.b->clicks, 1);

    f.window->sendEvent(keyEvent('x'));
    EXPECT_EQ(f.a->keys, 1);
    f.window->sendEvent(clickAt({25, 25}, Event::Type::ScrollWheel));
    EXPECT_EQ(f.a->wheels, 1);
}

TEST(Views, TheKeyViewLoopRunsInTreeOrderAndStopsAtAViewThatClosedIt) {
    Form f;
    auto order = [&f](unsigned mods) {
        std::string seen;
        for (int i = 0; i < 4; ++i) {
            f.window->sendEvent(keyEvent('\t', mods));
            auto r = std::dynamic_pointer_cast<Probe>(f.window->firstResponder());
            seen += r ? r->name : "-";
        }
        return seen;
    };
    EXPECT_EQ(order(0), "abca");
    EXPECT_EQ(order(ShiftKeyMask), "cbac");
    f.b->focusable = false;
    EXPECT_EQ(order(0), "acac");
    f.a->setNextKeyView(nullptr);
    ASSERT_TRUE(f.window->makeFirstResponder(f.a));
    EXPECT_EQ(order(0), "aaaa");
    EXPECT_EQ(order(ShiftKeyMask), "aaaa");
}

TEST(Views, TheFirstResponderIsObservableAndRefusesViewsOfOtherWindows) {
    Form f;
    auto owner = std::make_shared<int>(0);
    int changes = 0;
    ASSERT_TRUE(f.window->observe(owner, "firstResponder", ObserveNew, [&](const KeyValueChange& ch) {
        ++changes;
        EXPECT_EQ(ch.newValue.object(), f.window->firstResponder());
    }));
    EXPECT_TRUE(f.window->makeFirstResponder(f.c));
    auto stranger = make<Probe>("stranger", Rect(0, 0, 10, 10), true);
    EXPECT_FALSE(f.window->makeFirstResponder(stranger));
    EXPECT_FALSE(f.window->makeFirstResponder(f.box));  // accepts no focus
    EXPECT_EQ(f.window->firstResponder(), f.c);
    f.c->setHidden(true);
    EXPECT_EQ(f.window->firstResponder(), f.window);
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace kit

#include "ui/kit/Application.h"
#include "ui/kit/Controls.h"

namespace kit {
namespace {

class Target final : public Responder {
public:
    std::vector<std::pair<std::string, long>> got;
    bool respondsTo(const Selector& s) const override { return s == Selector("pick:"); }
    bool perform(const Selector& s, const std::shared_ptr<Object>& sender) override {
        auto c = std::dynamic_pointer_cast<Control>(sender);
        got.emplace_back(s.name(), c ? c->tag : -1);
        return true;
    }
};

TEST(Controls, ButtonsSwitchTheirStateAndSendTheirActionToAWeakTarget) {
    auto target = make<Target>();
    auto check = make<Button>(Rect(0, 0, 80, 20));
    check->buttonType = Button::Type::Switch;
    check->setTarget(target);
    check->setAction("pick:");
    check->tag = 7;
    check->performClick();
    EXPECT_EQ(check->state(), 1);
    EXPECT_EQ(check->objectValue(), Value(1L));
    check->performClick();
    EXPECT_EQ(check->state(), 0);
    auto radio = make<Button>(Rect(0, 0, 80, 20));
    radio->buttonType = Button::Type::Radio;
    radio->setTarget(target);
    radio->setAction("pick:");
    radio->performClick();
    radio->performClick();
    EXPECT_EQ(radio->state(), 1);
    EXPECT_EQ(target->got.size(), 4u);
    EXPECT_EQ(target->got[0], (std::pair<std::string, long>("pick:", 7)));

    // Return presses the default button of the window, whatever has the focus.
    auto window = make<Window>(Rect(0, 0, 200, 100));
    auto content = make<View>();
    window->setContentView(content);
    auto ok = make<Button>(Rect(100, 10, 80, 20));
    ok->keyEquivalent = "\r";
    ok->setTarget(target);
    ok->setAction("pick:");
    ok->tag = 1;
    content->addSubview(ok);
    Event ret;
    ret.type = Event::Type::KeyDown;
    ret.characters = "\r";
    ret.keyCode = '\r';
    window->sendEvent(ret);
    ASSERT_EQ(target->got.size(), 5u);
    EXPECT_EQ(target->got.back().second, 1);
    ok->setHidden(true);
    window->sendEvent(ret);
    EXPECT_EQ(target->got.size(), 5u);

    check->setEnabled(false);
    check->performClick();
    EXPECT_EQ(check->state(), 0);
    EXPECT_EQ(target->got.size(), 5u);
    std::weak_ptr<Target> weak = target;
    target.reset();
    EXPECT_TRUE(weak.expired());  // the button kept no hold on it
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

class Hover final : public View {
public:
    using View::View;
    std::vector<std::string> heard;
    void mouseEntered(const Event& e) override { heard.push_back("in" + std::to_string(e.trackingArea)); }
    void mouseExited(const Event& e) override { heard.push_back("out" + std::to_string(e.trackingArea)); }
    void mouseMoved(const Event& e) override { heard.push_back("move" + std::to_string(e.trackingArea)); }
};

TEST(TrackingAreas, ReportEnteringMovingAndLeavingPerRectangleAndWhenThePointerLeavesTheWindow) {
    auto window = make<Window>(Rect(0, 0, 200, 100));
    auto content = make<View>();
    window->setContentView(content);
    auto hover = make<Hover>(Rect(50, 0, 100, 100));
    content->addSubview(hover);
    int left = hover->addTrackingArea(Rect(0, 0, 50, 100));
    int right = hover->addTrackingArea(Rect(50, 0, 50, 100));
    auto move = [&](double x) {
        Event e;
        e.type = x < 0 ? Event::Type::MouseExited : Event::Type::MouseMoved;
        e.locationInWindow = {x, 50};
        window->sendEvent(e);
    };
    move(10);
    move(60);
    move(70);
    move(120);
    move(-1);
    auto l = std::to_string(left), r = std::to_string(right);
    EXPECT_EQ(hover->heard, (std::vector<std::string>{"in" + l, "move" + l, "out" + l, "in" + r, "out" + r}));
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

// Takes the focus and, in doing so, leaves its window.
class Vanishing final : public View {
public:
    using View::View;
    int clicks = 0;
    bool acceptsFirstResponder() const override { return true; }
    bool becomeFirstResponder() override {
        auto keep = self<View>();
        removeFromSuperview();
        return true;
    }
    void mouseDown(const Event&) override { ++clicks; }
};

TEST(Views, AnEventForAViewThatLeftItsWindowIsDropped) {
    auto window = make<Window>(Rect(0, 0, 200, 100));
    auto content = make<View>();
    window->setContentView(content);
    auto gone = make<Vanishing>(Rect(0, 0, 50, 50));
    content->addSubview(gone);
    Event click;
    click.locationInWindow = {10, 10};
    window->sendEvent(click);
    EXPECT_EQ(gone->window(), nullptr);
    EXPECT_EQ(gone->clicks, 0);
    EXPECT_EQ(window->firstResponder(), window);
}

}  // namespace
}  // namespace kit
