// The widget that shows a window's views: it draws the content view's tree with a y-up context and
// hands mouse, wheel and key events to the kit window. Qt moves no focus on its own: Tab runs the kit's
// key-view loop.
#include "ui/kit/Image.h"
#include "ui/kit/View.h"
#include "ui/kit/qt/QtInternal.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

namespace kit::qt {
namespace {

unsigned modifiersOf(Qt::KeyboardModifiers m) {
    unsigned flags = 0;
    if (m.testFlag(Qt::ShiftModifier)) flags |= ShiftKeyMask;
    if (m.testFlag(Qt::ControlModifier)) flags |= ControlKeyMask;
    if (m.testFlag(Qt::AltModifier)) flags |= OptionKeyMask;
    if (m.testFlag(Qt::MetaModifier)) flags |= CommandKeyMask;
    return flags;
}

class ContentCanvas final : public QWidget {
public:
    ContentCanvas(QWidget* parent, std::weak_ptr<Window> window) : QWidget(parent), window_(std::move(window)) {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);  // tracking areas hear the pointer move without a button
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        auto w = window_.lock();
        if (w) w->layoutIfNeeded();
        auto content = w ? w->contentView() : nullptr;
        if (!content || width() <= 0 || height() <= 0) return;
        Bitmap bitmap(width(), height());
        {
            auto context = makeGraphicsContext(bitmap, false);
            content->display(*context, false);
        }
        QImage image(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height, bitmap.width * 4,
                     QImage::Format_ARGB32_Premultiplied);
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }

    void mousePressEvent(QMouseEvent* e) override {
        send(e->button() == Qt::RightButton ? Event::Type::RightMouseDown : Event::Type::MouseDown, *e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override { send(Event::Type::MouseDown, *e, 2); }
    void mouseReleaseEvent(QMouseEvent* e) override { send(Event::Type::MouseUp, *e); }
    void mouseMoveEvent(QMouseEvent* e) override {
        send(e->buttons() != Qt::NoButton ? Event::Type::MouseDragged : Event::Type::MouseMoved, *e);
    }
    void leaveEvent(QEvent*) override {
        Event ev = base(Event::Type::MouseExited, QPointF(-1, -1), Qt::NoModifier);
        dispatch(ev);
    }
    void wheelEvent(QWheelEvent* e) override {
        Event ev = base(Event::Type::ScrollWheel, e->position(), e->modifiers());
        ev.deltaX = e->angleDelta().x() / 8.0;
        ev.deltaY = e->angleDelta().y() / 8.0;
        dispatch(ev);
    }
    void keyPressEvent(QKeyEvent* e) override {
        Event ev = base(Event::Type::KeyDown, QPointF(), e->modifiers());
        ev.characters = e->text().toStdString();
        if (auto chord = chordOfKeyEvent(*e)) ev.keyCode = static_cast<int>(chord->key);
        else if (!e->text().isEmpty()) ev.keyCode = e->text().at(0).unicode();
        dispatch(ev);
    }
    bool focusNextPrevChild(bool next) override {
        Event ev = base(Event::Type::KeyDown, QPointF(), next ? Qt::NoModifier : Qt::ShiftModifier);
        ev.characters = "\t";
        ev.keyCode = '\t';
        dispatch(ev);
        return true;
    }
    // A right click reached the kit as a press (its views and then the window offer their menus); the
    // menu key goes on to the window.
    void contextMenuEvent(QContextMenuEvent* e) override {
        if (e->reason() == QContextMenuEvent::Mouse) e->accept();
        else e->ignore();
    }

private:
    Event base(Event::Type type, QPointF at, Qt::KeyboardModifiers mods) const {
        Event ev;
        ev.type = type;
        ev.locationInWindow = Point{at.x(), height() - at.y()};
        ev.modifierFlags = modifiersOf(mods);
        ev.window = window_;
        return ev;
    }
    void send(Event::Type type, QMouseEvent& e, int clicks = 1) {
        Event ev = base(type, e.position(), e.modifiers());
        ev.clickCount = clicks;
        dispatch(ev);
    }
    void dispatch(const Event& ev) {
        if (auto w = window_.lock()) w->sendEvent(ev);
        update();
    }

    std::weak_ptr<Window> window_;
};

}  // namespace

QWidget* makeContentCanvas(QWidget* parent, std::weak_ptr<Window> window) {
    return new ContentCanvas(parent, std::move(window));
}

}  // namespace kit::qt
