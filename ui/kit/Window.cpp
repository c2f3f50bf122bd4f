// Windows, screens and window controllers with their retain set.
#include "ui/kit/Window.h"

#include "ui/kit/Application.h"
#include "ui/kit/Backend.h"
#include "ui/kit/LayoutEngine.h"
#include "ui/kit/Menu.h"
#include "ui/kit/Notifications.h"
#include "ui/kit/View.h"
#include "ui/kit/ViewController.h"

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
    if (contentView_) contentView_->setFrame(Rect(Point{}, frame_.size));
}

void Window::peerMoved(Rect frame) {
    bool resized = !(frame.size == frame_.size);
    frame_ = frame;
    if (resized && contentView_) contentView_->setFrame(Rect(Point{}, frame_.size));
}

void Window::setUp() {
    Responder::setUp();
    exposeKey("firstResponder", firstResponderKey_);
}

Value Window::FirstResponderKey::get() const { return Value(std::static_pointer_cast<Object>(value.lock())); }

void Window::FirstResponderKey::setValue(const Value& v) { set(std::dynamic_pointer_cast<Responder>(v.object())); }

void Window::FirstResponderKey::set(const std::shared_ptr<Responder>& r) {
    Value old = get();
    value = r;
    notify(old, get());
}

std::shared_ptr<Responder> Window::firstResponder() const {
    if (auto r = firstResponderKey_.value.lock()) return r;
    // Before set-up, or while the window is being destroyed, there is no shared owner to hand out.
    return std::static_pointer_cast<Responder>(std::const_pointer_cast<Object>(weak_from_this().lock()));
}

bool Window::makeFirstResponder(const std::shared_ptr<Responder>& responder) {
    KIT_ASSERT_MAIN_THREAD();
    auto me = self<Window>();
    std::shared_ptr<Responder> next = responder ? responder : std::static_pointer_cast<Responder>(me);
    auto current = firstResponder();
    if (current == next) return true;
    if (auto view = std::dynamic_pointer_cast<View>(next)) {
        if (view->window() != me || !view->acceptsFirstResponder()) return false;
    }
    if (current && current != me && !current->resignFirstResponder()) return false;
    if (next != me && !next->becomeFirstResponder()) {
        // The window keeps the focus when the new responder refuses it.
        firstResponderKey_.set(me);
        return false;
    }
    // A view that left this window while it took the focus does not keep it.
    if (auto view = std::dynamic_pointer_cast<View>(next); view && view->window() != me) {
        firstResponderKey_.set(me);
        return false;
    }
    firstResponderKey_.set(next);
    return true;
}

void Window::setContentView(const std::shared_ptr<View>& view) {
    KIT_ASSERT_MAIN_THREAD();
    if (view == contentView_) return;
    auto me = self<Window>();
    if (auto old = contentView_) {
        old->moveToWindow(nullptr);
        old->setNextResponder(nullptr);
    }
    contentView_ = view;
    if (view) {
        if (view->superview()) view->removeFromSuperview();
        view->setFrame(Rect(Point{}, frame_.size));
        view->setNextResponder(me);
        view->moveToWindow(me);
    }
    setNeedsLayout();
}

void Window::viewWillLeave(View& view) {
    if (auto fr = std::dynamic_pointer_cast<View>(firstResponderKey_.value.lock()); fr && fr->isDescendantOf(view))
        firstResponderKey_.set(self<Window>());
}

void Window::viewsNeedDisplay() {
    if (peer_) peer_->contentNeedsDisplay();
}

void Window::setNeedsLayout() {
    needsLayout_ = true;
    if (!layingOut_) viewsNeedDisplay();
}

void Window::viewFrameDidChange(View& view) {
    if (layout_ && (&view == contentView_.get() || layout_->followsFrameOf(view))) setNeedsLayout();
}

void Window::layoutIfNeeded() {
    KIT_ASSERT_MAIN_THREAD();
    if (layingOut_ || !needsLayout_) return;
    auto keep = self<Window>();
    if (!layout_) layout_ = std::make_shared<LayoutEngine>();
    layingOut_ = true;
    // A pass can move views that others follow; a few passes settle it, and never more.
    for (int pass = 0; pass < 4 && needsLayout_; ++pass) {
        needsLayout_ = false;
        layout_->layout(*this);
    }
    needsLayout_ = false;
    layingOut_ = false;
}

