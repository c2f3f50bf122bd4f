// A container whose content can be made unreachable while work runs: a veil with a spinning wheel covers
// it, swallows clicks and the wheel, and holds the keyboard focus until interaction returns.
#pragma once

#include "ui/framework/controls/KORBaseView.h"
#include "ui/kit/Observable.h"

namespace kit {
class ProgressIndicator;
}

// The veil itself: made by the container, a subview only while it blocks.
class __KORBlockingUserInteractionView final : public kit::View {
public:
    __KORBlockingUserInteractionView() = default;
    std::shared_ptr<kit::ProgressIndicator> indicator() const { return indicator_; }
    void setHideProgressIndicator(bool hide);

    void draw(kit::Rect dirty, kit::GraphicsContext& context) override;
    void mouseDown(const kit::Event&) override {}
    void scrollWheel(const kit::Event&) override {}
    std::shared_ptr<kit::View> hitTest(kit::Point pointInSuperview) override;
    bool acceptsFirstResponder() const override { return true; }
    bool acceptsFirstMouse(const kit::Event*) const override { return true; }
    void viewDidMoveToSuperview() override;
    void removeFromSuperview() override;

protected:
    void setUp() override;

private:
    std::shared_ptr<kit::ProgressIndicator> indicator_;
};

class KORUserInteractionView : public KORBaseView {
public:
    using KORBaseView::KORBaseView;
    ~KORUserInteractionView() override;

    bool isUserInteractionEnabled() const { return enableUserInteraction_(); }
    void setEnableUserInteraction(bool enable) { enableUserInteraction_.set(enable); }
    void updateUserInteractionBlocking();
    void setHideProgressIndicator(bool hide) { blockingView_->setHideProgressIndicator(hide); }

    std::shared_ptr<__KORBlockingUserInteractionView> blockingView() const { return blockingView_; }
    // Held weakly: a view that left the window is never given the focus back.
    std::shared_ptr<kit::Responder> proposedFirstResponder() const { return proposedFirstResponder_.lock(); }

    void didAddSubview(const std::shared_ptr<kit::View>& subview) override;
    void viewWillMoveToWindow(const std::shared_ptr<kit::Window>& newWindow) override;
    bool validateProposedFirstResponder(const std::shared_ptr<kit::Responder>& responder, const kit::Event* event) override;

protected:
    void setUp() override;

private:
    bool isBlocking() const;
    void observeWindow(const std::shared_ptr<kit::Window>& window);
    void windowFirstResponderChanged();

    kit::Observable<bool> enableUserInteraction_{true};
    std::shared_ptr<__KORBlockingUserInteractionView> blockingView_;
    std::weak_ptr<kit::Responder> proposedFirstResponder_;
    std::shared_ptr<int> observations_ = std::make_shared<int>();
    std::weak_ptr<kit::Window> observedWindow_;
};
