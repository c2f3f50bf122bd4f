// The view tree: insertion and removal with their hooks, geometry, drawing and hit testing.
#include "ui/kit/View.h"

#include "ui/kit/Image.h"
#include "ui/kit/Menu.h"
#include "ui/kit/Window.h"

#include <algorithm>

namespace kit {

View::~View() = default;

void View::setFrame(Rect frame) {
    Size old = frame_.size;
    if (frame == frame_) return;
    frame_ = frame;
    if (!(old == frame.size)) resizeSubviews(old);
    if (auto w = window()) w->viewFrameDidChange(*this);
    if (auto s = superview()) s->subviewFrameDidChange(*this);
    setNeedsDisplay();
}

void View::needsLayout() {
    if (auto w = window()) w->setNeedsLayout();
}

void View::invalidateIntrinsicContentSize() { needsLayout(); }

void View::setContentHuggingPriority(LayoutPriority p, LayoutOrientation o) {
    hugging_[static_cast<int>(o)] = p;
    needsLayout();
}

void View::setContentCompressionResistancePriority(LayoutPriority p, LayoutOrientation o) {
    resistance_[static_cast<int>(o)] = p;
    needsLayout();
}

void View::layoutSubtreeIfNeeded() {
    if (auto w = window()) w->layoutIfNeeded();
}

void View::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    KIT_ASSERT_MAIN_THREAD();
    if (!constraint) return;
    auto first = constraint->firstItem(), second = constraint->secondItem();
    if (!first || !first->isDescendantOf(*this) || (second && !second->isDescendantOf(*this))) {
        reportError("a view holds only constraints between itself and its descendants");
        return;
    }
    auto me = self<View>();
    if (auto old = constraint->installedOn(); old && old != me) old->removeConstraint(constraint);
    if (constraint->installedOn() == me) return;
    constraint->installedOn_ = me;
    constraints_.push_back(constraint);
    needsLayout();
}

void View::addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (auto& c : constraints) addConstraint(c);
}

void View::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    auto it = std::find(constraints_.begin(), constraints_.end(), constraint);
    if (it == constraints_.end()) return;
    constraints_.erase(it);
    constraint->installedOn_.reset();
    needsLayout();
}

void View::removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (auto& c : constraints) removeConstraint(c);
}

namespace {

// Shares a size change among a view's flexible parts along one axis: low margin, size, high margin.
void follow(double delta, bool lowFlexible, bool sizeFlexible, bool highFlexible, double& origin, double& size) {
    int parts = int(lowFlexible) + int(sizeFlexible) + int(highFlexible);
    if (parts == 0 || delta == 0) return;
    double share = delta / parts;
    if (lowFlexible) origin += share;
    if (sizeFlexible) size = std::max(0.0, size + share);
}

}  // namespace

void View::resizeSubviews(Size oldSize) {
    double dw = frame_.size.width - oldSize.width, dh = frame_.size.height - oldSize.height;
    for (auto& sub : subviews_) {
        unsigned m = sub->autoresizingMask_;
        if (m == ViewNotSizable) continue;
        Rect f = sub->frame_;
        follow(dw, (m & ViewMinXMargin) != 0, (m & ViewWidthSizable) != 0, (m & ViewMaxXMargin) != 0, f.origin.x, f.size.width);
        // In a flipped view the low y margin is the top one.
        bool lowY = isFlipped() ? (m & ViewMaxYMargin) != 0 : (m & ViewMinYMargin) != 0;
        bool highY = isFlipped() ? (m & ViewMinYMargin) != 0 : (m & ViewMaxYMargin) != 0;
        follow(dh, lowY, (m & ViewHeightSizable) != 0, highY, f.origin.y, f.size.height);
        sub->setFrame(f);
    }
}

void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, subviews_.size()); }

void View::addSubview(const std::shared_ptr<View>& view, Ordering place, const std::shared_ptr<View>& relativeTo) {
    auto it = std::find(subviews_.begin(), subviews_.end(), relativeTo);
    if (it == subviews_.end() || relativeTo == view) {
        insertSubview(view, place == Ordering::Below ? 0 : subviews_.size());
        return;
    }
    auto index = static_cast<std::size_t>(it - subviews_.begin());
    // The view may already sit in this list before the sibling; it leaves first.
    if (view->superview().get() == this) {
        auto own = static_cast<std::size_t>(std::find(subviews_.begin(), subviews_.end(), view) - subviews_.begin());
        if (own < index) --index;
    }
    insertSubview(view, place == Ordering::Below ? index : index + 1);
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    KIT_ASSERT_MAIN_THREAD();
    if (!view || view.get() == this || isDescendantOf(*view)) return;
    auto keep = view;
    auto newWindow = window();
    if (view->superview().get() == this) {
        // A move within this view: no window change, only the order.
        std::erase(subviews_, view);
    } else {
        if (auto old = view->superview()) {
            old->willRemoveSubview(view);
            std::erase(old->subviews_, view);
        }
        if (view->window() != newWindow) view->moveToWindow(newWindow);
        view->superview_ = self<View>();
        view->setNextResponder(self<View>());
    }
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
    view->viewDidMoveToSuperview();
    didAddSubview(view);
    needsLayout();
    setNeedsDisplay();
}