namespace {

struct CurrentEvent {
    const Event*& slot;
    const Event* saved;
    CurrentEvent(const Event*& s, const Event* e) : slot(s), saved(s) { slot = e; }
    ~CurrentEvent() { slot = saved; }
};

bool isTab(const Event& e) { return e.keyCode == '\t' || e.characters == "\t"; }

}  // namespace

void Window::rightMouseDown(const Event& event) {
    if (auto menu = menuForEvent(event.locationInWindow)) {
        Menu::popUpContextMenu(menu, self<Window>(), event.locationInWindow);
        return;
    }
    Responder::rightMouseDown(event);
}

void Window::sendEvent(const Event& received) {
    KIT_ASSERT_MAIN_THREAD();
    auto me = self<Window>();
    if (sheet_) return;  // window-modal: the sheet takes the input
    layoutIfNeeded();
    // A control-click is a right click.
    Event event = received;
    if (event.type == Event::Type::MouseDown && (event.modifierFlags & ControlKeyMask) != 0) event.type = Event::Type::RightMouseDown;
    CurrentEvent scope(currentEvent_, &event);
    switch (event.type) {
        case Event::Type::KeyDown: {
            if (isTab(event)) {
                if ((event.modifierFlags & ShiftKeyMask) != 0) selectPreviousKeyView();
                else selectNextKeyView();
                return;
            }
            if (contentView_ && contentView_->performKeyEquivalent(event)) return;
            if (auto r = firstResponder(); r && r != me) r->keyDown(event);
            else keyDown(event);
            return;
        }
        case Event::Type::MouseDown:
        case Event::Type::RightMouseDown:
        case Event::Type::ScrollWheel:
        case Event::Type::MouseUp:
        case Event::Type::MouseDragged: break;
        case Event::Type::MouseMoved:
        case Event::Type::MouseExited: trackPointer(event); return;
        default: return;
    }
    auto view = contentView_ ? contentView_->hitTest(event.locationInWindow) : nullptr;
    if (!view) {
        if (event.type == Event::Type::RightMouseDown) rightMouseDown(event);
        return;
    }
    if (event.type == Event::Type::MouseDown && view->acceptsFirstResponder() && firstResponder() != view) {
        bool agreed = true;
        for (auto a = view->superview(); a && agreed; a = a->superview())
            agreed = a->validateProposedFirstResponder(view, &event);
        if (agreed) makeFirstResponder(view);
    }
    // The focus change may have taken the view out of this window: its event is dropped.
    if (view->window() != me) return;
    switch (event.type) {
        case Event::Type::MouseDown: view->mouseDown(event); break;
        case Event::Type::MouseUp: view->mouseUp(event); break;
        case Event::Type::MouseDragged: view->mouseDragged(event); break;
        case Event::Type::RightMouseDown: view->rightMouseDown(event); break;
        case Event::Type::ScrollWheel: view->scrollWheel(event); break;
        default: break;
    }
}

namespace {

void collectTracked(const std::shared_ptr<View>& v, std::vector<std::shared_ptr<View>>& out) {
    if (v->isHidden()) return;
    if (!v->trackingAreas().empty()) out.push_back(v);
    for (auto& sub : v->subviews()) collectTracked(sub, out);
}

}  // namespace

void Window::trackPointer(const Event& event) {
    std::vector<std::shared_ptr<View>> tracked;
    if (contentView_) collectTracked(contentView_, tracked);
    std::vector<std::pair<std::weak_ptr<View>, int>> inside;
    bool inWindow = event.type == Event::Type::MouseMoved;
    for (auto& v : tracked)
        for (auto& [number, rect] : v->trackingAreas())
            if (inWindow && rect.contains(v->convertPointFromView(event.locationInWindow, nullptr))) inside.emplace_back(v, number);
    auto same = [](const std::pair<std::weak_ptr<View>, int>& a, const std::pair<std::weak_ptr<View>, int>& b) {
        return a.second == b.second && !a.first.owner_before(b.first) && !b.first.owner_before(a.first);
    };
    auto contains = [&same](const auto& list, const auto& entry) {
        return std::any_of(list.begin(), list.end(), [&](const auto& e) { return same(e, entry); });
    };
    Event e = event;
    for (auto& was : insideAreas_) {
        auto v = was.first.lock();
        if (!v || contains(inside, was) || v->window().get() != this) continue;
        e.type = Event::Type::MouseExited;
        e.trackingArea = was.second;
        v->mouseExited(e);
    }
    for (auto& now : inside) {
        auto v = now.first.lock();
        e.trackingArea = now.second;
        e.type = contains(insideAreas_, now) ? Event::Type::MouseMoved : Event::Type::MouseEntered;
        if (e.type == Event::Type::MouseMoved) v->mouseMoved(e);
        else v->mouseEntered(e);
    }
    insideAreas_ = std::move(inside);
}

