// Slides one content view horizontally across itself, pass after pass, resting between passes (the
// about window's credits line).
#pragma once

#include "ui/kit/View.h"
#include "ui/kit/ViewAnimation.h"

class KORScrollerView final : public kit::View, public kit::AnimationDelegate {
public:
    static constexpr double FirstStartDelay = 2.0;

    using kit::View::View;
    ~KORScrollerView() override;

    std::shared_ptr<kit::View> contentView() const { return contentView_; }
    // Adds the view as a subview; a previous content view stays where it is.
    void setContentView(const std::shared_ptr<kit::View>& view);
    // Passes per second; one pass lasts 1/speed seconds. At 0 or below no pass runs.
    double speed() const { return speed_; }
    void setSpeed(double s) { speed_ = s; }
    double delay() const { return delay_; }
    void setDelay(double seconds) { delay_ = seconds; }
    bool leftToRight() const { return leftToRight_; }
    void setLeftToRight(bool on) { leftToRight_ = on; }

    // Puts the content just outside the edge it enters from.
    void reset();
    // Runs one pass.
    void startAnimation();
    // The first pass starts after two seconds; passes repeat with the delay between them.
    void startAnimationLoop();
    // Stops the running pass and cancels every start still waiting, the first one included.
    void stopAnimationLoop();

    std::shared_ptr<kit::ViewAnimation> animation() const { return animation_; }
    bool canAnimate() const { return canAnimate_; }

    void animationDidEnd(kit::ViewAnimation& animation) override;

private:
    // Queues a start on the main queue; a stop in between cancels it, and it holds the view weakly.
    void scheduleStart(double after, bool thenLoop);

    std::shared_ptr<kit::View> contentView_;
    double speed_ = 0, delay_ = 0;
    bool leftToRight_ = false;
    std::shared_ptr<kit::ViewAnimation> animation_;
    bool canAnimate_ = false;
    unsigned long long generation_ = 0;
};
