// Windows, screens and window controllers.
#pragma once

#include "ui/kit/Event.h"
#include "ui/kit/Geometry.h"
#include "ui/kit/Observable.h"
#include "ui/kit/Responder.h"

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace kit {

class LayoutEngine;
class Menu;
class View;
class Window;
struct Notification;

// A screen's frame in the y-up screen coordinates of every window frame.
struct Screen {
    Rect frame;
    friend bool operator==(const Screen&, const Screen&) = default;
    // The screens of the program (the backend's; one 1920 by 1080 screen without one).
    static std::vector<Screen> screens();
    // Replaces the screens for a test; an empty list restores the real ones.
    static void setScreensForTesting(std::vector<Screen> screens);
};

// What the backend does for a window: the window's peer on the screen.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setFrame(Rect frame) = 0;
    virtual void show(bool makeKey) = 0;
    virtual void hide() = 0;
    virtual void mainMenuChanged() = 0;
    // Whether input to other windows is blocked while this one runs modally.
    virtual void setModal(bool modal) = 0;
    // The content view's drawing is out of date.
    virtual void contentNeedsDisplay() {}
    // Shows this window as a window-modal sheet over the host's peer (null: detached again).
    virtual void attachAsSheet(WindowPeer* /*host*/) {}
};

// Optional hooks of a window's delegate; nothing means "no opinion".
class WindowDelegate {
public:
    virtual ~WindowDelegate() = default;
    virtual std::optional<bool> windowShouldClose(Window&) { return std::nullopt; }
};

class WindowController;

class Window : public Responder {
public:
    static constexpr const char* WillCloseNotification = "NSWindowWillCloseNotification";

    Window() = default;
    explicit Window(Rect frame, std::string title = {}) : frame_(frame), title_(std::move(title)) {}
    ~Window() override;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    // In y-up screen coordinates.
    Rect frame() const { return frame_; }
    void setFrame(Rect frame, bool display = true);
    // The screen that holds most of the window; nothing when it lies on none.
    std::optional<Screen> screen() const;

    bool isVisible() const { return visible_; }
    bool isKeyWindow() const;
    void orderFront(const std::shared_ptr<Object>& sender = nullptr);
    void makeKeyAndOrderFront(const std::shared_ptr<Object>& sender = nullptr);
    void orderOut(const std::shared_ptr<Object>& sender = nullptr);
    // Posts the will-close notification and removes the window from the screen.
    void close();
    // Closes unless the delegate's windowShouldClose (or the class's own) says no; the close button does this.
    void performClose(const std::shared_ptr<Object>& sender = nullptr);
    virtual std::optional<bool> windowShouldClose() { return std::nullopt; }

    // Orders the window front and key, moving it onto the other window's screen when its origin lies
    // off that screen.
    void showInScreenOfWindow(const std::shared_ptr<Window>& other);

