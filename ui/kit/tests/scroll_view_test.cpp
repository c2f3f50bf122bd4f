// Scroll views without a window system: how the room is shared between the clip view and the scrollers,
// the wheel moving the document within its ends, and the knobs following it.
#include "ui/kit/ScrollView.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

class Document final : public View {
public:
    Document(Size size, bool flipped) : View(Rect(Point{}, size)), flipped(flipped) {}
    bool flipped;
    bool isFlipped() const override { return flipped; }
};

class Parent final : public View {
public:
    using View::View;
    int wheels = 0;
    void scrollWheel(const Event&) override { ++wheels; }
};

class OverlayScroller final : public Scroller {
public:
    bool isCompatibleWithOverlayScrollers() const override { return true; }
};

class RoomlessScroller final : public Scroller {
public:
    double scrollerWidth(ControlSize, ScrollerStyle) const override { return 0; }
};

Event wheel(double dy, double dx = 0) {
    Event e;
    e.type = Event::Type::ScrollWheel;
    e.deltaY = dy;
    e.deltaX = dx;
    return e;
}

struct Scrolled {
    std::shared_ptr<Parent> parent = make<Parent>(Rect(0, 0, 300, 300));
    std::shared_ptr<ScrollView> scroll = make<ScrollView>(Rect(0, 0, 200, 100));
    std::shared_ptr<Document> doc;
    Scrolled(Size size, bool flipped) : doc(make<Document>(size, flipped)) {
        parent->addSubview(scroll);
        scroll->setDocumentView(doc);
    }
};

TEST(ScrollView, LegacyScrollersTakeRoomAndTheWheelMovesAFlippedDocumentWithinItsEnds) {
    Scrolled s({400, 300}, true);
    s.scroll->setHasVerticalScroller(true);
    s.scroll->setHasHorizontalScroller(true);
    s.scroll->setAutohidesScrollers(true);
    auto v = s.scroll->verticalScroller(), h = s.scroll->horizontalScroller();
    EXPECT_EQ(s.scroll->contentView()->frame(), Rect(0, 15, 185, 85));
    EXPECT_EQ(v->frame(), Rect(185, 15, 15, 85));
    EXPECT_EQ(h->frame(), Rect(0, 0, 185, 15));
    EXPECT_EQ(v->superview(), s.scroll);
    EXPECT_DOUBLE_EQ(v->knobProportion, 85.0 / 300);
    EXPECT_EQ(v->doubleValue, 0);  // at the top

    s.scroll->scrollWheel(wheel(-15));  // one notch towards the person: three lines down
    EXPECT_EQ(s.scroll->documentVisibleRect(), Rect(0, 30, 185, 85));
    EXPECT_EQ(s.doc->frame().origin, (Point{0, -30}));
    EXPECT_DOUBLE_EQ(v->doubleValue, 30.0 / 215);
    s.scroll->scrollWheel(wheel(0, -15));
    EXPECT_EQ(s.scroll->documentVisibleRect().origin, (Point{30, 30}));
    EXPECT_DOUBLE_EQ(h->doubleValue, 30.0 / 215);
    s.scroll->scrollWheel(wheel(-1500));
    EXPECT_EQ(s.scroll->documentVisibleRect().origin, (Point{30, 215}));
    EXPECT_EQ(v->doubleValue, 1);
    EXPECT_EQ(s.parent->wheels, 0);
    s.scroll->scrollWheel(wheel(-15));  // at the end: the wheel goes up the chain
    EXPECT_EQ(s.parent->wheels, 1);

    // A document that shrinks to fit: the scrollers go, the clip view takes the room, back at the origin.
    s.doc->setFrameSize({150, 80});
    EXPECT_EQ(v->superview(), nullptr);
    EXPECT_EQ(h->superview(), nullptr);
    EXPECT_EQ(s.scroll->contentView()->frame(), Rect(0, 0, 200, 100));
    EXPECT_EQ(s.scroll->documentVisibleRect().origin, (Point{0, 0}));
}

TEST(ScrollView, AYUpDocumentStartsAtItsBottomAndItsKnobCountsFromTheTop) {
    Scrolled s({400, 300}, false);
    s.scroll->setHasVerticalScroller(true);
    EXPECT_EQ(s.scroll->contentView()->frame(), Rect(0, 0, 185, 100));
    EXPECT_EQ(s.scroll->verticalScroller()->doubleValue, 1);
    s.scroll->scrollWheel(wheel(15));  // away from the person: up
    EXPECT_EQ(s.scroll->documentVisibleRect().origin, (Point{0, 30}));
    EXPECT_DOUBLE_EQ(s.scroll->verticalScroller()->doubleValue, 1 - 30.0 / 200);
    s.scroll->setFrameSize({200, 250});  // taller: the position stays within reach
    EXPECT_EQ(s.scroll->documentVisibleRect(), Rect(0, 30, 185, 250));
    s.scroll->setFrameSize({200, 300});
    EXPECT_EQ(s.scroll->documentVisibleRect().origin, (Point{0, 0}));
}

TEST(ScrollView, OverlayScrollersLieOverTheContentAndAScrollerOfNoWidthTakesNoRoom) {
    Scrolled s({400, 300}, true);
    s.scroll->setHasVerticalScroller(true);
    s.scroll->setScrollerStyle(ScrollerStyle::Overlay);
    // a plain scroller cannot be an overlay: it keeps its room
    EXPECT_EQ(s.scroll->contentView()->frame(), Rect(0, 0, 185, 100));
    EXPECT_EQ(s.scroll->verticalScroller()->scrollerStyle(), ScrollerStyle::Legacy);
    s.scroll->setVerticalScroller(make<OverlayScroller>());
    EXPECT_EQ(s.scroll->contentView()->frame(), Rect(0, 0, 200, 100));
    EXPECT_EQ(s.scroll->verticalScroller()->frame(), Rect(187, 0, 13, 100));
    EXPECT_EQ(s.scroll->verticalScroller()->scrollerStyle(), ScrollerStyle::Overlay);
    s.scroll->setScrollerStyle(ScrollerStyle::Legacy);
    s.scroll->setVerticalScroller(make<RoomlessScroller>());
    EXPECT_EQ(s.scroll->contentView()->frame(), Rect(0, 0, 200, 100));
    EXPECT_EQ(s.scroll->verticalScroller()->frame().size.width, 0);
    s.scroll->setControlSize(ControlSize::Small);
    s.scroll->setVerticalScroller(make<Scroller>());
    EXPECT_EQ(s.scroll->contentView()->frame(), Rect(0, 0, 189, 100));
}

}  // namespace
}  // namespace kit
