// Fills and paints a large Grid, with progress written for every row, against a bare QTableView.

#include "platform/Grid.h"

#include "Goal.h"
#include "platform/Application.h"
#include "platform/StatusBar.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

constexpr int kRows = 10'000;
constexpr int kColumns = 12;
constexpr QSize kWindowSize(1280, 720);

/// The least that a table view needs: it is handed its rows one by one, as a reply is read.
class BareModel : public QAbstractTableModel {
public:
    void clear() {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }

    void append(const QStringList& texts) {
        beginInsertRows({}, rowCount(), rowCount());
        m_rows << texts;
        endInsertRows();
    }

    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex&) const override { return kColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? m_rows[index.row()][index.column()] : QVariant();
    }

private:
    QList<QStringList> m_rows;
};

QList<QStringList> sampleRows() {
    QList<QStringList> rows(kRows);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            rows[row] << QString("Piece %1-%2").arg(row * 7919 % kRows).arg(column);
    return rows;
}

void paint(QWidget& window) {
    QApplication::processEvents();
    window.repaint();
}

double bareTime(const QList<QStringList>& rows) {
    BareModel model;
    QTableView view;
    view.setModel(&model);
    view.resize(kWindowSize);
    view.show();
    return medianMs(
        [&] {
            for (const QStringList& texts : rows)
                model.append(texts);
            paint(view);
        },
        [&] {
            model.clear();
            paint(view);
        });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    const QApplication application(argc, argv);
    setUpApplication("QuorvelBench", "Benchmark");
    const QList<QStringList> rows = sampleRows();
    const double bare = bareTime(rows);

    QWidget window;
    Grid grid(GridColumns(kColumns, {"Heading"}));
    StatusBar status({StatusPanel{.share = 1}});
    QVBoxLayout layout(&window);
    layout.addWidget(&grid);
    layout.addWidget(&status);
    window.resize(kWindowSize);
    window.show();
    const auto empty = [&] {
        grid.clearRows();
        paint(window);
    };
    const auto fill = [&] {
        for (const QStringList& texts : rows)
            status.setProgress(1, QString("%1 of %2 record(s) processed").arg(grid.addRow(texts)).arg(kRows));
        paint(window);
    };
    const double filled = medianMs(fill, empty);

    Goals goals;
    Goals::note("Bare table view, 10,000 rows by 12 columns", bare);
    Goals::note("Grid, with progress for every row", filled);
    Goals::note("Grid, fitting its columns", medianMs([&] { grid.fitColumns(); }));
    const auto sortAndPaint = [&] {
        grid.sort({3});
        paint(window);
    };
    Goals::note("Grid, sorting by a column", medianMs(sortAndPaint, [&] { empty(), fill(); }));
    goals.atMost("Grid filled and painted, against the bare view", filled / bare, 3, "times");
    return goals.exitCode();
}
