#include "ui/framework/controls/KORUserInteractionView.h"

#include "ui/kit/Image.h"
#include "ui/kit/ProgressIndicator.h"
#include "ui/kit/Window.h"

#include <algorithm>
#include <map>
#include <string>

void __KORBlockingUserInteractionView::setUp() {
    kit::View::setUp();
    setTranslatesAutoresizingMaskIntoConstraints(false);
    indicator_ = kit::make<kit::ProgressIndicator>();
    indicator_->setStyle(kit::ProgressIndicator::Style::Spinning);
    indicator_->setControlSize(kit::ProgressIndicator::ControlSize::Regular);
    indicator_->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(indicator_);
    // Centred, at its own size.
    auto me = self<kit::View>();
    for (auto attribute : {kit::LayoutAttribute::CenterX, kit::LayoutAttribute::CenterY})
        kit::LayoutConstraint::constraintWithItem(indicator_, attribute, kit::LayoutRelation::Equal, me, attribute, 1, 0)->setActive(true);
}

void __KORBlockingUserInteractionView::setHideProgressIndicator(bool hide) { indicator_->setHidden(hide); }

void __KORBlockingUserInteractionView::draw(kit::Rect, kit::GraphicsContext& context) {
    context.fillRect(bounds(), kit::Color(1, 1, 1, 0.5), kit::CompositingOperation::SourceOver);
}

std::shared_ptr<kit::View> __KORBlockingUserInteractionView::hitTest(kit::Point) {
    return isHidden() ? nullptr : self<kit::View>();
}

void __KORBlockingUserInteractionView::viewDidMoveToSuperview() {
    kit::View::viewDidMoveToSuperview();
    if (superview()) indicator_->startAnimation();
}

void __KORBlockingUserInteractionView::removeFromSuperview() {
    kit::View::removeFromSuperview();
    indicator_->stopAnimation();
}

void KORUserInteractionView::setUp() {
    KORBaseView::setUp();
    exposeKey("enableUserInteraction", enableUserInteraction_);
    blockingView_ = kit::make<__KORBlockingUserInteractionView>();
    std::weak_ptr<KORUserInteractionView> weak = weakSelf<KORUserInteractionView>();
    // Old and new values, no initial call: only a real change re-applies the blocking.
    observe(observations_, "enableUserInteraction", kit::ObserveOld | kit::ObserveNew, [weak](const kit::KeyValueChange& c) {
        if (auto self = weak.lock(); self && c.oldValue.toBool() != c.newValue.toBool()) self->updateUserInteractionBlocking();
    });
}

KORUserInteractionView::~KORUserInteractionView() {
    removeObserver(observations_.get(), "enableUserInteraction");
    if (auto w = observedWindow_.lock()) w->removeObserver(observations_.get(), "firstResponder");
}

bool KORUserInteractionView::isBlocking() const { return !enableUserInteraction_(); }

void KORUserInteractionView::observeWindow(const std::shared_ptr<kit::Window>& window) {
    if (auto old = observedWindow_.lock()) old->removeObserver(observations_.get(), "firstResponder");
    observedWindow_ = window;
    if (!window) return;
    std::weak_ptr<KORUserInteractionView> weak = weakSelf<KORUserInteractionView>();
    window->observe(observations_, "firstResponder", 0, [weak](const kit::KeyValueChange&) {
        if (auto self = weak.lock()) self->windowFirstResponderChanged();
    });
}

void KORUserInteractionView::updateUserInteractionBlocking() {
    auto window = this->window();
    if (isBlocking()) {
        if (blockingView_->superview().get() == this) return;
        addSubview(blockingView_);  // on top; moving in starts its wheel
        // Pinned to every edge; the constraints leave with the veil.
        std::map<std::string, std::shared_ptr<kit::View>> views{{"blockingView", blockingView_}};
        for (const char* format : {"H:|-0-[blockingView]-0-|", "V:|-0-[blockingView]-0-|"})
            addConstraints(kit::LayoutConstraint::constraintsWithVisualFormat(format, 0, {}, views));
        if (window) {
            proposedFirstResponder_ = window->firstResponder();
            window->makeFirstResponder(blockingView_);
        }
        // Neither Tab nor an unhandled key leads out of the veil.
        blockingView_->setNextKeyView(nullptr);
        blockingView_->setNextResponder(nullptr);
        observeWindow(window);
        return;
    }
    observeWindow(nullptr);
    blockingView_->removeFromSuperview();
    auto proposed = std::dynamic_pointer_cast<kit::View>(proposedFirstResponder_.lock());
    if (proposed && window && proposed->window() == window) window->makeFirstResponder(proposed);
}

void KORUserInteractionView::didAddSubview(const std::shared_ptr<kit::View>& subview) {
    if (isBlocking() && subview != blockingView_) {
        auto& subs = subviews();
        auto at = std::find(subs.begin(), subs.end(), subview);
        auto veil = std::find(subs.begin(), subs.end(), blockingView_);
        if (veil != subs.end() && at > veil) {
            // Inserted again just below the veil; that insertion runs the ordinary handling.
            addSubview(subview, Ordering::Below, blockingView_);
            return;
        }
    }
    KORBaseView::didAddSubview(subview);
}

void KORUserInteractionView::viewWillMoveToWindow(const std::shared_ptr<kit::Window>& newWindow) {
    KORBaseView::viewWillMoveToWindow(newWindow);
    if (isBlocking()) observeWindow(newWindow);
}

bool KORUserInteractionView::validateProposedFirstResponder(const std::shared_ptr<kit::Responder>& responder,
                                                            const kit::Event* event) {
    if (!isBlocking()) return KORBaseView::validateProposedFirstResponder(responder, event);
    if (responder == blockingView_) return true;
    if (proposedFirstResponder_.expired()) proposedFirstResponder_ = responder;
    return false;
}

void KORUserInteractionView::windowFirstResponderChanged() {
    auto window = this->window();
    if (!window || !isBlocking()) return;
    auto view = std::dynamic_pointer_cast<kit::View>(window->firstResponder());
    if (!view || view == blockingView_ || !view->isDescendantOf(*this)) return;
    proposedFirstResponder_ = view;
    window->makeFirstResponder(blockingView_);
}
