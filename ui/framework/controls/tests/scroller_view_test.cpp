// The sliding credits view on a manual clock: start and end positions both ways, pass length, the rest
// at the end, the delayed first pass, and stops that cancel what waits.
#include "ui/framework/controls/KORScrollerView.h"
#include "ui/kit/Queues.h"
#include "ui/kit/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using kit::Rect;

struct Credits {
    kit::test::ManualClock clock;
    std::shared_ptr<KORScrollerView> scroller = kit::make<KORScrollerView>(Rect(0, 0, 300, 20));
    std::shared_ptr<kit::View> line = kit::make<kit::View>(Rect(0, 0, 1000, 20));
    explicit Credits(bool leftToRight = false) {
        scroller->setContentView(line);
        scroller->setSpeed(0.004);
        scroller->setDelay(5);
        scroller->setLeftToRight(leftToRight);
    }
    double x() const { return line->frame().origin.x; }
    void advance(double seconds) {
        clock.advance(seconds);
        kit::MainQueue::drain();
    }
};

struct Direction {
    bool leftToRight;
    double start, end;
    friend void PrintTo(const Direction& d, std::ostream* os) {
        *os << (d.leftToRight ? "left to right" : "right to left") << " from " << d.start << " to " << d.end;
    }
};

class ScrollerPasses : public ::testing::TestWithParam<Direction> {};

TEST_P(ScrollerPasses, RunFromEdgeToEdgeIn250SecondsAndRestFiveAtTheEnd) {
    Credits c(GetParam().leftToRight);
    c.scroller->startAnimationLoop();
    c.advance(1.9);
    EXPECT_EQ(c.scroller->animation(), nullptr);  // the first pass waits two seconds
    c.advance(0.1);
    ASSERT_NE(c.scroller->animation(), nullptr);
    EXPECT_DOUBLE_EQ(c.x(), GetParam().start);
    EXPECT_TRUE(c.scroller->canAnimate());
    c.advance(125);
    EXPECT_NEAR(c.x(), (GetParam().start + GetParam().end) / 2, 1.0);
    c.advance(125.05);
    EXPECT_DOUBLE_EQ(c.x(), GetParam().end);
    c.advance(4.9);
    EXPECT_DOUBLE_EQ(c.x(), GetParam().end);  // resting
    c.advance(0.2);
    EXPECT_NEAR(c.x(), GetParam().start, 0.5);  // the next pass began from the start again
}

INSTANTIATE_TEST_SUITE_P(BothWays, ScrollerPasses,
                         ::testing::Values(Direction{false, 300, -700}, Direction{true, -1000, 0}),
                         [](const auto& i) { return std::string(i.param.leftToRight ? "LeftToRight" : "RightToLeft"); });

TEST(ScrollerView, AStopBeforeTheFirstStartDuringAPassOrDuringTheRestEndsTheLoop) {
    for (double stopAt : {1.0, 100.0, 253.0}) {
        SCOPED_TRACE(stopAt);
        Credits c;
        c.scroller->startAnimationLoop();
        c.advance(stopAt);
        double where = c.x();
        c.scroller->stopAnimationLoop();
        EXPECT_FALSE(c.scroller->canAnimate());
        EXPECT_EQ(c.scroller->animation(), nullptr);
        c.advance(600);
        EXPECT_DOUBLE_EQ(c.x(), where);  // nothing moved it again
        EXPECT_EQ(c.scroller->animation(), nullptr);
    }
}

TEST(ScrollerView, NoPassRunsAtSpeedZeroAndAQueuedStartKeepsNoViewAlive) {
    Credits c;
    c.scroller->setSpeed(0);
    c.scroller->startAnimation();
    EXPECT_EQ(c.scroller->animation(), nullptr);

    c.scroller->setSpeed(0.004);
    c.scroller->startAnimationLoop();
    std::weak_ptr<KORScrollerView> weak = c.scroller;
    c.scroller.reset();
    EXPECT_TRUE(weak.expired());
    c.advance(3);  // the queued start finds nothing
}

}  // namespace
