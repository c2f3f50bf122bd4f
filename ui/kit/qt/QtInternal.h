// Shared between the Qt backend's files. Qt types are only forward-declared here.
#pragma once

#include "ui/kit/Backend.h"
#include "ui/kit/CodeEditorView.h"
#include "ui/kit/Menu.h"
#include "ui/kit/Window.h"

#include <memory>
#include <string>

class QWidget;
class QMenu;
class QKeyEvent;

namespace kit::qt {

// The widget that shows a kit window, or null when it has none.
QWidget* peerWidget(const Window& window);
// The kit window a widget belongs to (through its top-level peer), or null.
std::shared_ptr<Window> windowOfWidget(QWidget* widget);

// Fills a Qt menu from a kit menu after validating it; submenus refill as they open. Chosen items send
// their action. The Qt menu keeps the kit menu alive.
void fillMenu(QMenu* qmenu, const std::shared_ptr<Menu>& menu);

// The chord of a key press; nothing for keys the kit does not know.
std::optional<KeyChord> chordOfKeyEvent(const QKeyEvent& event);

// Screen coordinates: the kit's are y-up from the lower left of the primary screen.
double primaryScreenHeight();

std::shared_ptr<AlertPresenter> makeAlertPresenter();
// The child widget of a window's peer that draws its views and takes their events.
QWidget* makeContentCanvas(QWidget* parent, std::weak_ptr<Window> window);
std::unique_ptr<GraphicsContext> makeGraphicsContext(Bitmap& target, bool flipped);
std::optional<Bitmap> readImageFile(const std::string& path);
// A plain-text editor over the code editor view's rectangle of its window; null before the window is shown.
std::unique_ptr<CodeEditorPeer> makeCodeEditorPeer(CodeEditorView& view);

}  // namespace kit::qt
