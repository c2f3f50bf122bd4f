#include "ui/kit/qt/bench/ReferenceTable.h"

#include "ui/kit/qt/QtBackend.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <cstdlib>

namespace kit::qt::bench {
namespace {

class CountingModel final : public QAbstractTableModel {
public:
    CountingModel(long rows, int columns) : rows_(rows), columns_(columns) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : static_cast<int>(rows_); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : columns_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        ++asked;
        return QStringLiteral("c%1 %2").arg(index.column()).arg(index.row());
    }
    mutable long asked = 0;

private:
    long rows_;
    int columns_;
};

}  // namespace

void startApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() != nullptr) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(argc, argv);  // lives as long as the benchmark program
    install();
}

struct ReferenceTable::Impl {
    CountingModel model;
    QTableView view;
    QImage image;
    Impl(long rows, int columns, int width, int height) : model(rows, columns), image(width, height, QImage::Format_ARGB32_Premultiplied) {
        view.setModel(&model);
        view.verticalHeader()->hide();
        view.horizontalHeader()->hide();
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->setDefaultSectionSize(20);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(width, height);
        view.show();
    }
};

ReferenceTable::ReferenceTable(long rows, int columns, int width, int height) : impl_(std::make_unique<Impl>(rows, columns, width, height)) {}
ReferenceTable::~ReferenceTable() = default;

void ReferenceTable::scrollToRow(long row) { impl_->view.verticalScrollBar()->setValue(static_cast<int>(row)); }

void ReferenceTable::render() {
    QPainter painter(&impl_->image);
    impl_->view.viewport()->render(&painter);
}

long ReferenceTable::rowsAsked() const { return impl_->model.asked; }
void ReferenceTable::resetAsked() { impl_->model.asked = 0; }
long ReferenceTable::visibleRows() const { return impl_->view.viewport()->height() / 20 + 1; }

}  // namespace kit::qt::bench
