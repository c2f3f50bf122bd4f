// The reference for the table-scrolling benchmark: a plain Qt table view over an item model of the same
// rows, drawn offscreen. Kit types only in this header.
#pragma once

#include <memory>

namespace kit::qt::bench {

// Makes the offscreen application and installs the kit's Qt backend (once).
void startApplication();

class ReferenceTable {
public:
    ReferenceTable(long rows, int columns, int width, int height);
    ~ReferenceTable();
    void scrollToRow(long row);
    // Draws the view as the window system would.
    void render();
    long rowsAsked() const;
    void resetAsked();
    long visibleRows() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kit::qt::bench
