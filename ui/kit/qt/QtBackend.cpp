// The Qt Widgets backend: window peers, menu bars and context menus from kit menus, key equivalents,
// modal loops and the main queue's wake-ups.
#include "ui/kit/qt/QtBackend.h"

#include "ui/kit/Alert.h"
#include "ui/kit/Application.h"
#include "ui/kit/Queues.h"
#include "ui/kit/qt/QtInternal.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <atomic>

namespace kit::qt {
namespace {

QRect toQt(Rect r) {
    double h = primaryScreenHeight();
    return QRect(static_cast<int>(r.origin.x), static_cast<int>(h - r.origin.y - r.size.height),
                 static_cast<int>(r.size.width), static_cast<int>(r.size.height));
}

Rect fromQt(const QRect& r) {
    double h = primaryScreenHeight();
    return Rect(r.x(), h - r.y() - r.height(), r.width(), r.height());
}

Color fromQColor(const QColor& c) { return Color(c.redF(), c.greenF(), c.blueF(), c.alphaF()); }

// The top-level widget of a kit window: it hands close, move and activation to its kit window and
// holds the menu bar that mirrors the application's main menu.
class PeerWidget final : public QWidget {
public:
    explicit PeerWidget(const std::shared_ptr<Window>& w) : window(w) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        bar = new QMenuBar(this);
        bar->setNativeMenuBar(false);
        layout->setMenuBar(bar);
        canvas = makeContentCanvas(this, w);
        layout->addWidget(canvas, 1);
        setFocusProxy(canvas);
    }

    void rebuildMenuBar() {
        bar->clear();
        for (auto* old : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
        auto main = Application::shared().mainMenu();
        bar->setVisible(main != nullptr);
        if (!main) return;
        for (auto& item : main->items()) {
            auto sub = item->submenu();
            if (!sub || item->hidden) continue;
            QMenu* qm = bar->addMenu(QString::fromStdString(item->title));
            fillMenu(qm, sub);
        }
        if (auto problems = main->duplicateKeyEquivalents(); !problems.empty())
            for (auto& p : problems) reportError("duplicate key equivalent in the main menu: " + p);
    }

    std::weak_ptr<Window> window;
    QMenuBar* bar;
    QWidget* canvas;

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();  // the kit window decides, and hides this widget when it closes
        if (auto w = window.lock()) w->performClose();
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (auto w = window.lock()) w->peerMoved(fromQt(geometry()));
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (auto w = window.lock()) w->peerMoved(fromQt(geometry()));
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::ActivationChange && isActiveWindow())
            if (auto w = window.lock()) w->peerBecameKey();
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        auto w = window.lock();
        if (!w) return;
        Point at{static_cast<double>(e->pos().x()), static_cast<double>(height() - e->pos().y())};
        if (auto menu = w->menuForEvent(at)) Menu::popUpContextMenu(menu, w, at);
    }
};

class QtWindowPeer final : public WindowPeer {
public:
    explicit QtWindowPeer(Window& w) : widget_(new PeerWidget(w.self<Window>())) {}

    ~QtWindowPeer() override {
        // Never deleted synchronously: Qt may be dispatching an event to this widget right now.
        if (!widget_ || QCoreApplication::instance() == nullptr) return;
        widget_->hide();
        widget_->window.reset();
        widget_->deleteLater();
    }

