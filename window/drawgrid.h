// The board: an 8 x 8 grid of 27-pixel cells that the window draws itself.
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

class TDrawGrid : public QWidget {
    Q_OBJECT

  public:
    static constexpr int ColCount = 8;
    static constexpr int RowCount = 8;
    static constexpr int DefaultColWidth = 27;
    static constexpr int DefaultRowHeight = 27;
    static constexpr int GridLineWidth = 1;
    static constexpr int BorderWidth = 1;  // a single border

    explicit TDrawGrid(QWidget* parent = nullptr);

    // The size at which every cell, every grid line and the border just fit.
    static constexpr int FittingWidth() {
        return DefaultColWidth * ColCount + (ColCount + 1) * GridLineWidth + 2 * BorderWidth;
    }
    static constexpr int FittingHeight() {
        return DefaultRowHeight * RowCount + (RowCount + 1) * GridLineWidth + 2 * BorderWidth;
    }

    // The current cell: column and row 0..7 from the left and the top.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCurrent(int col, int row);

    // Where a cell is drawn, in the grid's own coordinates.
    static QRect CellRect(int col, int row);
    // The cell under a point; a point on a grid line or the border counts for the nearest cell.
    static QPoint CellAt(QPoint point);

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
};

}  // namespace pinarki
