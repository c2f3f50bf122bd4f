// The clip view keeps its document within reach; the scroll view shares its room between the clip view
// and the scrollers and keeps the knobs where the document stands.
#include "ui/kit/ScrollView.h"

#include <algorithm>

namespace kit {

void ClipView::setDocumentView(const std::shared_ptr<View>& document) {
    if (document == document_) return;
    if (document_) document_->removeFromSuperview();
    document_ = document;
    if (document_) {
        addSubview(document_);
        scrollToPoint(Point{});
    }
    reflect();
}

Rect ClipView::documentVisibleRect() const {
    if (!document_) return bounds();
    Point o = document_->frame().origin;
    return Rect(Point{-o.x, -o.y}, frame().size);
}

Point ClipView::constrainScrollPoint(Point p) const {
    if (!document_) return {};
    Size d = document_->frame().size, c = frame().size;
    return Point{std::clamp(p.x, 0.0, std::max(0.0, d.width - c.width)), std::clamp(p.y, 0.0, std::max(0.0, d.height - c.height))};
}

void ClipView::scrollToPoint(Point point) {
    if (!document_) return;
    Point q = constrainScrollPoint(point);
    document_->setFrameOrigin(Point{-q.x, -q.y});
}

void ClipView::setFrame(Rect frame) {
    View::setFrame(frame);
    scrollToPoint(documentVisibleRect().origin);
}

void ClipView::subviewFrameDidChange(View& subview) {
    if (&subview != document_.get()) return;
    // A document that shrank may have left the clip view past its end.
    Point at = documentVisibleRect().origin;
    if (!(constrainScrollPoint(at) == at)) scrollToPoint(at);
    reflect();
}

void ClipView::reflect() {
    if (auto scrollView = std::dynamic_pointer_cast<ScrollView>(superview())) scrollView->tile();
}

void ScrollView::setUp() {
    View::setUp();
    clip_ = make<ClipView>();
    vertical_ = make<Scroller>();
    horizontal_ = make<Scroller>();
    addSubview(clip_);
    tile();
}

void ScrollView::setHasVerticalScroller(bool on) {
    hasVertical_ = on;
    tile();
}

void ScrollView::setHasHorizontalScroller(bool on) {
    hasHorizontal_ = on;
    tile();
}

void ScrollView::setAutohidesScrollers(bool on) {
    autohides_ = on;
    tile();
}

void ScrollView::setVerticalScroller(const std::shared_ptr<Scroller>& scroller) {
    if (!scroller || scroller == vertical_) return;
    vertical_->removeFromSuperview();
    vertical_ = scroller;
    tile();
}

void ScrollView::setHorizontalScroller(const std::shared_ptr<Scroller>& scroller) {
    if (!scroller || scroller == horizontal_) return;
    horizontal_->removeFromSuperview();
    horizontal_ = scroller;
    tile();
}

void ScrollView::setScrollerStyle(ScrollerStyle style) {
    style_ = style;
    tile();
}

void ScrollView::setControlSize(ControlSize size) {
    controlSize_ = size;
    tile();
}

void ScrollView::setFrame(Rect frame) {
    View::setFrame(frame);
    tile();
}

ScrollerStyle ScrollView::styleOf(const Scroller& scroller) const {
    return style_ == ScrollerStyle::Overlay && scroller.isCompatibleWithOverlayScrollers() ? ScrollerStyle::Overlay
                                                                                           : ScrollerStyle::Legacy;
}

void ScrollView::placeScroller(const std::shared_ptr<Scroller>& scroller, bool show, Rect frame) {
    if (!show) {
        if (scroller->superview().get() == this) scroller->removeFromSuperview();
        return;
    }
    scroller->setScrollerStyle(styleOf(*scroller));
    if (scroller->superview().get() != this) addSubview(scroller);
    scroller->setFrame(frame);
}

void ScrollView::tile() {
    if (tiling_ || !clip_) return;
    tiling_ = true;
    Size b = bounds().size;
    auto doc = documentView();
    Size d = doc ? doc->frame().size : Size{};
    double vWidth = vertical_->scrollerWidth(controlSize_, styleOf(*vertical_));
    double hHeight = horizontal_->scrollerWidth(controlSize_, styleOf(*horizontal_));
    // Room taken beside the content: none for overlay scrollers.
    double vRoom = styleOf(*vertical_) == ScrollerStyle::Legacy ? vWidth : 0;
    double hRoom = styleOf(*horizontal_) == ScrollerStyle::Legacy ? hHeight : 0;
    bool showV = hasVertical_, showH = hasHorizontal_;
    if (autohides_) {
        // Twice: one scroller taking room can make the other one needed.
        for (int round = 0; round < 2; ++round) {
            double clipW = b.width - (showV ? vRoom : 0), clipH = b.height - (showH ? hRoom : 0);
            showV = hasVertical_ && d.height > clipH;
            showH = hasHorizontal_ && d.width > clipW;
        }
    }
    clip_->setFrame(Rect(0, showH ? hRoom : 0, std::max(0.0, b.width - (showV ? vRoom : 0)), std::max(0.0, b.height - (showH ? hRoom : 0))));
    placeScroller(vertical_, showV, Rect(b.width - vWidth, showH ? hHeight : 0, vWidth, std::max(0.0, b.height - (showH ? hHeight : 0))));
    placeScroller(horizontal_, showH, Rect(0, 0, std::max(0.0, b.width - (showV ? vWidth : 0)), hHeight));
    tiling_ = false;
    reflectScrolledClipView();
}

void ScrollView::reflectScrolledClipView() {
    auto doc = documentView();
    Rect visible = clip_->documentVisibleRect();
    Size d = doc ? doc->frame().size : Size{};
    auto set = [](Scroller& s, double shown, double total, double offset, bool fromTop) {
        double range = total - shown;
        s.knobProportion = total > 0 ? std::min(1.0, shown / total) : 1.0;
        double value = range > 0 ? std::clamp(offset / range, 0.0, 1.0) : 0.0;
        s.doubleValue = fromTop ? value : 1.0 - value;
        if (range <= 0) s.doubleValue = 0;
        s.setNeedsDisplay();
    };
    // A vertical scroller's value runs from the top: the start of a flipped document, the end of one y-up.
    set(*vertical_, visible.size.height, d.height, visible.origin.y, clip_->isFlipped());
    set(*horizontal_, visible.size.width, d.width, visible.origin.x, true);
}

void ScrollView::scrollWheel(const Event& event) {
    auto doc = documentView();
    if (!doc) {
        View::scrollWheel(event);
        return;
    }
    // One notch (15 degrees) scrolls three lines; a turn away from the person shows what lies above.
    double dy = event.deltaY / 15 * 3 * lineScroll, dx = event.deltaX / 15 * 3 * lineScroll;
    Point at = clip_->documentVisibleRect().origin;
    Point want{at.x - dx, clip_->isFlipped() ? at.y - dy : at.y + dy};
    Point to = clip_->constrainScrollPoint(want);
    if (to == at) {
        View::scrollWheel(event);
        return;
    }
    clip_->scrollToPoint(to);
}

}  // namespace kit
