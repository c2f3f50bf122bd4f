// Scroll views: a clip view shows part of a document view; the wheel moves it and scrollers show where
// it stands.
#pragma once

#include "ui/kit/Scroller.h"

namespace kit {

// Shows its document view through its bounds. The document runs the same way up as the clip view (a
// flipped document flips the clip view too); the scroll position is the document's point at the clip
// view's origin.
class ClipView : public View {
public:
    using View::View;

    std::shared_ptr<View> documentView() const { return document_; }
    void setDocumentView(const std::shared_ptr<View>& document);
    bool isFlipped() const override { return document_ && document_->isFlipped(); }

    // The part of the document shown, in the document's coordinates.
    Rect documentVisibleRect() const;
    // Scrolls so that the document's point lies at the origin, kept within the document.
    void scrollToPoint(Point point);
    // The point scrollToPoint would use for this one.
    Point constrainScrollPoint(Point point) const;

    void setFrame(Rect frame) override;

protected:
    void subviewFrameDidChange(View& subview) override;

private:
    void reflect();
    std::shared_ptr<View> document_;
};

class ScrollView : public View {
public:
    using View::View;

    std::shared_ptr<ClipView> contentView() const { return clip_; }
    std::shared_ptr<View> documentView() const { return clip_->documentView(); }
    void setDocumentView(const std::shared_ptr<View>& document) { clip_->setDocumentView(document); }
    Rect documentVisibleRect() const { return clip_->documentVisibleRect(); }

    bool hasVerticalScroller() const { return hasVertical_; }
    void setHasVerticalScroller(bool on);
    bool hasHorizontalScroller() const { return hasHorizontal_; }
    void setHasHorizontalScroller(bool on);
    // Scrollers shown only while the document is larger than the clip view along their direction.
    bool autohidesScrollers() const { return autohides_; }
    void setAutohidesScrollers(bool on);
    // Replaces a scroller with one of another kind (its own width and drawing).
    std::shared_ptr<Scroller> verticalScroller() const { return vertical_; }
    void setVerticalScroller(const std::shared_ptr<Scroller>& scroller);
    std::shared_ptr<Scroller> horizontalScroller() const { return horizontal_; }
    void setHorizontalScroller(const std::shared_ptr<Scroller>& scroller);
    // Legacy scrollers take room beside the content; overlay ones lie over it (when the scroller's kind
    // allows it).
    ScrollerStyle scrollerStyle() const { return style_; }
    void setScrollerStyle(ScrollerStyle style);
    ControlSize controlSize() const { return controlSize_; }
    void setControlSize(ControlSize size);
    // Points one notch of the wheel (15 degrees) moves: three lines.
    double lineScroll = 10;

    // Places the clip view and the scrollers, and sets the scrollers from the clip view's position.
    void tile();
    void reflectScrolledClipView();
    void setFrame(Rect frame) override;
    // Scrolls the document; a wheel that can move nothing goes up the responder chain.
    void scrollWheel(const Event& event) override;

protected:
    void setUp() override;

private:
    void placeScroller(const std::shared_ptr<Scroller>& scroller, bool show, Rect frame);
    ScrollerStyle styleOf(const Scroller& scroller) const;

    std::shared_ptr<ClipView> clip_;
    std::shared_ptr<Scroller> vertical_, horizontal_;
    bool hasVertical_ = false, hasHorizontal_ = false, autohides_ = false;
    ScrollerStyle style_ = ScrollerStyle::Legacy;
    ControlSize controlSize_ = ControlSize::Regular;
    bool tiling_ = false;
};

}  // namespace kit