    void setTitle(const std::string& title) override {
        if (widget_) widget_->setWindowTitle(QString::fromStdString(title));
    }
    void setFrame(Rect frame) override {
        if (widget_) widget_->setGeometry(toQt(frame));
    }
    void show(bool makeKey) override {
        if (!widget_) return;
        widget_->rebuildMenuBar();
        widget_->show();
        widget_->raise();
        if (makeKey) {
            widget_->activateWindow();
            widget_->canvas->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    void hide() override {
        if (widget_) widget_->hide();
    }
    void mainMenuChanged() override {
        if (widget_) widget_->rebuildMenuBar();
    }
    void attachAsSheet(WindowPeer* host) override {
        if (!widget_) return;
        auto* hostPeer = dynamic_cast<QtWindowPeer*>(host);
        QWidget* parent = hostPeer != nullptr ? hostPeer->widget() : nullptr;
        bool shown = widget_->isVisible();
        widget_->hide();
        // A window-modal dialog over its host, or a top-level window again.
        widget_->setParent(parent, parent != nullptr ? Qt::Dialog | Qt::Sheet : Qt::Window);
        widget_->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::NonModal);
        if (shown) widget_->show();
    }
    void contentNeedsDisplay() override {
        if (widget_) widget_->canvas->update();
    }
    void setModal(bool modal) override {
        if (!widget_) return;
        bool shown = widget_->isVisible();
        if (shown) widget_->hide();  // modality takes effect when the widget is shown
        widget_->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
        if (shown) widget_->show();
    }

    QWidget* widget() const { return widget_; }

private:
    QPointer<PeerWidget> widget_;
};

// Fires the main menu's key equivalents, validated first, for keys pressed in kit windows.
class KeyEquivalentFilter final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        if (QApplication::activePopupWidget() != nullptr) return false;  // an open menu takes its keys
        auto* widget = static_cast<QWidget*>(watched);
        auto window = windowOfWidget(widget);
        if (!window) return false;
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != widget->window())
            return false;
        auto menu = Application::shared().mainMenu();
        auto chord = chordOfKeyEvent(*static_cast<QKeyEvent*>(e));
        if (!menu || !chord) return false;
        Application::shared().setKeyWindow(window);
        // A disabled item's key does nothing, and goes nowhere else either.
        return menu->performKeyEquivalent(*chord) != Menu::KeyResult::NotFound;
    }
};

class QtBackend final : public Backend {
public:
    QtBackend() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { drain(); });
        qApp->installEventFilter(&keys_);
    }
    ~QtBackend() override {
        if (qApp != nullptr) qApp->removeEventFilter(&keys_);
    }

    std::unique_ptr<WindowPeer> makeWindowPeer(Window& window) override {
        return std::make_unique<QtWindowPeer>(window);
    }

    void mainMenuChanged() override {
        for (auto& w : Application::shared().windows())
            if (auto* p = w->peer()) p->mainMenuChanged();
    }

    void popUpContextMenu(const std::shared_ptr<Menu>& menu, const std::shared_ptr<Window>& window,
                          Point location) override {
        auto* qm = new QMenu();
        fillMenu(qm, menu);
        // Deleted once closed, after the chosen item's action has run.
        QObject::connect(qm, &QMenu::aboutToHide, qm, [qm] { qm->deleteLater(); });
        QPoint global;
        if (QWidget* w = window ? peerWidget(*window) : nullptr)
            global = w->mapToGlobal(QPoint(static_cast<int>(location.x), w->height() - static_cast<int>(location.y)));
        else
            global = toQt(Rect(location, Size{0, 0})).topLeft();
        qm->popup(global);
    }

    void runModalLoop(ModalSession& session) override {
        QEventLoop loop;
        session.wake = [&loop] { loop.quit(); };
        if (!session.ended) loop.exec(QEventLoop::DialogExec);
        session.wake = nullptr;
    }

    void wakeMainQueue() override {
        if (wakePending_.exchange(true)) return;
        QMetaObject::invokeMethod(qApp, [this] { drain(); }, Qt::QueuedConnection);
    }

    std::vector<Screen> screens() override {
        std::vector<Screen> out;
        for (QScreen* s : QGuiApplication::screens()) out.push_back(Screen{fromQt(s->geometry())});
        return out;
    }

    Appearance appearance() override {
        QPalette pal = QApplication::palette();
        return Appearance::fromPalette(fromQColor(pal.color(QPalette::Text)), fromQColor(pal.color(QPalette::Base)),
                                       fromQColor(pal.color(QPalette::Mid)));
    }

    std::unique_ptr<GraphicsContext> makeContext(Bitmap& target, bool flipped) override {
        return makeGraphicsContext(target, flipped);
    }
    std::optional<Bitmap> readImageFile(const std::string& path) override { return qt::readImageFile(path); }

    std::shared_ptr<AlertPresenter> alertPresenter() override { return alerts_; }
    std::unique_ptr<CodeEditorPeer> makeCodeEditorPeer(CodeEditorView& view) override { return qt::makeCodeEditorPeer(view); }
    void setClipboardText(const std::string& text) override { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }

    void drain() {
        wakePending_ = false;
        MainQueue::drain();
        auto next = MainQueue::runQueue().nextDue();
        if (!next || !Clock::isSystemClock()) return;  // a test clock fires only when advanced
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(*next - Clock::current().now()).count();
        timer_.start(static_cast<int>(std::clamp<long long>(wait + 1, 0, 24LL * 3600 * 1000)));
    }