namespace {

void collectKeyViews(const std::shared_ptr<View>& v, std::vector<std::shared_ptr<View>>& out) {
    if (v->isHidden()) return;
    out.push_back(v);
    for (auto& sub : v->subviews()) collectKeyViews(sub, out);
}

}  // namespace

std::shared_ptr<View> Window::keyViewAfter(const std::shared_ptr<View>& from, bool forward) const {
    if (forward && from && from->hasExplicitNextKeyView()) {
        auto next = from->nextKeyView();
        return next && next->window().get() == this && next->acceptsFirstResponder() ? next : nullptr;
    }
    if (!contentView_) return nullptr;
    std::vector<std::shared_ptr<View>> all;
    collectKeyViews(contentView_, all);
    if (!forward) std::reverse(all.begin(), all.end());
    auto start = std::find(all.begin(), all.end(), from);
    std::size_t n = all.size(), first = start == all.end() ? n - 1 : static_cast<std::size_t>(start - all.begin());
    for (std::size_t i = 1; i <= n; ++i) {
        auto& candidate = all[(first + i) % n];
        if (candidate != from && candidate->acceptsFirstResponder()) return candidate;
    }
    return nullptr;
}

bool Window::selectNextKeyView() {
    auto next = keyViewAfter(std::dynamic_pointer_cast<View>(firstResponder()), true);
    return next && makeFirstResponder(next);
}

bool Window::selectPreviousKeyView() {
    auto from = std::dynamic_pointer_cast<View>(firstResponder());
    // A view that closes its loop (null next key view) keeps the focus both ways.
    if (from && from->hasExplicitNextKeyView() && !from->nextKeyView()) return false;
    auto prev = keyViewAfter(from, false);
    return prev && makeFirstResponder(prev);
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
    loadWindowIfNeeded();
    if (window_) window_->makeKeyAndOrderFront(sender);
}

void WindowController::loadWindowIfNeeded() {
    if (loaded_) return;
    loaded_ = true;
    if (!window_ && !layoutName_.empty()) Layouts::load(layoutName_, self<Object>());
    if (window_) windowDidLoad();
}

void Window::beginSheet(const std::shared_ptr<Window>& sheet, std::function<void(long)> completion) {
    KIT_ASSERT_MAIN_THREAD();
    if (!sheet || sheet.get() == this) return;
    if (sheet_) {
        reportError("a window shows one sheet at a time");
        return;
    }
    sheet_ = sheet;
    sheetCompletion_ = std::move(completion);
    sheet->sheetParent_ = self<Window>();
    // Centred over the top of this window.
    Rect f = sheet->frame();
    f.origin = Point{frame_.origin.x + (frame_.size.width - f.size.width) / 2, frame_.maxY() - f.size.height};
    sheet->setFrame(f);
    if (backend() != nullptr) sheet->ensurePeer().attachAsSheet(peer_ ? peer_.get() : nullptr);
    sheet->makeKeyAndOrderFront();
}

void Window::endSheet(const std::shared_ptr<Window>& sheet, long returnCode) {
    KIT_ASSERT_MAIN_THREAD();
    if (!sheet || sheet != sheet_) return;
    auto keep = self<Window>();
    auto completion = std::move(sheetCompletion_);
    sheetCompletion_ = nullptr;
    sheet_.reset();
    sheet->sheetParent_.reset();
    sheet->orderOut();
    if (sheet->peer_) sheet->peer_->attachAsSheet(nullptr);
    if (isVisible()) makeKeyAndOrderFront();
    if (completion) completion(returnCode);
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
