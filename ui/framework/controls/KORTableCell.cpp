#include "ui/framework/controls/KORTableCell.h"

#include "ui/kit/Image.h"

#include <algorithm>

KORTableCell::KORTableCell(std::string text, const std::shared_ptr<KORTableCellDelegate>& controller) : controller_(controller) {
    objectValue = kit::Value(std::move(text));
}

void KORTableCell::setHighlightRange(KORRange range) {
    if (range.location == KORRange::NotFoundLocation || range.length == 0) return;
    isHighlightRange_ = true;
    highlightRange_ = range;
}

void KORTableCell::removeHighlightRange() {
    isHighlightRange_ = false;
    highlightRange_ = KORRange{};
}

std::string KORTableCell::drawnText() const { return isNull_ ? NullText : stringValue(); }

void KORTableCell::drawWithFrame(kit::Rect frame, kit::GraphicsContext& context, kit::View& controlView) {
    kit::Appearance a = controlView.effectiveAppearance();
    kit::Rect inner(frame.minX() + 2, frame.minY(), std::max(0.0, frame.size.width - 4), frame.size.height);
    std::string text = drawnText();
    if (isHighlightCell_) {
        context.fillRect(kit::Rect(inner.minX(), inner.minY() + 2, inner.size.width, std::max(0.0, inner.size.height - 4)), highlightCellColor());
        kit::Path outline;
        outline.addRect(kit::Rect(inner.minX() + 0.5, inner.minY() + 0.5, inner.size.width - 1, inner.size.height - 1));
        context.stroke(outline, highlightCellOutlineColor(), 1);
    }
    // The hit of a search, on one line: measured from the text before it (a range past the text is not drawn).
    if (isHighlightRange_ && !isNull_ && highlightRange_.location <= text.size() &&
        highlightRange_.length <= text.size() - highlightRange_.location) {
        double start = context.textWidth(text.substr(0, highlightRange_.location), fontSize);
        double width = context.textWidth(text.substr(highlightRange_.location, highlightRange_.length), fontSize);
        kit::Rect hit(inner.minX() + 2 + start, inner.minY() + 1, width, std::max(0.0, inner.size.height - 2));
        double right = std::min(hit.maxX(), inner.maxX());
        if (right > hit.minX()) context.fillRect(kit::Rect(hit.minX(), hit.minY(), right - hit.minX(), hit.size.height), highlightRangeColor());
    }
    kit::Color ink = isNull_ ? lightGrayColor()
                     : (highlighted && !isHighlightCell_ && !isHighlightRange_) ? kit::TableView::selectedTextColor()
                     : isHighlightCell_ ? kit::Color(0, 0, 0)
                                        : textColor.resolved(a);
    drawTextInFrame(text, inner, context, ink);
}