    std::shared_ptr<WindowDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<WindowDelegate>& d) { delegate_ = d; }
    std::shared_ptr<WindowController> windowController() const { return controller_.lock(); }
    // The responder that gets the keys: a view of this window, or the window itself (also for null).
    // Observable as "firstResponder"; every change notifies.
    std::shared_ptr<Responder> firstResponder() const;
    // Asks the old responder to resign and the new one to become; false when either refuses. A view
    // outside this window, or one that accepts no focus, is refused.
    bool makeFirstResponder(const std::shared_ptr<Responder>& responder);

    // The view that fills the window, sized to it.
    std::shared_ptr<View> contentView() const { return contentView_; }
    void setContentView(const std::shared_ptr<View>& view);
    Size contentSize() const { return frame_.size; }

    // Hands an event to the view under it (mouse and wheel) or to the first responder (keys); pointer
    // moves and exits from the window go to the tracking areas they enter, move in or leave. A click
    // first moves the focus to the clicked view when it accepts it and its ancestors agree. Tab and
    // back-Tab run the key-view loop.
    void sendEvent(const Event& event);
    // The event being handed out, if any.
    const Event* currentEvent() const { return currentEvent_; }
    // Moves the focus along the key-view loop; false when no view takes it.
    bool selectNextKeyView();
    bool selectPreviousKeyView();

    // Called by views: a view with its subviews is leaving this window; its focus returns to the window.
    void viewWillLeave(View& view);
    // Called by views: something needs drawing.
    void viewsNeedDisplay();

    // Constraint layout: something changed (a constraint, an intrinsic size, the tree); the views are laid
    // out before the window next draws or hands out an event, or now by layoutIfNeeded.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    // Called by views whose frame changed.
    void viewFrameDidChange(View& view);

    // Sheets: a window shown over this one, window-modal: this window takes no events until endSheet.
    // The completion runs with the code given to endSheet. One sheet at a time: a second one is refused
    // with an error. Other windows keep working (an application-modal window would block them).
    void beginSheet(const std::shared_ptr<Window>& sheet, std::function<void(long)> completion = nullptr);
    void endSheet(const std::shared_ptr<Window>& sheet, long returnCode = 0);
    std::shared_ptr<Window> attachedSheet() const { return sheet_; }
    std::shared_ptr<Window> sheetParent() const { return sheetParent_.lock(); }

    // The context menu for a right click at a point of the window (y-up, window coordinates), asked when
    // no view under the click had one.
    virtual std::shared_ptr<Menu> menuForEvent(Point) { return nullptr; }
    void rightMouseDown(const Event& event) override;

    // The backend's peer, made when the window is first shown.
    WindowPeer* peer() const { return peer_.get(); }
    // Called by the peer when the person moved, resized or activated the window.
    void peerMoved(Rect frame);
    void peerBecameKey();

protected:
    void setUp() override;

private:
    friend class WindowController;
    WindowPeer& ensurePeer();

    class FirstResponderKey final : public ObservableBase {
    public:
        std::weak_ptr<Responder> value;
        Value get() const override;
        void setValue(const Value& v) override;
        void set(const std::shared_ptr<Responder>& r);
    };
    std::shared_ptr<View> keyViewAfter(const std::shared_ptr<View>& from, bool forward) const;

    Rect frame_{0, 0, 480, 320};
    std::shared_ptr<View> contentView_;
    FirstResponderKey firstResponderKey_;
    const Event* currentEvent_ = nullptr;
    void trackPointer(const Event& event);
    // The tracking areas the pointer is inside: view and area number.
    std::vector<std::pair<std::weak_ptr<View>, int>> insideAreas_;
    std::shared_ptr<Window> sheet_;
    std::function<void(long)> sheetCompletion_;
    std::weak_ptr<Window> sheetParent_;
    std::string title_;
    bool visible_ = false;
    std::weak_ptr<WindowDelegate> delegate_;
    std::weak_ptr<WindowController> controller_;
    std::unique_ptr<WindowPeer> peer_;
    std::shared_ptr<LayoutEngine> layout_;  // made on the first layout
    bool needsLayout_ = false;
    bool layingOut_ = false;
};

class WindowController : public Responder {
public:
    WindowController() = default;
    explicit WindowController(std::shared_ptr<Window> window) : window_(std::move(window)) {}
    // A controller whose window a layout builder makes, the first time the window is asked for.
    explicit WindowController(std::string layoutName) : layoutName_(std::move(layoutName)) {}

    // Runs the layout builder (which calls setWindow) once, then windowDidLoad.
    void loadWindowIfNeeded();
    virtual void windowDidLoad() {}

    std::shared_ptr<Window> window() const { return window_; }
    void setWindow(const std::shared_ptr<Window>& window);
    void showWindow(const std::shared_ptr<Object>& sender = nullptr);
    void close();

    // Keeps the controller alive, with no other owner, until its window closes. Without a window it does
    // nothing; a second call keeps one membership and one observation.
    void retainUntilWindowClosed();
    bool isRetainedUntilWindowClosed() const;
    // The process-wide set of controllers kept alive until their window closes.
    static std::set<std::shared_ptr<WindowController>>& static_retainSet();

protected:
    void setUp() override;

private:
    // On its window's will-close notification: leaves the retain set and stops observing that window.
    void windowControllerWillEndRetainForWindowClosed(const Notification& n);

    std::shared_ptr<Window> window_;
    std::string layoutName_;
    bool loaded_ = false;
};

}  // namespace kit
