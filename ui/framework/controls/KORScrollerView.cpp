#include "ui/framework/controls/KORScrollerView.h"

#include "ui/kit/Queues.h"

KORScrollerView::~KORScrollerView() {
    if (animation_) {
        animation_->setDelegate(nullptr);
        animation_->stopAnimation();
    }
}

void KORScrollerView::setContentView(const std::shared_ptr<kit::View>& view) {
    contentView_ = view;
    if (!view) return;
    addSubview(view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
}

void KORScrollerView::reset() {
    if (!contentView_) return;
    kit::Rect f = contentView_->frame();
    f.origin.x = leftToRight_ ? -f.size.width : frame().size.width;
    contentView_->setFrame(f);
}

void KORScrollerView::startAnimation() {
    if (!contentView_ || speed_ <= 0) return;
    reset();
    kit::Rect start = contentView_->frame();
    kit::Rect end = start;
    end.origin.x += leftToRight_ ? start.size.width : -start.size.width;
    auto pass = kit::make<kit::ViewAnimation>(std::vector<kit::ViewAnimation::Move>{{contentView_, start, end}});
    pass->setDuration(1.0 / speed_);
    pass->setDelegate(std::shared_ptr<kit::AnimationDelegate>(self<KORScrollerView>(), this));
    animation_ = pass;
    pass->startAnimation();
}

void KORScrollerView::scheduleStart(double after, bool thenLoop) {
    std::weak_ptr<KORScrollerView> weak = weakSelf<KORScrollerView>();
    auto generation = generation_;
    kit::MainQueue::asyncAfter(after, [weak, generation, thenLoop] {
        auto self = weak.lock();
        if (!self || self->generation_ != generation) return;
        self->startAnimation();
        if (thenLoop) self->canAnimate_ = true;
    });
}

void KORScrollerView::startAnimationLoop() { scheduleStart(FirstStartDelay, true); }

void KORScrollerView::stopAnimationLoop() {
    ++generation_;
    canAnimate_ = false;
    if (auto running = animation_) {
        animation_.reset();
        running->stopAnimation();
    }
}

void KORScrollerView::animationDidEnd(kit::ViewAnimation& ended) {
    if (!canAnimate_ || animation_.get() != &ended) return;
    scheduleStart(delay_, false);
}