void View::removeFromSuperview() {
    KIT_ASSERT_MAIN_THREAD();
    auto keep = self<View>();
    auto parent = superview();
    if (!parent) {
        // A content view leaves its window through the window.
        if (auto w = window(); w && w->contentView() == keep) w->setContentView(nullptr);
        return;
    }
    parent->willRemoveSubview(keep);
    // Constraints above that tie this view or its descendants to the rest go with it.
    for (auto a = parent; a; a = a->superview()) {
        std::vector<std::shared_ptr<LayoutConstraint>> leaving;
        for (auto& c : a->constraints_) {
            auto first = c->firstItem(), second = c->secondItem();
            if ((first && first->isDescendantOf(*this)) || (second && second->isDescendantOf(*this))) leaving.push_back(c);
        }
        a->removeConstraints(leaving);
    }
    needsLayout();
    if (window()) moveToWindow(nullptr);
    std::erase(parent->subviews_, keep);
    superview_.reset();
    setNextResponder(nullptr);
    viewDidMoveToSuperview();
    parent->setNeedsDisplay();
}

void View::moveToWindow(const std::shared_ptr<Window>& window) {
    auto keep = self<View>();
    auto old = this->window();
    if (old && old != window) old->viewWillLeave(*this);
    viewWillMoveToWindow(window);
    for (auto& sub : std::vector(subviews_)) sub->moveToWindow(window);
    window_ = window;
    viewDidMoveToWindow();
}

bool View::isDescendantOf(const View& other) const {
    for (const View* v = this; v != nullptr; v = v->superview_.lock().get())
        if (v == &other) return true;
    return false;
}

void View::setHidden(bool hidden) {
    if (hidden_ == hidden) return;
    hidden_ = hidden;
    if (hidden)
        if (auto w = window())
            if (auto fr = std::dynamic_pointer_cast<View>(w->firstResponder()); fr && fr->isDescendantOf(*this))
                w->makeFirstResponder(nullptr);
    setNeedsDisplay();
}

bool View::isHiddenOrHasHiddenAncestor() const {
    for (const View* v = this; v != nullptr; v = v->superview_.lock().get())
        if (v->hidden_) return true;
    return false;
}

void View::setNeedsDisplay() {
    if (auto w = window()) w->viewsNeedDisplay();
}

void View::draw(Rect, GraphicsContext&) {}

void View::display(GraphicsContext& context, bool superviewFlipped) {
    if (hidden_) return;
    context.saveState();
    context.translate(frame_.origin.x, frame_.origin.y);
    if (isFlipped() != superviewFlipped) context.flipVertically(frame_.size.height);
    Path clip;
    clip.addRect(bounds());
    context.clip(clip);
    draw(bounds(), context);
    for (auto& sub : std::vector(subviews_)) sub->display(context, isFlipped());
    context.restoreState();
}

namespace {

bool superviewIsFlipped(const View& v) {
    auto s = v.superview();
    return s && s->isFlipped();
}

// From the superview's coordinates into the view's own, and back.
Point intoView(const View& v, Point p) {
    Point local{p.x - v.frame().origin.x, p.y - v.frame().origin.y};
    if (v.isFlipped() != superviewIsFlipped(v)) local.y = v.frame().size.height - local.y;
    return local;
}

Point outOfView(const View& v, Point p) {
    if (v.isFlipped() != superviewIsFlipped(v)) p.y = v.frame().size.height - p.y;
    return Point{p.x + v.frame().origin.x, p.y + v.frame().origin.y};
}

}  // namespace

std::shared_ptr<View> View::hitTest(Point pointInSuperview) {
    if (hidden_) return nullptr;
    Point local = intoView(*this, pointInSuperview);
    if (!bounds().contains(local)) return nullptr;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
        if (auto hit = (*it)->hitTest(local)) return hit;
    return self<View>();
}

Point View::convertPointToView(Point p, const View* to) const {
    for (const View* v = this; v != nullptr; v = v->superview_.lock().get()) p = outOfView(*v, p);
    return to != nullptr ? to->convertPointFromView(p, nullptr) : p;
}

Point View::convertPointFromView(Point p, const View* from) const {
    if (from != nullptr) p = from->convertPointToView(p, nullptr);
    std::vector<const View*> chain;
    for (const View* v = this; v != nullptr; v = v->superview_.lock().get()) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = intoView(**it, p);
    return p;
}

Rect View::convertRectToView(Rect r, const View* to) const {
    Point a = convertPointToView(r.origin, to);
    Point b = convertPointToView(Point{r.maxX(), r.maxY()}, to);
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Point View::convertPointToScreen(Point p) const {
    p = convertPointToView(p, nullptr);
    if (auto w = window()) p = Point{p.x + w->frame().origin.x, p.y + w->frame().origin.y};
    return p;
}

Appearance View::effectiveAppearance() const {
    for (const View* v = this; v != nullptr; v = v->superview_.lock().get())
        if (v->appearance_) return *v->appearance_;
    return Appearance::current();
}

int View::addTrackingArea(Rect rect) {
    trackingAreas_.emplace_back(nextTrackingArea_, rect);
    return nextTrackingArea_++;
}

void View::rightMouseDown(const Event& event) {
    if (auto menu = menuForEvent(event)) {
        Menu::popUpContextMenu(menu, window(), event.locationInWindow);
        return;
    }
    Responder::rightMouseDown(event);
}

bool View::performKeyEquivalent(const Event& event) {
    if (hidden_) return false;
    for (auto& sub : std::vector(subviews_))
        if (sub->performKeyEquivalent(event)) return true;
    return false;
}

void View::setNextKeyView(const std::shared_ptr<View>& view) {
    nextKeyViewSet_ = true;
    nextKeyView_ = view;
}

}  // namespace kit
