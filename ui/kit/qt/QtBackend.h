// Installs the Qt Widgets backend of the kit. Needs a QApplication, made by the caller first.
#pragma once

namespace kit::qt {

void install();
// Closes every window, drops the menus' peers and deletes what waits for deferred deletion; call before
// the QApplication goes.
void uninstall();

}  // namespace kit::qt
