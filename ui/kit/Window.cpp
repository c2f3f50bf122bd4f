// Windows, screens and window controllers with their retain set.
#include "ui/kit/Window.h"

#include "ui/kit/Application.h"
#include "ui/kit/Backend.h"
#include "ui/kit/Notifications.h"

#include <algorithm>

namespace kit {
namespace {

std::vector<Screen>& screenOverride() {
    static std::vector<Screen> screens;
    return screens;
}

double overlap(const Rect& a, const Rect& b) {
    double w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    double h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::vector<Screen> Screen::screens() {
    if (!screenOverride().empty()) return screenOverride();
    if (auto* b = backend()) return b->screens();
    return {Screen{Rect(0, 0, 1920, 1080)}};
}

void Screen::setScreensForTesting(std::vector<Screen> screens) { screenOverride() = std::move(screens); }

Window::~Window() {
    // The peer hides itself and is deleted later by its toolkit, never while it is handling an event.
    peer_.reset();
}

void Window::setTitle(const std::string& title) {
    KIT_ASSERT_MAIN_THREAD();
    title_ = title;
    if (peer_) peer_->setTitle(title_);
}

void Window::setFrame(Rect frame, bool /*display*/) {
    KIT_ASSERT_MAIN_THREAD();
    frame_ = frame;
    if (peer_) peer_->setFrame(frame_);
}

std::optional<Screen> Window::screen() const {
    std::optional<Screen> best;
    double bestArea = 0;
    for (auto& s : Screen::screens()) {
        double a = overlap(s.frame, frame_);
        if (a > bestArea) {
            bestArea = a;
            best = s;
        }
    }
    return best;
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

WindowPeer& Window::ensurePeer() {
    if (!peer_) {
        peer_ = backend()->makeWindowPeer(*this);
        peer_->setTitle(title_);
        peer_->setFrame(frame_);
    }
    return *peer_;
}

void Window::orderFront(const std::shared_ptr<Object>&) {
    KIT_ASSERT_MAIN_THREAD();
    visible_ = true;
    Application::shared().windowOrderedIn(self<Window>());
    if (backend() != nullptr) ensurePeer().show(false);
}

void Window::makeKeyAndOrderFront(const std::shared_ptr<Object>&) {
    KIT_ASSERT_MAIN_THREAD();
    visible_ = true;
    auto me = self<Window>();
    Application::shared().windowOrderedIn(me);
    Application::shared().setKeyWindow(me);
    if (backend() != nullptr) ensurePeer().show(true);
}

void Window::peerBecameKey() { Application::shared().setKeyWindow(self<Window>()); }

void Window::orderOut(const std::shared_ptr<Object>&) {
    KIT_ASSERT_MAIN_THREAD();
    visible_ = false;
    if (peer_) peer_->hide();
    Application::shared().windowOrderedOut(this);
}

void Window::close() {
    KIT_ASSERT_MAIN_THREAD();
    auto keep = self<Window>();  // observers may drop the last other owner
    NotificationCenter::defaultCenter().post(WillCloseNotification, keep);
    orderOut();
}

void Window::performClose(const std::shared_ptr<Object>&) {
    auto keep = self<Window>();
    if (auto d = delegate()) {
        if (d->windowShouldClose(*this) == std::optional<bool>(false)) return;
    }
    if (windowShouldClose() == std::optional<bool>(false)) return;
    close();
}

void Window::showInScreenOfWindow(const std::shared_ptr<Window>& other) {
    Rect screenFrame;
    if (other) {
        if (auto s = other->screen()) screenFrame = s->frame;
    }
    Rect f = frame_;
    makeKeyAndOrderFront(other);
    if (!screenFrame.contains(f.origin)) {
        Point own;
        if (auto s = screen()) own = s->frame.origin;
        f.origin.x += screenFrame.origin.x - own.x;
        f.origin.y += screenFrame.origin.y - own.y;
    }
    setFrame(f, true);
}

void WindowController::setUp() {
    Responder::setUp();
    if (window_) setWindow(window_);
}

void WindowController::setWindow(const std::shared_ptr<Window>& window) {
    if (window_ && window_ != window) window_->controller_.reset();
    window_ = window;
    if (window_) {
        window_->controller_ = self<WindowController>();
        window_->setNextResponder(self<WindowController>());
    }
}

void WindowController::showWindow(const std::shared_ptr<Object>& sender) {
    if (window_) window_->makeKeyAndOrderFront(sender);
}

void WindowController::close() {
    if (window_) window_->close();
}

std::set<std::shared_ptr<WindowController>>& WindowController::static_retainSet() {
    static std::set<std::shared_ptr<WindowController>> set;
    return set;
}

bool WindowController::isRetainedUntilWindowClosed() const {
    auto& set = static_retainSet();
    return std::any_of(set.begin(), set.end(), [this](const auto& c) { return c.get() == this; });
}

void WindowController::retainUntilWindowClosed() {
    KIT_ASSERT_MAIN_THREAD();
    if (!window_) return;  // nothing would ever release it
    auto me = self<WindowController>();
    if (!static_retainSet().insert(me).second) return;
    std::weak_ptr<WindowController> weak = me;
    NotificationCenter::defaultCenter().addObserver(me, Window::WillCloseNotification, window_,
                                                    [weak](const Notification& n) {
                                                        if (auto c = weak.lock()) c->windowControllerWillEndRetainForWindowClosed(n);
                                                    });
}

void WindowController::windowControllerWillEndRetainForWindowClosed(const Notification& n) {
    auto window = std::dynamic_pointer_cast<Window>(n.object);
    if (!window) return;
    NotificationCenter::defaultCenter().removeObserver(this, Window::WillCloseNotification, window.get());
    if (auto controller = window->windowController()) static_retainSet().erase(controller);
}

}  // namespace kit
