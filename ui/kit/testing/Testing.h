// Test helpers for windows shown through the kit: synthesised clicks and keys, waiting, open menus,
// screenshots and pixel reads. Kit types only; the Qt side lives in the kit_testing library.
#pragma once

#include "ui/kit/Color.h"
#include "ui/kit/Geometry.h"
#include "ui/kit/Menu.h"
#include "ui/kit/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class Image;
}

namespace kit::test {

// Runs pending events (and the main queue) once.
void processEvents();
// Runs events until the predicate holds or the time-out passes; use as EXPECT_TRUE(waitUntil(...)).
bool waitUntil(const std::function<bool()>& pred, double timeoutSeconds = 5.0);

// Waits until the window is on the screen (exposed), after it was ordered front.
bool waitForWindowShown(const std::shared_ptr<Window>& window);
// Shows images side by side in a window of their own (for a screenshot); closed between tests.
void showImages(const std::vector<std::shared_ptr<Image>>& images, Point at);

// Mouse clicks at a point of the window, in its y-up coordinates.
void click(const std::shared_ptr<Window>& window, Point at);
void rightClick(const std::shared_ptr<Window>& window, Point at);
// A click with modifiers held (ShiftKeyMask, CommandKeyMask, ...).
void click(const std::shared_ptr<Window>& window, Point at, unsigned modifierMask);
// A double click as the window system reports it: press, release, double-click press, release.
void doubleClick(const std::shared_ptr<Window>& window, Point at);
// A press, a drag to another point (of the same or another window) and the release there.
void drag(const std::shared_ptr<Window>& from, Point start, const std::shared_ptr<Window>& to, Point end);
// A turn of the mouse wheel at a point of the window (positive: away from the person).
void scrollWheel(const std::shared_ptr<Window>& window, Point at, double deltaY);
// A key (a key-equivalent string: "s", "\r", "\x1b", "\x7f", keys::string(keys::F5)) with modifiers, sent
// where a person's key would go: the open menu, the active dialog, or the key window.
void key(const std::string& keyEquivalent, unsigned modifierMask = 0);
void type(const std::string& text);

// One entry of the innermost open menu as the person sees it.
struct OpenMenuEntry {
    std::string title;
    std::string shortcut;  // the shortcut text shown beside the title
    bool enabled = false;
    bool checked = false;
    bool separator = false;
    bool submenu = false;
};
bool isMenuOpen();
std::vector<OpenMenuEntry> openMenuEntries();
// Clicks the entry of the innermost open menu with that title; false when there is none.
bool chooseOpenMenuItem(const std::string& title);
// Opens a submenu of the innermost open menu, or a menu of the window's menu bar.
bool openSubmenu(const std::string& title);
bool openMenuBarMenu(const std::shared_ptr<Window>& window, const std::string& title);
// Closes every open menu.
void closeMenus();

// Grabs the whole screen (popups included) into <name>.png in CORELLINE_SCREENSHOT_DIR; returns the
// file written, or an empty string when the variable is not set or the grab failed.
std::string screenshot(const std::string& name);
// The colour on the screen at a point of the window (y-up); for colours we draw, never text.
Color windowPixel(const std::shared_ptr<Window>& window, Point at);

// Switches the program's palette to a dark or a light one, as a person changing the system theme would
// (the backend's appearance follows); resetBetweenTests restores the palette the program started with.
void useDarkPalette(bool dark);

// Closes windows, menus and dialogs and flushes deferred deletes (the test main does it after each test).
void resetBetweenTests();

}  // namespace kit::test
