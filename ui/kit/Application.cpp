// The application: the responder chain, the main menu, the window list and modal sessions.
#include "ui/kit/Application.h"

#include "ui/kit/Backend.h"
#include "ui/kit/Menu.h"
#include "ui/kit/Queues.h"
#include "ui/kit/Window.h"

#include <algorithm>

namespace kit {

Application& Application::shared() {
    static std::shared_ptr<Application> app = make<Application>();
    return *app;
}

void Application::setMainMenu(const std::shared_ptr<Menu>& menu) {
    KIT_ASSERT_MAIN_THREAD();
    mainMenu_ = menu;
    if (auto* b = backend()) b->mainMenuChanged();
}

std::shared_ptr<Responder> Application::targetForAction(const Selector& action,
                                                        const std::shared_ptr<Responder>& target) const {
    if (action.empty()) return nullptr;
    if (target) return target->respondsTo(action) ? target : nullptr;
    auto consider = [&](const std::shared_ptr<Responder>& r) { return r && r->respondsTo(action); };
    if (auto window = keyWindow()) {
        int guard = 0;
        for (auto r = window->firstResponder(); r && guard < 256; r = r->nextResponder(), ++guard)
            if (consider(r)) return r;
        if (consider(window)) return window;
        if (auto controller = window->windowController(); consider(controller)) return controller;
    }
    auto self = std::const_pointer_cast<Application>(std::static_pointer_cast<const Application>(shared_from_this()));
    if (consider(self)) return self;
    if (auto d = delegate(); consider(d)) return d;
    return nullptr;
}

bool Application::sendAction(const Selector& action, const std::shared_ptr<Responder>& target,
                             const std::shared_ptr<Object>& sender) {
    auto handler = targetForAction(action, target);
    return handler && handler->perform(action, sender);
}

void Application::windowOrderedIn(const std::shared_ptr<Window>& w) {
    auto it = std::find(windows_.begin(), windows_.end(), w);
    if (it != windows_.end()) windows_.erase(it);
    windows_.push_back(w);
}

void Application::windowOrderedOut(const Window* w) {
    if (keyWindow_.lock().get() == w) keyWindow_.reset();
    auto it = std::find_if(windows_.begin(), windows_.end(), [w](const auto& p) { return p.get() == w; });
    if (it == windows_.end()) return;
    auto keep = *it;  // released after the list no longer holds it
    windows_.erase(it);
    if (!keyWindow_.lock() && !windows_.empty()) keyWindow_ = windows_.back();
}

void Application::closeAllWindows() {
    while (!windows_.empty()) {
        auto w = windows_.back();
        w->close();
        if (!windows_.empty() && windows_.back() == w) windows_.pop_back();
    }
    keyWindow_.reset();
}

int Application::runModalForWindow(const std::shared_ptr<Window>& window) {
    if (!window) return ModalResponseAbort;
    if (auto* peer = window->peer()) peer->setModal(true);
    window->makeKeyAndOrderFront();
    if (auto* peer = window->peer()) peer->setModal(true);
    int code = runSession(window.get(), window);
    if (auto* peer = window->peer()) peer->setModal(false);
    return code;
}

int Application::runModalSession(const void* key) { return runSession(key, nullptr); }

int Application::runSession(const void* key, const std::shared_ptr<Window>& window) {
    KIT_ASSERT_MAIN_THREAD();
    ModalSession session;
    session.key = key;
    sessions_.push_back(Running{&session, window});
    if (auto* b = backend()) {
        b->runModalLoop(session);
    } else {
        // No event loop: run main-queue blocks until the session ends; when nothing is left that could end
        // it, it ends as aborted rather than wait for ever.
        while (!session.ended) {
            if (MainQueue::drain() == 0) {
                session.code = ModalResponseAbort;
                session.ended = true;
            }
        }
    }
    auto it = std::find_if(sessions_.begin(), sessions_.end(), [&](const Running& r) { return r.session == &session; });
    if (it != sessions_.end()) sessions_.erase(it);
    return session.code;
}

bool Application::endModalSession(const void* key, int code) {
    if (key == nullptr) return false;
    for (auto it = sessions_.rbegin(); it != sessions_.rend(); ++it) {
        ModalSession& s = *it->session;
        if (s.key != key || s.ended) continue;
        s.code = code;
        s.ended = true;
        if (s.wake) s.wake();
        return true;
    }
    return false;
}

void Application::stopModalWithCode(const std::shared_ptr<Window>& window, int code) {
    KIT_ASSERT_MAIN_THREAD();
    endModalSession(window.get(), code);
}

std::shared_ptr<Window> Application::modalWindow() const {
    for (auto it = sessions_.rbegin(); it != sessions_.rend(); ++it)
        if (!it->session->ended) return it->window.lock();
    return nullptr;
}

}  // namespace kit
