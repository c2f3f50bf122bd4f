// The text cell of the record grids, as far as the shared tables need it: the search-hit range, the
// matched-cell and null marks set before each row is drawn, and its text drawing.
#pragma once

#include "ui/kit/TableView.h"

#include <cstddef>
#include <limits>

// A character range of a cell's text; no range is location NotFoundLocation, length 0.
struct KORRange {
    static constexpr std::size_t NotFoundLocation = std::numeric_limits<std::size_t>::max();
    std::size_t location = NotFoundLocation;
    std::size_t length = 0;
    friend bool operator==(const KORRange&, const KORRange&) = default;
};

// What a grid controller may add to its cells; every hook is optional.
class KORTableCellDelegate {
public:
    virtual ~KORTableCellDelegate() = default;
};

class KORTableCell : public kit::TextFieldCell {
public:
    static constexpr const char* NullText = "(NULL)";
    static kit::Color highlightCellColor() { return kit::Color(1.0, 0.9451, 0.6078); }
    static kit::Color highlightCellOutlineColor() { return kit::Color(0.6235294117647059, 0.6235294117647059, 0.6235294117647059); }
    static kit::Color highlightRangeColor() { return kit::Color(0.7019607843137254, 0.8470588235294118, 0.9921568627450981); }
    static kit::Color lightGrayColor() { return kit::Color(2.0 / 3, 2.0 / 3, 2.0 / 3); }

    // initTextCell:controller:
    KORTableCell(std::string text, const std::shared_ptr<KORTableCellDelegate>& controller);

    std::shared_ptr<KORTableCellDelegate> controller() const { return controller_.lock(); }
    bool isHighlightRange() const { return isHighlightRange_; }
    KORRange highlightRange() const { return highlightRange_; }
    // A found, non-empty range is kept; any other leaves an earlier one in force.
    void setHighlightRange(KORRange range);
    void removeHighlightRange();
    bool isHighlightCell() const { return isHighlightCell_; }
    void setIsHighlightCell(bool on) { isHighlightCell_ = on; }
    bool isNull() const { return isNull_; }
    void setIsNull(bool on) { isNull_ = on; }

    // The text drawn: "(NULL)" for a null value, else the value's text.
    std::string drawnText() const;
    void drawWithFrame(kit::Rect frame, kit::GraphicsContext& context, kit::View& controlView) override;

private:
    std::weak_ptr<KORTableCellDelegate> controller_;
    bool isHighlightRange_ = false;
    KORRange highlightRange_{0, 0};
    bool isHighlightCell_ = false;
    bool isNull_ = false;
};
