#include "ui/kit/ViewAnimation.h"

#include "ui/kit/Queues.h"
#include "ui/kit/View.h"

#include <algorithm>
#include <chrono>

namespace kit {
namespace {

double seconds() {
    return std::chrono::duration<double>(Clock::current().now().time_since_epoch()).count();
}

}  // namespace

ViewAnimation::~ViewAnimation() {
    if (timer_) timer_->invalidate();
}

void ViewAnimation::startAnimation() {
    KIT_ASSERT_MAIN_THREAD();
    if (timer_) return;
    progress_ = 0;
    startedAt_ = seconds();
    apply(0);
    std::weak_ptr<ViewAnimation> weak = weakSelf<ViewAnimation>();
    timer_ = Timer::scheduled(1.0 / FramesPerSecond, true, [weak](Timer&) {
        if (auto self = weak.lock()) self->step();
    });
}

void ViewAnimation::stopAnimation() {
    if (!timer_) return;
    auto keep = self<ViewAnimation>();
    timer_->invalidate();
    timer_.reset();
    if (auto d = delegate()) d->animationDidStop(*this);
}

void ViewAnimation::step() {
    if (!timer_) return;
    double elapsed = seconds() - startedAt_;
    double p = duration_ > 0 ? std::clamp(elapsed / duration_, 0.0, 1.0) : 1.0;
    apply(p);
    if (p < 1.0) return;
    auto keep = self<ViewAnimation>();
    timer_->invalidate();
    timer_.reset();
    if (auto d = delegate()) d->animationDidEnd(*this);
}

void ViewAnimation::apply(double progress) {
    progress_ = progress;
    for (auto& m : moves_) {
        auto view = m.target.lock();
        if (!view) continue;
        auto lerp = [progress](double a, double b) { return a + (b - a) * progress; };
        view->setFrame(Rect(lerp(m.startFrame.minX(), m.endFrame.minX()), lerp(m.startFrame.minY(), m.endFrame.minY()),
                            lerp(m.startFrame.size.width, m.endFrame.size.width),
                            lerp(m.startFrame.size.height, m.endFrame.size.height)));
    }
}

}  // namespace kit
