// The Qt side of the test helpers: QTest events, open menus, screen grabs.
#include "ui/kit/testing/Testing.h"

#include "ui/kit/Alert.h"
#include "ui/kit/Application.h"
#include "ui/kit/Image.h"
#include "ui/kit/Queues.h"
#include "ui/kit/qt/QtInternal.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kit::test {
namespace {

QPoint toWidget(QWidget* w, Point at) {
    return QPoint(static_cast<int>(at.x), w->height() - static_cast<int>(at.y));
}

QMenu* openMenu() { return dynamic_cast<QMenu*>(QApplication::activePopupWidget()); }

QAction* actionTitled(QWidget* w, const std::string& title) {
    for (QAction* a : w->actions()) {
        if (a->isSeparator()) continue;
        if (a->text().section(QLatin1Char('\t'), 0, 0).toStdString() == title) return a;
    }
    return nullptr;
}

Qt::Key qtKey(char32_t k) {
    switch (k) {
        case keys::Return: return Qt::Key_Return;
        case keys::Escape: return Qt::Key_Escape;
        case keys::Delete: return Qt::Key_Backspace;
        case keys::Tab: return Qt::Key_Tab;
        case keys::UpArrow: return Qt::Key_Up;
        case keys::DownArrow: return Qt::Key_Down;
        case keys::LeftArrow: return Qt::Key_Left;
        case keys::RightArrow: return Qt::Key_Right;
        default: break;
    }
    if (k >= keys::F1 && k <= keys::F35) return static_cast<Qt::Key>(Qt::Key_F1 + static_cast<int>(k - keys::F1));
    if (k >= U'a' && k <= U'z') return static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(k - U'a'));
    return static_cast<Qt::Key>(k);
}

QWidget* keyTarget() {
    if (QWidget* w = QApplication::activePopupWidget()) return w;
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (auto kw = Application::shared().keyWindow())
        if (QWidget* w = qt::peerWidget(*kw)) return w->focusWidget() != nullptr ? w->focusWidget() : w;
    return QApplication::focusWidget();
}

}  // namespace

void processEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool waitUntil(const std::function<bool()>& pred, double timeoutSeconds) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (pred()) return true;
        if (timer.elapsed() > static_cast<qint64>(timeoutSeconds * 1000)) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainQueue::drain();
    }
}

bool waitForWindowShown(const std::shared_ptr<Window>& window) {
    QWidget* w = window ? qt::peerWidget(*window) : nullptr;
    return w != nullptr && QTest::qWaitForWindowExposed(w, 5000);
}

void showImages(const std::vector<std::shared_ptr<Image>>& images, Point at) {
    auto* panel = new QWidget();
    panel->setWindowTitle(QStringLiteral("images"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    auto* row = new QHBoxLayout(panel);
    for (const auto& image : images) {
        auto* label = new QLabel(panel);
        if (image && image->isValid()) {
            const Bitmap& b = image->bitmap();
            QImage copy = QImage(reinterpret_cast<const uchar*>(b.pixels.data()), b.width, b.height, b.width * 4,
                                 QImage::Format_ARGB32_Premultiplied)
                              .copy();
            label->setPixmap(QPixmap::fromImage(copy));
        }
        row->addWidget(label);
    }
    panel->adjustSize();
    panel->move(static_cast<int>(at.x), static_cast<int>(qt::primaryScreenHeight() - at.y) - panel->height());
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel, 5000)) ADD_FAILURE() << "the image panel was not shown";
}

void click(const std::shared_ptr<Window>& window, Point at) {
    QWidget* w = window ? qt::peerWidget(*window) : nullptr;
    if (w == nullptr) return;
    QPoint p = toWidget(w, at);
    QWidget* target = w->childAt(p) != nullptr ? w->childAt(p) : w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, p));
}

