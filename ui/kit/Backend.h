// What the kit needs from a window system. The Qt backend implements it; without one, menus, validation,
// notifications, values and manual queues work and nothing is shown.
#pragma once

#include "ui/kit/Color.h"
#include "ui/kit/Geometry.h"
#include "ui/kit/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class AlertPresenter;
class CodeEditorPeer;
class CodeEditorView;
class Menu;
class Window;
class WindowPeer;
struct ModalSession;
struct Screen;

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::unique_ptr<WindowPeer> makeWindowPeer(Window& window) = 0;
    virtual void mainMenuChanged() = 0;
    virtual void popUpContextMenu(const std::shared_ptr<Menu>& menu, const std::shared_ptr<Window>& window,
                                  Point location) = 0;
    // Runs the event loop until the session ends.
    virtual void runModalLoop(ModalSession& session) = 0;
    // Asks the event loop to drain the main queue soon. Any thread.
    virtual void wakeMainQueue() = 0;
    virtual std::vector<Screen> screens() = 0;
    virtual Appearance appearance() = 0;
    virtual std::unique_ptr<GraphicsContext> makeContext(Bitmap& target, bool flipped) = 0;
    virtual std::optional<Bitmap> readImageFile(const std::string& path) = 0;
    virtual std::shared_ptr<AlertPresenter> alertPresenter() = 0;
    // Hands plain text to the desktop's clipboard.
    virtual void setClipboardText(const std::string& /*text*/) {}
    // A peer for a code editor view of a window that is on the screen; null when there is none.
    virtual std::unique_ptr<CodeEditorPeer> makeCodeEditorPeer(CodeEditorView& /*view*/);
};

// The backend in use (null when none is installed). Installing one wires the main queue to its loop.
Backend* backend();
void setBackend(Backend* backend);

}  // namespace kit
