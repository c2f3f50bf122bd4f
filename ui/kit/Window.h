// Windows, screens and window controllers.
#pragma once

#include "ui/kit/Geometry.h"
#include "ui/kit/Observable.h"
#include "ui/kit/Responder.h"

#include <optional>
#include <set>
#include <vector>

namespace kit {

class Menu;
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
    std::shared_ptr<Responder> firstResponder() const { return firstResponder_.lock(); }
    void makeFirstResponder(const std::shared_ptr<Responder>& r) { firstResponder_ = r; }

    // The context menu for a right click at a point of the window (y-up, window coordinates).
    virtual std::shared_ptr<Menu> menuForEvent(Point) { return nullptr; }

    // The backend's peer, made when the window is first shown.
    WindowPeer* peer() const { return peer_.get(); }
    // Called by the peer when the person moved, resized or activated the window.
    void peerMoved(Rect frame) { frame_ = frame; }
    void peerBecameKey();

private:
    friend class WindowController;
    WindowPeer& ensurePeer();

    Rect frame_{0, 0, 480, 320};
    std::string title_;
    bool visible_ = false;
    std::weak_ptr<WindowDelegate> delegate_;
    std::weak_ptr<WindowController> controller_;
    std::weak_ptr<Responder> firstResponder_;
    std::unique_ptr<WindowPeer> peer_;
};

class WindowController : public Responder {
public:
    WindowController() = default;
    explicit WindowController(std::shared_ptr<Window> window) : window_(std::move(window)) {}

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
};

}  // namespace kit
