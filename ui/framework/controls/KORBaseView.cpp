#include "ui/framework/controls/KORBaseView.h"

#include "ui/framework/resources/DivururHelper.h"
#include "ui/kit/Image.h"
#include "ui/kit/Notifications.h"
#include "ui/kit/Queues.h"
#include "ui/kit/Window.h"

void KORBaseView::draw(kit::Rect dirty, kit::GraphicsContext& context) {
    kit::View::draw(dirty, context);
    kit::Rect b = bounds();
    // The whole bounds, whatever is dirty; the colour replaces what lay beneath.
    if (backgroundColor_) context.fillRect(b, *backgroundColor_, kit::CompositingOperation::Copy);
    if (!borderColor_ || (borderEdge_ & 15) == 0) return;
    double x = b.minX(), y = b.minY(), w = b.size.width, h = b.size.height;
    double L = (borderEdge_ & MinXEdge) != 0 ? 1 : 0;
    double R = (borderEdge_ & MaxXEdge) != 0 ? 1 : 0;
    kit::Path path;
    auto segment = [&path](kit::Point from, kit::Point to) {
        path.moveTo(from);
        path.lineTo(to);
    };
    if ((borderEdge_ & MinXEdge) != 0) segment({x, y}, {x, y + h});
    if ((borderEdge_ & MaxYEdge) != 0) segment({x + L, y + h}, {x + w - R, y + h});
    if ((borderEdge_ & MaxXEdge) != 0) segment({x + w, y}, {x + w, y + h});
    if ((borderEdge_ & MinYEdge) != 0) segment({x + L, y}, {x + w - R, y});
    context.stroke(path, *borderColor_, 1.0);
}

void KORBaseView::viewWillMoveToWindow(const std::shared_ptr<kit::Window>& newWindow) {
    kit::View::viewWillMoveToWindow(newWindow);
    kit::Value info;
    if (newWindow) info.set("newWindow", kit::Value(std::static_pointer_cast<kit::Object>(newWindow)));
    kit::NotificationCenter::defaultCenter().post(WillMoveToWindowNotification, self<kit::Object>(), std::move(info));
}

void KORBaseView::viewDidMoveToWindow() {
    kit::View::viewDidMoveToWindow();
    kit::NotificationCenter::defaultCenter().post(DidMoveToWindowNotification, self<kit::Object>());
}

std::shared_ptr<KORBaseView> KORBaseView::seperatorView(double height) {
    return kit::make<__KORSeparatorView>(kit::Rect(0, 0, 1, height));
}

void __KORSeparatorView::setUp() {
    KORBaseView::setUp();
    std::weak_ptr<__KORSeparatorView> weak = weakSelf<__KORSeparatorView>();
    kit::NotificationCenter::defaultCenter().addObserver(
        self<__KORSeparatorView>(), "ThemeDidChangeNotification", nullptr, [weak](const kit::Notification&) {
            // Any thread may announce the change; the colours change on the main thread, and only for a
            // view that still exists by then.
            kit::OperationQueue::mainQueue()->addOperation([weak] {
                if (auto view = weak.lock()) view->refreshUITheme();
            });
        });
    refreshUITheme();
    setTranslatesAutoresizingMaskIntoConstraints(false);
}

__KORSeparatorView::~__KORSeparatorView() { kit::NotificationCenter::defaultCenter().removeObserver(this); }

void __KORSeparatorView::refreshUITheme() {
    auto colour = kit::Color::colorWithDeviceRGBHexValue(framework::DivururHelper::isDarkTheme() ? 0x484848 : 0xB7B7B7, 1.0);
    setBorderColor(colour);
    setBackgroundColor(colour);
    setNeedsDisplay();
}