namespace {
Qt::KeyboardModifiers qtModifiers(unsigned mask) {
    Qt::KeyboardModifiers m;
    if ((mask & ShiftKeyMask) != 0) m |= Qt::ShiftModifier;
    if ((mask & ControlKeyMask) != 0) m |= Qt::ControlModifier;
    if ((mask & OptionKeyMask) != 0) m |= Qt::AltModifier;
    if ((mask & CommandKeyMask) != 0) m |= Qt::MetaModifier;
    return m;
}

void sendMouse(QWidget* w, Point at, QEvent::Type type, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    QPoint p = toWidget(w, at);
    QWidget* target = w->childAt(p) != nullptr ? w->childAt(p) : w;
    QPointF local = target->mapFrom(w, p);
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, target->mapToGlobal(local), button, buttons, mods);
    QApplication::sendEvent(target, &e);
}
}  // namespace

void click(const std::shared_ptr<Window>& window, Point at, unsigned modifierMask) {
    QWidget* w = window ? qt::peerWidget(*window) : nullptr;
    if (w == nullptr) return;
    QPoint p = toWidget(w, at);
    QWidget* target = w->childAt(p) != nullptr ? w->childAt(p) : w;
    QTest::mouseClick(target, Qt::LeftButton, qtModifiers(modifierMask), target->mapFrom(w, p));
}

void doubleClick(const std::shared_ptr<Window>& window, Point at) {
    QWidget* w = window ? qt::peerWidget(*window) : nullptr;
    if (w == nullptr) return;
    sendMouse(w, at, QEvent::MouseButtonPress, Qt::LeftButton, {});
    sendMouse(w, at, QEvent::MouseButtonRelease, Qt::NoButton, {});
    sendMouse(w, at, QEvent::MouseButtonDblClick, Qt::LeftButton, {});
    sendMouse(w, at, QEvent::MouseButtonRelease, Qt::NoButton, {});
    processEvents();
}

void drag(const std::shared_ptr<Window>& from, Point start, const std::shared_ptr<Window>& to, Point end) {
    QWidget* a = from ? qt::peerWidget(*from) : nullptr;
    QWidget* b = to ? qt::peerWidget(*to) : nullptr;
    if (a == nullptr || b == nullptr) return;
    sendMouse(a, start, QEvent::MouseButtonPress, Qt::LeftButton, {});
    sendMouse(a, Point{start.x + 4, start.y - 4}, QEvent::MouseMove, Qt::LeftButton, {});
    sendMouse(b, end, QEvent::MouseButtonRelease, Qt::NoButton, {});
    processEvents();
}

void rightClick(const std::shared_ptr<Window>& window, Point at) {
    QWidget* w = window ? qt::peerWidget(*window) : nullptr;
    if (w == nullptr) return;
    QPoint p = toWidget(w, at);
    QWidget* target = w->childAt(p) != nullptr ? w->childAt(p) : w;
    QPoint local = target->mapFrom(w, p);
    QTest::mouseClick(target, Qt::RightButton, {}, local);
    // Sent directly, QTest's mouse events do not raise the context-menu event the window system would.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &menuEvent);
}

