// Moves views from one frame to another over a duration, frame by frame on the main queue's clock,
// linearly. Its delegate hears "ended" when the last frame is reached and "stopped" when it is stopped
// before that, never both.
#pragma once

#include "ui/kit/Geometry.h"
#include "ui/kit/Object.h"

#include <memory>
#include <vector>

namespace kit {

class Timer;
class View;
class ViewAnimation;

class AnimationDelegate {
public:
    virtual ~AnimationDelegate() = default;
    virtual void animationDidEnd(ViewAnimation&) {}
    virtual void animationDidStop(ViewAnimation&) {}
};

class ViewAnimation final : public Object {
public:
    struct Move {
        std::weak_ptr<View> target;
        Rect startFrame, endFrame;
    };
    static constexpr double FramesPerSecond = 30;

    explicit ViewAnimation(std::vector<Move> moves) : moves_(std::move(moves)) {}
    ~ViewAnimation() override;

    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    std::shared_ptr<AnimationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AnimationDelegate>& d) { delegate_ = d; }

    // Sets the start frames and runs; the main thread is not blocked.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return timer_ != nullptr; }
    // From 0 at the start to 1 at the end.
    double currentProgress() const { return progress_; }

private:
    void step();
    void apply(double progress);

    std::vector<Move> moves_;
    double duration_ = 0.5;
    double progress_ = 0;
    double startedAt_ = 0;
    std::weak_ptr<AnimationDelegate> delegate_;
    std::shared_ptr<Timer> timer_;
};

}  // namespace kit
