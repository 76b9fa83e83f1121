// The board: an 8 x 8 grid of 27-pixel cells (at the window's designed size) that the window
// draws itself.
//
// The grid paints its border and light grey grid lines and asks its owner to draw every cell
// (DrawCell). It keeps a current cell: while the left button is held the current cell follows
// the pointer and the click (Click) comes when the button is released; the arrow keys (and Home,
// End, Page Up, Page Down) move the current cell and raise the same click. Losing the input
// focus to another control of the window raises Exit.
#pragma once

#include <QWidget>

class QPainter;

namespace pinarki {

// The grid's sizes in logical pixels: a cell's side, the grid lines between the cells and the
// border around them. The default is the designed board; a scaled window has larger ones.
struct TGridMetrics {
    int Cell = 27;
    int Line = 1;
    int Border = 1;

    // The cells grow with the factor (rounded); the lines and the border by whole pixels, so
    // that they stay one even line at 150%.
    static TGridMetrics ForScale(qreal factor);
    // The side at which every cell, every grid line and the border just fit.
    constexpr int Fitting(int cells = 8) const {
        return Cell * cells + (cells + 1) * Line + 2 * Border;
    }
    bool operator==(const TGridMetrics&) const = default;
};

class TDrawGrid : public QWidget {
    Q_OBJECT

  public:
    static constexpr int ColCount = 8;
    static constexpr int RowCount = 8;
    static constexpr int DefaultColWidth = 27;
    static constexpr int DefaultRowHeight = 27;
    static constexpr int GridLineWidth = 1;
    static constexpr int BorderWidth = 1;  // a single border
    static_assert(TGridMetrics{}.Cell == DefaultColWidth &&
                  TGridMetrics{}.Cell == DefaultRowHeight && TGridMetrics{}.Line == GridLineWidth &&
                  TGridMetrics{}.Border == BorderWidth);

    explicit TDrawGrid(QWidget* parent = nullptr);

    // The size at which every cell, every grid line and the border just fit.
    static constexpr int FittingWidth(const TGridMetrics& metrics = {}) {
        return metrics.Fitting(ColCount);
    }
    static constexpr int FittingHeight(const TGridMetrics& metrics = {}) {
        return metrics.Fitting(RowCount);
    }

    // The sizes the grid is drawn and clicked at; the designed ones until set. Setting them
    // resizes the grid to fit.
    const TGridMetrics& Metrics() const { return metrics_; }
    void SetMetrics(const TGridMetrics& metrics);

    // The current cell: column and row 0..7 from the left and the top.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCurrent(int col, int row);

    // Where a cell is drawn, in the grid's own coordinates, for a grid of the given sizes.
    static QRect CellRect(int col, int row, const TGridMetrics& metrics = {});
    // The cell under a point; a point on a grid line or the border counts for the nearest cell.
    static QPoint CellAt(QPoint point, const TGridMetrics& metrics = {});

  signals:
    void DrawCell(QPainter* painter, int col, int row, const QRect& rect);
    void Click();
    void Exit();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int col_ = 0;
    int row_ = 0;
    bool selecting_ = false;  // the left button went down on the grid and is still held
    TGridMetrics metrics_;
};

}  // namespace pinarki
