// Scrolling a table of 1,000,000 rows by 8 columns offscreen: by rows, by pages, to the end and back,
// against a plain Qt table view over an item model of the same rows; and a grid with a null mark on
// every row it has shown, near the start and after 100,000 rows (the time per step must stay level).
// Counters: rows asked per step and the rows visible.
#include "ui/framework/controls/KORTableView.h"
#include "ui/kit/Backend.h"
#include "ui/kit/Image.h"
#include "ui/kit/ScrollView.h"
#include "ui/kit/qt/bench/ReferenceTable.h"

#include <benchmark/benchmark.h>

namespace {

constexpr long Rows = 1'000'000;
constexpr int Columns = 8;
constexpr int Width = 800, Height = 600;

class CountingRows final : public kit::TableViewDataSource {
public:
    long asked = 0;
    long numberOfRowsInTableView(kit::TableView&) override { return Rows; }
    kit::Value tableViewObjectValue(kit::TableView&, kit::TableColumn* c, long row) override {
        ++asked;
        return kit::Value(c->identifier + " " + std::to_string(row));
    }
};

// Marks every row it displays as null, as the grids do while they prepare cells.
class NullMarker final : public kit::TableViewDelegate {
public:
    void tableViewWillDisplayCell(kit::TableView&, kit::Cell&, kit::TableColumn* c, long row) override {
        static_cast<KORTableColumn*>(c)->nullCellAtRow(row);
    }
};

struct Ours {
    std::shared_ptr<kit::ScrollView> scroll = kit::make<kit::ScrollView>(kit::Rect(0, 0, Width, Height));
    std::shared_ptr<KORTableView> table = kit::make<KORTableView>(kit::Rect(0, 0, Width, Height));
    std::shared_ptr<CountingRows> rows = std::make_shared<CountingRows>();
    std::shared_ptr<NullMarker> marker = std::make_shared<NullMarker>();
    kit::Bitmap bitmap{Width, Height};

    explicit Ours(bool marks) {
        for (int c = 0; c < Columns; ++c) {
            auto column = kit::make<KORTableColumn>("c" + std::to_string(c));
            column->width = 95;
            if (marks) column->setDataCell(kit::make<KORTableCell>("", nullptr));
            table->addTableColumn(column);
        }
        table->setDataSource(rows);
        if (marks) table->setDelegate(marker);
        scroll->setDocumentView(table);
        table->reloadData();
    }
    void scrollToRow(long row) { scroll->contentView()->scrollToPoint(kit::Point{0, table->rowHeight * static_cast<double>(row)}); }
    void render() {
        auto context = kit::backend()->makeContext(bitmap, false);
        scroll->display(*context, false);
    }
    long visibleRows() const { return table->rowsInRect(table->visibleRect()).second; }
};

enum class Motion { Rows, Pages, Jump };

long stepOf(Motion m, long i, long page) {
    switch (m) {
        case Motion::Rows: return i % (Rows - page);
        case Motion::Pages: return (i * page) % (Rows - page);
        case Motion::Jump: return i % 2 == 0 ? Rows - page : 0;
    }
    return 0;
}

void report(benchmark::State& state, long asked, long visible) {
    auto steps = static_cast<double>(state.iterations());
    state.counters["rows_asked_per_step"] = static_cast<double>(asked) / Columns / steps;
    state.counters["visible_rows"] = static_cast<double>(visible);
    state.SetItemsProcessed(state.iterations());
}

void ours(benchmark::State& state, Motion motion) {
    kit::qt::bench::startApplication();
    Ours t(false);
    long page = t.visibleRows();
    t.render();
    t.rows->asked = 0;
    long i = 0;
    for (auto _ : state) {
        t.scrollToRow(stepOf(motion, ++i, page));
        t.render();
    }
    report(state, t.rows->asked, page);
}

void reference(benchmark::State& state, Motion motion) {
    kit::qt::bench::startApplication();
    kit::qt::bench::ReferenceTable t(Rows, Columns, Width, Height);
    long page = t.visibleRows();
    t.render();
    t.resetAsked();
    long i = 0;
    for (auto _ : state) {
        t.scrollToRow(stepOf(motion, ++i, page));
        t.render();
    }
    report(state, t.rowsAsked(), page);
}

// Null marks on every row shown so far: near the start, and after 100,000 marked rows.
void marked(benchmark::State& state, long from) {
    kit::qt::bench::startApplication();
    Ours t(true);
    long page = t.visibleRows();
    for (long r = 0; r < from; r += page) {
        t.scrollToRow(r);
        t.render();
    }
    t.rows->asked = 0;
    long i = 0;
    for (auto _ : state) {
        t.scrollToRow(from + (++i % 1000));
        t.render();
    }
    report(state, t.rows->asked, page);
}

}  // namespace

BENCHMARK_CAPTURE(ours, scroll_rows, Motion::Rows)->Name("scroll_rows/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(reference, scroll_rows, Motion::Rows)->Name("scroll_rows/reference")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours, scroll_pages, Motion::Pages)->Name("scroll_pages/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(reference, scroll_pages, Motion::Pages)->Name("scroll_pages/reference")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours, jump_end_and_back, Motion::Jump)->Name("jump_end_and_back/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(reference, jump_end_and_back, Motion::Jump)->Name("jump_end_and_back/reference")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(marked, near_start, 0L)->Name("null_marks/ours/near_start")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(marked, after_100k, 100'000L)->Name("null_marks/ours/after_100k_rows")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
