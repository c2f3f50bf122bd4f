// Views: rectangles in a tree under a window's content view that draw themselves, take the events aimed
// at them and pass the rest up the responder chain (superview, then window).
#pragma once

#include "ui/kit/Color.h"
#include "ui/kit/Geometry.h"
#include "ui/kit/LayoutConstraint.h"
#include "ui/kit/Responder.h"

#include <optional>
#include <vector>

namespace kit {

class GraphicsContext;
class Menu;
class Window;

// How a view follows its superview's size changes when it keeps its own geometry.
enum AutoresizingMask : unsigned {
    ViewNotSizable = 0,
    ViewMinXMargin = 1,
    ViewWidthSizable = 2,
    ViewMaxXMargin = 4,
    ViewMinYMargin = 8,
    ViewHeightSizable = 16,
    ViewMaxYMargin = 32,
};

// No intrinsic size along that axis.
inline constexpr double ViewNoIntrinsicMetric = -1;

class View : public Responder {
public:
    enum class Ordering { Below, Above };

    View() = default;
    explicit View(Rect frame) : frame_(frame) {}
    ~View() override;

    // In the superview's coordinates (the window's, y-up, for a content view).
    Rect frame() const { return frame_; }
    // A new size resizes the subviews by their autoresizing masks.
    virtual void setFrame(Rect frame);
    void setFrameOrigin(Point origin) { setFrame(Rect(origin, frame_.size)); }
    void setFrameSize(Size size) { setFrame(Rect(frame_.origin, size)); }
    // The view's own coordinates: origin 0, y up unless isFlipped.
    Rect bounds() const { return Rect(Point{}, frame_.size); }
    virtual bool isFlipped() const { return false; }

    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // Adds on top of the other subviews, or below or above a sibling (on top when it is not one).
    void addSubview(const std::shared_ptr<View>& view);
    void addSubview(const std::shared_ptr<View>& view, Ordering place, const std::shared_ptr<View>& relativeTo);
    virtual void removeFromSuperview();
    bool isDescendantOf(const View& other) const;

    // Hooks around moves in the tree, after the change (did) or before it (will).
    virtual void didAddSubview(const std::shared_ptr<View>& /*subview*/) {}
    virtual void willRemoveSubview(const std::shared_ptr<View>& /*subview*/) {}
    virtual void viewWillMoveToWindow(const std::shared_ptr<Window>& /*newWindow*/) {}
    virtual void viewDidMoveToWindow() {}
    virtual void viewDidMoveToSuperview() {}

    std::shared_ptr<Window> window() const { return window_.lock(); }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool isHiddenOrHasHiddenAncestor() const;

    // Asks the window to draw again; views draw only from the window's drawing.
    void setNeedsDisplay();
    // Draws the view's own content in its bounds' coordinates; `dirty` is what needs drawing.
    virtual void draw(Rect dirty, GraphicsContext& context);
    // Draws the view and its subviews, clipped to each one's bounds, into a context in the superview's
    // coordinates (superviewFlipped tells which way its y runs).
    void display(GraphicsContext& context, bool superviewFlipped = false);

    // The deepest visible view under a point of the superview's coordinates, or null.
    virtual std::shared_ptr<View> hitTest(Point pointInSuperview);

    // Points and rectangles between views; a null view means the window's coordinates.
    Point convertPointFromView(Point p, const View* from) const;
    Point convertPointToView(Point p, const View* to) const;
    Rect convertRectToView(Rect r, const View* to) const;
    Point convertPointToScreen(Point p) const;

