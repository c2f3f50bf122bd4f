// The graphics context over a QPainter on the bitmap's own pixels, and image files read by Qt.
#include "ui/kit/qt/QtInternal.h"

#include <QFont>
#include <QImage>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <vector>

namespace kit::qt {
namespace {

QImage wrap(Bitmap& b) {
    return QImage(reinterpret_cast<uchar*>(b.pixels.data()), b.width, b.height, b.width * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

QImage wrapConst(const Bitmap& b) {
    return QImage(reinterpret_cast<const uchar*>(b.pixels.data()), b.width, b.height, b.width * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

class QtGraphicsContext final : public GraphicsContext {
public:
    QtGraphicsContext(Bitmap& target, bool flipped)
        : image_(wrap(target)), painter_(&image_), flipped_(flipped), size_{double(target.width), double(target.height)} {
        painter_.setRenderHint(QPainter::Antialiasing, true);
        if (!flipped_) {
            painter_.translate(0, target.height);
            painter_.scale(1, -1);
        }
        appearance_ = Appearance::current();
    }

    Size size() const override { return size_; }
    bool isFlipped() const override { return flipped_; }
    void saveState() override {
        painter_.save();
        savedFlips_.push_back(flipped_);
    }
    void restoreState() override {
        painter_.restore();
        if (savedFlips_.empty()) return;
        flipped_ = savedFlips_.back();
        savedFlips_.pop_back();
    }

    void fillRect(Rect r, Color c) override { painter_.fillRect(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height), color(c)); }
    void fillRect(Rect r, Color c, CompositingOperation op) override {
        painter_.save();
        painter_.setCompositionMode(op == CompositingOperation::Copy ? QPainter::CompositionMode_Source
                                                                     : QPainter::CompositionMode_SourceOver);
        painter_.fillRect(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height), color(c));
        painter_.restore();
    }
    void translate(double dx, double dy) override { painter_.translate(dx, dy); }
    void flipVertically(double height) override {
        painter_.translate(0, height);
        painter_.scale(1, -1);
        flipped_ = !flipped_;
    }
    void fill(const Path& p, Color c) override { painter_.fillPath(path(p), color(c)); }
    void stroke(const Path& p, Color c, double lineWidth) override {
        // Lines end where they end (butt caps), so strokes that meet at a corner do not overlap.
        QPen pen(color(c), lineWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter_.strokePath(path(p), pen);
    }
    void clip(const Path& p) override { painter_.setClipPath(path(p), Qt::IntersectClip); }
    void setHighInterpolation(bool high) override { painter_.setRenderHint(QPainter::SmoothPixmapTransform, high); }

    void drawImage(const Image& image, Rect into, Rect from, CompositingOperation op, double opacity) override {
        if (!image.isValid()) return;
        const Bitmap& b = image.bitmap();
        QImage source = wrapConst(b);
        // The source rectangle is y-up in the image; Qt counts rows from the top.
        QRectF src = from.isEmpty() ? QRectF(0, 0, b.width, b.height)
                                    : QRectF(from.origin.x, b.height - from.origin.y - from.size.height,
                                             from.size.width, from.size.height);
        painter_.save();
        QRectF target(into.origin.x, into.origin.y, into.size.width, into.size.height);
        if (op == CompositingOperation::Copy) {
            // Copy replaces what is there: clear the rectangle, then lay the image down at its opacity.
            painter_.setCompositionMode(QPainter::CompositionMode_Clear);
            painter_.fillRect(target, Qt::transparent);
        }
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_.setOpacity(opacity);
        if (flipped_) {
            painter_.drawImage(target, source, src);
        } else {
            // Images keep their top at the top in a y-up context.
            painter_.translate(into.origin.x, into.origin.y + into.size.height);
            painter_.scale(1, -1);
            painter_.drawImage(QRectF(0, 0, into.size.width, into.size.height), source, src);
        }
        painter_.restore();
    }

    void drawText(const std::string& text, Point at, Color c, double pointSize) override {
        painter_.save();
        QFont font = painter_.font();
        font.setPointSizeF(pointSize > 0 ? pointSize : 12);
        painter_.setFont(font);
        painter_.setPen(color(c));
        painter_.translate(at.x, at.y);
        if (!flipped_) painter_.scale(1, -1);
        painter_.drawText(QPointF(0, 0), QString::fromStdString(text));
        painter_.restore();
    }

    double textWidth(const std::string& text, double pointSize) override {
        QFont font = painter_.font();
        font.setPointSizeF(pointSize > 0 ? pointSize : 12);
        return QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text));
    }

private:
    QColor color(Color c) const {
        Color r = c.resolved(appearance_);
        return QColor::fromRgbF(static_cast<float>(r.red()), static_cast<float>(r.green()), static_cast<float>(r.blue()),
                                static_cast<float>(r.alpha()));
    }

    QPainterPath path(const Path& p) const {
        QPainterPath out;
        out.setFillRule(p.evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
        for (const auto& e : p.elements()) {
            switch (e.kind) {
                case Path::Kind::Move: out.moveTo(e.a.x, e.a.y); break;
                case Path::Kind::Line: out.lineTo(e.a.x, e.a.y); break;
                case Path::Kind::Close: out.closeSubpath(); break;
                case Path::Kind::Rect: out.addRect(e.rect.origin.x, e.rect.origin.y, e.rect.size.width, e.rect.size.height); break;
                case Path::Kind::RoundedRect:
                    out.addRoundedRect(e.rect.origin.x, e.rect.origin.y, e.rect.size.width, e.rect.size.height, e.rx, e.ry);
                    break;
                case Path::Kind::Arc: {
                    double sweep = e.endDeg - e.startDeg;
                    if (e.clockwise) {
                        while (sweep > 0) sweep -= 360;
                    } else {
                        while (sweep < 0) sweep += 360;
                    }
                    QRectF box(e.a.x - e.radius, e.a.y - e.radius, 2 * e.radius, 2 * e.radius);
                    // Qt's angles turn from +x towards -y of the path's space; ours turn towards +y.
                    double start = -e.startDeg;
                    double span = -sweep;
                    if (out.elementCount() == 0) out.arcMoveTo(box, start);
                    out.arcTo(box, start, span);
                    break;
                }
            }
        }
        return out;
    }

    QImage image_;
    QPainter painter_;
    bool flipped_;
    std::vector<bool> savedFlips_;
    Size size_;
    Appearance appearance_;
};

}  // namespace

std::unique_ptr<GraphicsContext> makeGraphicsContext(Bitmap& target, bool flipped) {
    return std::make_unique<QtGraphicsContext>(target, flipped);
}

std::optional<Bitmap> readImageFile(const std::string& path) {
    QImage img(QString::fromStdString(path));
    if (img.isNull()) return std::nullopt;
    img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Bitmap b(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        std::memcpy(&b.pixels[static_cast<std::size_t>(y) * b.width], img.constScanLine(y), static_cast<std::size_t>(b.width) * 4);
    return b;
}

}  // namespace kit::qt
