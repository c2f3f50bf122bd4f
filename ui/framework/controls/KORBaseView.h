// The plain view much of the interface stands on: a background fill, a one-point border on any chosen
// edges, a fixed intrinsic size and notices as it enters or leaves a window; and the thin separator line
// that follows the theme.
#pragma once

#include "ui/kit/View.h"

#include <optional>

class KORBaseView : public kit::View {
public:
    static constexpr const char* WillMoveToWindowNotification = "KORBaseViewWillMoveToWindowNotification";
    static constexpr const char* DidMoveToWindowNotification = "KORBaseViewDidMoveToWindowNotification";

    // Edge bits of borderEdge: 1 shifted by the edge's number (min-X 0, min-Y 1, max-X 2, max-Y 3).
    enum Edge : long { MinXEdge = 1, MinYEdge = 2, MaxXEdge = 4, MaxYEdge = 8 };

    KORBaseView() = default;
    explicit KORBaseView(kit::Rect frame) : kit::View(frame) {}

    // A vertical one-point line of the given height at the origin, in the theme's separator colour.
    static std::shared_ptr<KORBaseView> seperatorView(double height);

    // Setting these only stores them: callers on a visible view ask for redisplay or layout themselves.
    std::optional<kit::Color> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<kit::Color> c) { backgroundColor_ = c; }
    std::optional<kit::Color> borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<kit::Color> c) { borderColor_ = c; }
    long borderEdge() const { return borderEdge_; }
    void setBorderEdge(long mask) { borderEdge_ = mask; }
    kit::Size intrinsicContentSize() const override { return intrinsicContentSize_; }
    void setIntrinsicContentSize(kit::Size size) { intrinsicContentSize_ = size; }

    void draw(kit::Rect dirty, kit::GraphicsContext& context) override;
    void viewWillMoveToWindow(const std::shared_ptr<kit::Window>& newWindow) override;
    void viewDidMoveToWindow() override;

private:
    std::optional<kit::Color> backgroundColor_;
    std::optional<kit::Color> borderColor_;
    long borderEdge_ = MinXEdge | MinYEdge | MaxXEdge | MaxYEdge;
    kit::Size intrinsicContentSize_{kit::ViewNoIntrinsicMetric, kit::ViewNoIntrinsicMetric};
};

// Made only through KORBaseView::seperatorView. Both its colours are the theme's separator colour; a
// theme change, announced on any thread, recolours it on the main thread.
class __KORSeparatorView final : public KORBaseView {
public:
    using KORBaseView::KORBaseView;
    ~__KORSeparatorView() override;
    void refreshUITheme();

protected:
    void setUp() override;
};