    virtual Size intrinsicContentSize() const { return {ViewNoIntrinsicMetric, ViewNoIntrinsicMetric}; }
    // The intrinsic size changed: the window lays its views out again.
    void invalidateIntrinsicContentSize();
    // How hard the view keeps to its intrinsic size: against growing (hugging, 250 unless set) and
    // against shrinking (compression resistance, 750 unless set).
    LayoutPriority contentHuggingPriority(LayoutOrientation o) const { return hugging_[static_cast<int>(o)]; }
    void setContentHuggingPriority(LayoutPriority p, LayoutOrientation o);
    LayoutPriority contentCompressionResistancePriority(LayoutOrientation o) const { return resistance_[static_cast<int>(o)]; }
    void setContentCompressionResistancePriority(LayoutPriority p, LayoutOrientation o);

    // The active constraints this view holds (their views are it or its descendants). Adding one moves it
    // here from where it was; a view leaving its superview takes out the constraints above it that
    // involve it or its descendants.
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
    void addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    void removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    // Lays the window's views out now if anything changed since they were last laid out.
    void layoutSubtreeIfNeeded();
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool on) { translatesMask_ = on; }

    // The view's own appearance when set; the effective one is the nearest set above it, else the program's.
    std::optional<Appearance> appearance() const { return appearance_; }
    void setAppearance(std::optional<Appearance> a) { appearance_ = std::move(a); }
    virtual Appearance effectiveAppearance() const;

    // The view Tab moves to. Unset: the next view that accepts the focus in the window's tree order.
    // Set to null: none, Tab stays.
    void setNextKeyView(const std::shared_ptr<View>& view);
    void clearNextKeyView() { nextKeyViewSet_ = false; nextKeyView_.reset(); }
    bool hasExplicitNextKeyView() const { return nextKeyViewSet_; }
    std::shared_ptr<View> nextKeyView() const { return nextKeyView_.lock(); }

    virtual bool acceptsFirstMouse(const Event* /*event*/) const { return false; }
    // Asked of the clicked view's ancestors before a click moves the focus to it; false keeps the focus.
    virtual bool validateProposedFirstResponder(const std::shared_ptr<Responder>& /*responder*/, const Event* /*event*/) {
        return true;
    }
    // The context menu for a right click (or a control-click) on the view; none passes the click up the
    // responder chain, where the next view, and last the window, are asked in turn.
    virtual std::shared_ptr<Menu> menuForEvent(const Event& /*event*/) { return nullptr; }
    void rightMouseDown(const Event& event) override;
    // Tracking areas: rectangles of the view's bounds that report the pointer entering, moving inside and
    // leaving them. The event's trackingArea says which one.
    int addTrackingArea(Rect rect);
    void removeTrackingAreas() { trackingAreas_.clear(); }
    const std::vector<std::pair<int, Rect>>& trackingAreas() const { return trackingAreas_; }
    virtual void mouseEntered(const Event& /*event*/) {}
    virtual void mouseExited(const Event& /*event*/) {}
    virtual void mouseMoved(const Event& /*event*/) {}

    // Offers a key to the view and its subviews before the first responder gets it; true when one used it.
    virtual bool performKeyEquivalent(const Event& event);

protected:
    // A subview's frame changed.
    virtual void subviewFrameDidChange(View& /*subview*/) {}

private:
    friend class Window;
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    // Sets the window of this view and its subviews, running the move hooks.
    void moveToWindow(const std::shared_ptr<Window>& window);
    void resizeSubviews(Size oldSize);
    void needsLayout();

    Rect frame_;
    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<Window> window_;
    bool hidden_ = false;
    unsigned autoresizingMask_ = ViewNotSizable;
    bool translatesMask_ = true;
    std::optional<Appearance> appearance_;
    std::weak_ptr<View> nextKeyView_;
    bool nextKeyViewSet_ = false;
    std::vector<std::pair<int, Rect>> trackingAreas_;
    int nextTrackingArea_ = 1;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    LayoutPriority hugging_[2] = {LayoutPriorityDefaultLow, LayoutPriorityDefaultLow};
    LayoutPriority resistance_[2] = {LayoutPriorityDefaultHigh, LayoutPriorityDefaultHigh};
};

}  // namespace kit
