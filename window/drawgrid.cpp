/*
 * Paints the board and turns mouse and keyboard input into a current cell and signals. Drawing and
 * hit testing share one pitch, Cell + Line, so they agree as long as CellRect and CellAt get the
 * same metrics. The input handlers store the cell through SetCurrent, which clamps it but neither
 * repaints nor signals, and then emit Click themselves, so a slot can read the final Col() and
 * Row(). selecting_ links press, move and release into one gesture.
 */
#include "drawgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace pinarki {

namespace {

constexpr QColor BorderColour(0, 0, 0);
constexpr QColor LineColour(192, 192, 192);

// The first pixel of column (or row) i: the border, then a grid line before every cell.
constexpr int CellStart(int i, const TGridMetrics& m) {
    // With the default sizes column 0 starts at 1 + 1 = 2 and column 7 at 2 + 7 * 28 = 198.
    return m.Border + m.Line + i * (m.Cell + m.Line);
}

// A line counts for the cell before it: by default pixel 29 gives 27 / 28 = 0 and pixel 30 gives
// 28 / 28 = 1. Coordinates outside the widget, as in a drag, end at the first or last index.
int IndexAt(int coordinate, const TGridMetrics& m, int count) {
    const int offset = coordinate - m.Border - m.Line;
    const int index = offset < 0 ? 0 : offset / (m.Cell + m.Line);
    return std::clamp(index, 0, count - 1);
}

}  // namespace

TGridMetrics TGridMetrics::ForScale(qreal factor) {
    const TGridMetrics designed;
    // Truncated, but at least 1 so that lines never vanish: a factor of 1.5 gives cells of 41
    // (40.5 rounded) with lines and border still 1.
    const int lines = std::max(1, int(factor));
    return {int(std::lround(designed.Cell * factor)), designed.Line * lines,
            designed.Border * lines};
}

TDrawGrid::TDrawGrid(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so paintEvent must cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
}

void TDrawGrid::SetCurrent(int col, int row) {
    col_ = std::clamp(col, 0, ColCount - 1);
    row_ = std::clamp(row, 0, RowCount - 1);
}

void TDrawGrid::SetMetrics(const TGridMetrics& metrics) {
    metrics_ = metrics;
    resize(FittingWidth(metrics_), FittingHeight(metrics_));
    // Needed when the new sizes add up to the same widget size, since resize then causes no
    // repaint.
    update();
}

QRect TDrawGrid::CellRect(int col, int row, const TGridMetrics& metrics) {
    return QRect(CellStart(col, metrics), CellStart(row, metrics), metrics.Cell, metrics.Cell);
}

QPoint TDrawGrid::CellAt(QPoint point, const TGridMetrics& metrics) {
    return QPoint(IndexAt(point.x(), metrics, ColCount), IndexAt(point.y(), metrics, RowCount));
}

void TDrawGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect all = rect();
    // The grid lines are simply what the cells leave uncovered of this fill.
    painter.fillRect(all, LineColour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    // The border: one pixel along each edge (more in a scaled window).
    const int border = metrics_.Border;
    painter.fillRect(QRect(0, 0, all.width(), border), BorderColour);
    painter.fillRect(QRect(0, all.height() - border, all.width(), border), BorderColour);
    painter.fillRect(QRect(0, 0, border, all.height()), BorderColour);
    painter.fillRect(QRect(all.width() - border, 0, border, all.height()), BorderColour);
    for (int row = 0; row < RowCount; ++row) {
        for (int col = 0; col < ColCount; ++col) {
            const QRect cell = CellRect(col, row, metrics_);
            // All cells share one painter, so state a slot changes carries over to the next cell.
            if (event->region().intersects(cell)) emit DrawCell(&painter, col, row, cell);
        }
    }
}

void TDrawGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    selecting_ = true;
    const QPoint cell = CellAt(event->position().toPoint(), metrics_);
    SetCurrent(cell.x(), cell.y());
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint cell = CellAt(event->position().toPoint(), metrics_);
    SetCurrent(cell.x(), cell.y());
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selecting_) return;
    // Cleared before Click, so a slot that runs its own event loop finds the gesture over.
    selecting_ = false;
    const QPoint cell = CellAt(event->position().toPoint(), metrics_);
    SetCurrent(cell.x(), cell.y());
    emit Click();
}

void TDrawGrid::keyPressEvent(QKeyEvent* event) {
    int col = col_, row = row_;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Left:
            --col;
            break;
        case Qt::Key_Right:
            ++col;
            break;
        case Qt::Key_Up:
            --row;
            break;
        case Qt::Key_Down:
            ++row;
            break;
        case Qt::Key_Home:
            col = 0;
            if (control) row = 0;
            break;
        case Qt::Key_End:
            col = ColCount - 1;
            if (control) row = RowCount - 1;
            break;
        case Qt::Key_PageUp:
            row = 0;
            break;
        case Qt::Key_PageDown:
            row = RowCount - 1;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // Clamped before comparing: Left in column 0 gives -1, then 0, which counts as no move.
    col = std::clamp(col, 0, ColCount - 1);
    row = std::clamp(row, 0, RowCount - 1);
    // At the edge of the board the key does nothing: no move, no click.
    if (col == col_ && row == row_) return;
    SetCurrent(col, row);
    emit Click();
}

void TDrawGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Dropped for every reason, even those that raise no Exit, so a later release does not click.
    selecting_ = false;
    // Only a move of the focus to another control counts as leaving the board; switching to
    // another window, a message box or a popup list does not.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    emit Exit();
}

}  // namespace pinarki