private:
    QTimer timer_;
    KeyEquivalentFilter keys_;
    std::atomic<bool> wakePending_{false};
    std::shared_ptr<AlertPresenter> alerts_ = makeAlertPresenter();
};

std::unique_ptr<QtBackend> gBackend;

char32_t keyOfQtKey(int k) {
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return keys::Return;
        case Qt::Key_Escape: return keys::Escape;
        case Qt::Key_Backspace: return keys::Delete;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return keys::Tab;
        case Qt::Key_Up: return keys::UpArrow;
        case Qt::Key_Down: return keys::DownArrow;
        case Qt::Key_Left: return keys::LeftArrow;
        case Qt::Key_Right: return keys::RightArrow;
        default: break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F35) return keys::F1 + static_cast<char32_t>(k - Qt::Key_F1);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return U'a' + static_cast<char32_t>(k - Qt::Key_A);
    if (k > 0x20 && k < 0x7F) return static_cast<char32_t>(k);
    return 0;
}

}  // namespace

double primaryScreenHeight() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s != nullptr ? s->geometry().height() : 0;
}

QWidget* peerWidget(const Window& window) {
    auto* p = dynamic_cast<QtWindowPeer*>(window.peer());
    return p != nullptr ? p->widget() : nullptr;
}

std::shared_ptr<Window> windowOfWidget(QWidget* widget) {
    auto* peer = widget != nullptr ? dynamic_cast<PeerWidget*>(widget->window()) : nullptr;
    return peer != nullptr ? peer->window.lock() : nullptr;
}

std::optional<KeyChord> chordOfKeyEvent(const QKeyEvent& e) {
    char32_t key = keyOfQtKey(e.key());
    if (key == 0) return std::nullopt;
    KeyChord c;
    c.key = key;
    c.ctrl = e.modifiers().testFlag(Qt::ControlModifier);
    c.alt = e.modifiers().testFlag(Qt::AltModifier);
    c.shift = e.modifiers().testFlag(Qt::ShiftModifier);
    return c;
}

namespace {

void populate(QMenu* qm, const std::shared_ptr<Menu>& menu) {
    qm->clear();
    for (auto* old : qm->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
    menu->update();
    for (auto& item : menu->items()) {
        if (item->hidden) continue;
        if (item->isSeparatorItem()) {
            qm->addSeparator();
            continue;
        }
        QString title = QString::fromStdString(item->title);
        if (auto sub = item->submenu()) {
            QMenu* sm = qm->addMenu(title);
            sm->menuAction()->setEnabled(item->enabled);
            fillMenu(sm, sub);
            continue;
        }
        if (auto chord = KeyChord::fromKeyEquivalent(item->keyEquivalent, item->keyEquivalentModifierMask))
            title += QLatin1Char('\t') +
                     QKeySequence(QString::fromStdString(chord->portableText())).toString(QKeySequence::NativeText);
        QAction* a = qm->addAction(title);
        a->setEnabled(item->enabled);
        if (item->state != 0) {
            a->setCheckable(true);
            a->setChecked(item->state == 1);
        }
        QObject::connect(a, &QAction::triggered, qm, [item] {
            Application::shared().sendAction(item->action, item->target.lock(), item);
        });
    }
}

}  // namespace

void fillMenu(QMenu* qm, const std::shared_ptr<Menu>& menu) {
    // Validated again each time it opens; the connection keeps the kit menu alive as long as the Qt menu.
    QObject::connect(qm, &QMenu::aboutToShow, qm, [qm, menu] { populate(qm, menu); });
    populate(qm, menu);
}

void install() {
    if (gBackend) return;
    gBackend = std::make_unique<QtBackend>();
    setBackend(gBackend.get());
    if (MainQueue::pending() > 0) gBackend->wakeMainQueue();
}

void uninstall() {
    if (!gBackend) return;
    Application::shared().closeAllWindows();
    Application::shared().setMainMenu(nullptr);
    setBackend(nullptr);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->hide();
        w->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gBackend.reset();
}

}  // namespace kit::qt