void scrollWheel(const std::shared_ptr<Window>& window, Point at, double deltaY) {
    QWidget* w = window ? qt::peerWidget(*window) : nullptr;
    if (w == nullptr) return;
    QPoint p = toWidget(w, at);
    QWidget* target = w->childAt(p) != nullptr ? w->childAt(p) : w;
    QPoint local = target->mapFrom(w, p);
    QWheelEvent wheel(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, static_cast<int>(deltaY * 8)),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

void key(const std::string& keyEquivalent, unsigned modifierMask) {
    auto chord = KeyChord::fromKeyEquivalent(keyEquivalent, modifierMask);
    QWidget* target = keyTarget();
    if (!chord || target == nullptr) return;
    Qt::KeyboardModifiers mods;
    if (chord->ctrl) mods |= Qt::ControlModifier;
    if (chord->alt) mods |= Qt::AltModifier;
    if (chord->shift) mods |= Qt::ShiftModifier;
    QTest::keyClick(target, qtKey(chord->key), mods);
}

void type(const std::string& text) {
    if (QWidget* target = keyTarget()) QTest::keyClicks(target, QString::fromStdString(text));
}

bool isMenuOpen() { return openMenu() != nullptr; }

std::vector<OpenMenuEntry> openMenuEntries() {
    std::vector<OpenMenuEntry> out;
    QMenu* m = openMenu();
    if (m == nullptr) return out;
    for (QAction* a : m->actions()) {
        OpenMenuEntry e;
        e.separator = a->isSeparator();
        e.title = a->text().section(QLatin1Char('\t'), 0, 0).toStdString();
        e.shortcut = a->text().section(QLatin1Char('\t'), 1).toStdString();
        e.enabled = a->isEnabled();
        e.checked = a->isChecked();
        e.submenu = a->menu() != nullptr;
        out.push_back(std::move(e));
    }
    return out;
}

bool chooseOpenMenuItem(const std::string& title) {
    QMenu* m = openMenu();
    QAction* a = m != nullptr ? actionTitled(m, title) : nullptr;
    if (a == nullptr) return false;
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
    return true;
}

bool openSubmenu(const std::string& title) {
    QMenu* m = openMenu();
    QAction* a = m != nullptr ? actionTitled(m, title) : nullptr;
    if (a == nullptr || a->menu() == nullptr) return false;
    m->setActiveAction(a);
    QTest::keyClick(m, Qt::Key_Right);
    return waitUntil([&] { return openMenu() == a->menu(); }, 2.0);
}

bool openMenuBarMenu(const std::shared_ptr<Window>& window, const std::string& title) {
    QWidget* w = window ? qt::peerWidget(*window) : nullptr;
    auto* bar = w != nullptr ? w->findChild<QMenuBar*>() : nullptr;
    QAction* a = bar != nullptr ? actionTitled(bar, title) : nullptr;
    if (a == nullptr) return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(a).center());
    return waitUntil([&] { return openMenu() == a->menu(); }, 2.0);
}

void closeMenus() {
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr) break;
        popup->close();
    }
}

std::string screenshot(const std::string& name) {
    const char* dir = std::getenv("CORELLINE_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0') return {};
    processEvents();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    QPixmap shot = screen->grabWindow(0);
    QDir().mkpath(QString::fromLocal8Bit(dir));
    QString path = QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromStdString(name) + QStringLiteral(".png"));
    if (shot.isNull() || !shot.save(path, "PNG")) return {};
    return path.toStdString();
}

Color windowPixel(const std::shared_ptr<Window>& window, Point at) {
    QWidget* w = window ? qt::peerWidget(*window) : nullptr;
    if (w == nullptr) return Color::clearColor();
    QImage img = w->grab().toImage();
    QPoint p = toWidget(w, at);
    return Color::fromARGB(img.pixel(p));
}

namespace {

QPalette& startPalette() {
    static QPalette palette = QApplication::palette();
    return palette;
}

}  // namespace

void useDarkPalette(bool dark) {
    QPalette start = startPalette();
    if (!dark) {
        QApplication::setPalette(start);
        return;
    }
    QPalette pal = start;
    pal.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    pal.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    pal.setColor(QPalette::Text, QColor(0xdd, 0xdd, 0xdd));
    pal.setColor(QPalette::WindowText, QColor(0xdd, 0xdd, 0xdd));
    pal.setColor(QPalette::Mid, QColor(0x4d, 0x4d, 0x4d));
    QApplication::setPalette(pal);
}

void resetBetweenTests() {
    useDarkPalette(false);
    closeMenus();
    auto& app = Application::shared();
    app.closeAllWindows();
    app.setMainMenu(nullptr);
    app.setDelegate(nullptr);
    Alert::setPresenter(nullptr);
    Clock::install(nullptr);
    MainQueue::clear();
    Screen::setScreensForTesting({});
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qt::windowOfWidget(w)) continue;  // a kit window's peer goes with its kit window
        w->hide();
        w->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace kit::test
