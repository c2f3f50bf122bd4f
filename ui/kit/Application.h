// The application: action dispatch along the responder chain, the main menu, and modal runs.
#pragma once

#include "ui/kit/Responder.h"

#include <vector>

namespace kit {

class Menu;
class Window;

// Codes of a modal run, with the platform's values; alert buttons answer 1000 + their index.
enum ModalResponse : int {
    ModalResponseStop = -1000,
    ModalResponseAbort = -1001,
    ModalResponseContinue = -1002,
    AlertFirstButtonReturn = 1000,
    AlertSecondButtonReturn = 1001,
    AlertThirdButtonReturn = 1002,
};

// One modal run: what it runs for (a window, an alert), and how it ended.
struct ModalSession {
    const void* key = nullptr;
    int code = ModalResponseContinue;
    bool ended = false;
    std::function<void()> wake;  // set by the loop that runs the session: ends that loop
};

class Application final : public Responder {
public:
    static Application& shared();

    std::shared_ptr<Responder> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<Responder>& d) { delegate_ = d; }

    std::shared_ptr<Menu> mainMenu() const { return mainMenu_; }
    void setMainMenu(const std::shared_ptr<Menu>& menu);

    // The object that handles the action: the target when one is given (if it handles it); otherwise the
    // first along the key window's responder chain, then that window, its window controller, the
    // application and its delegate.
    std::shared_ptr<Responder> targetForAction(const Selector& action, const std::shared_ptr<Responder>& target) const;
    bool sendAction(const Selector& action, const std::shared_ptr<Responder>& target,
                    const std::shared_ptr<Object>& sender);

    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const std::shared_ptr<Window>& w) { keyWindow_ = w; }
    // Windows on screen, front-most last; the application keeps them alive while they are.
    const std::vector<std::shared_ptr<Window>>& windows() const { return windows_; }
    // Closes every window on screen (between tests).
    void closeAllWindows();

    // Shows the window and runs a modal loop for it until stopModal/abortModal for that window; returns the
    // code it ended with. Main-queue blocks keep running inside.
    int runModalForWindow(const std::shared_ptr<Window>& window);
    // End the innermost running session of that window with Stop, a code, or Abort. With no session for
    // the window they change nothing: never another window's, an alert's or the caller's session.
    void stopModal(const std::shared_ptr<Window>& window) { stopModalWithCode(window, ModalResponseStop); }
    void stopModalWithCode(const std::shared_ptr<Window>& window, int code);
    void abortModal(const std::shared_ptr<Window>& window) { stopModalWithCode(window, ModalResponseAbort); }
    // The window of the innermost running session; null when none runs.
    std::shared_ptr<Window> modalWindow() const;
    std::size_t modalDepth() const { return sessions_.size(); }

    // The same for any key (alert presenters run their own panel's session through these).
    int runModalSession(const void* key);
    bool endModalSession(const void* key, int code);

    // Called by windows as they appear and disappear.
    void windowOrderedIn(const std::shared_ptr<Window>& w);
    void windowOrderedOut(const Window* w);

    Application() = default;  // one, made by shared()

private:
    struct Running {
        ModalSession* session;
        std::weak_ptr<Window> window;
    };
    int runSession(const void* key, const std::shared_ptr<Window>& window);

    std::weak_ptr<Responder> delegate_;
    std::shared_ptr<Menu> mainMenu_;
    std::weak_ptr<Window> keyWindow_;
    std::vector<std::shared_ptr<Window>> windows_;
    std::vector<Running> sessions_;
};

}  // namespace kit
