// What the window tests share: a scripted answer to every message box, the games the tests play,
// and clicks on board squares.
#pragma once

#include <QApplication>
#include <QPoint>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "drawgrid.h"
#include "messageboxes.h"
#include "mframe.h"
#include "notation.h"

namespace pinarki::testing {

// Records every box the window shows and answers from a queue (Yes / Ok when it runs dry).
// `OnShow` runs while the box would be open, to look at the window at that moment.
class TScriptedBoxes final : public TMessageBoxes {
  public:
    struct TShown {
        QString Text;
        QString Caption;
        TMessageButtons Buttons;
        QWidget* Owner;
    };

    std::vector<TShown> Shown;
    std::deque<TMessageAnswer> Answers;
    std::function<void(const TShown&)> OnShow;

    TMessageAnswer Show(const QString& text, const QString& caption, TMessageButtons buttons,
                        QWidget* owner) override {
        Shown.push_back({text, caption, buttons, owner});
        if (OnShow) OnShow(Shown.back());
        TMessageAnswer answer =
            buttons == TMessageButtons::Ok ? TMessageAnswer::Ok : TMessageAnswer::Yes;
        if (!Answers.empty()) {
            answer = Answers.front();
            Answers.pop_front();
        }
        return answer;
    }
};

// The grid cell of a square in the current view.
inline QPoint CellOf(const TForm1& form, TSquare square) {
    return form.IsRotated() ? QPoint(7 - square.File, square.Rank - 1)
                            : QPoint(square.File, 8 - square.Rank);
}

inline QPoint CellCentre(QPoint cell) {
    return TDrawGrid::CellRect(cell.x(), cell.y()).center();
}

// Where a square is drawn on the board as the window is scaled now.
inline QRect SquareRect(const TForm1& form, TSquare square) {
    const QPoint cell = CellOf(form, square);
    return TDrawGrid::CellRect(cell.x(), cell.y(), form.DrawGrid->Metrics());
}

// A click (press and release of the left button) on a square of the board, at any scale.
inline void ClickSquare(TForm1& form, TSquare square) {
    QTest::mouseClick(form.DrawGrid, Qt::LeftButton, {}, SquareRect(form, square).center());
}

inline TSquare Sq(const char* name) {
    return {std::uint8_t(name[0] - 'a'), std::uint8_t(name[1] - '0')};
}

inline TMove Mv(const std::string& text) {
    return *ParseMove(text);
}

// Plays a move with two clicks.
inline void ClickMove(TForm1& form, TMove move) {
    ClickSquare(form, move.From);
    ClickSquare(form, move.To);
}

inline std::vector<TMove> Moves(const std::string& text) {
    std::vector<TMove> moves;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \n", at)) != std::string::npos) {
        const std::size_t end = text.find_first_of(" \n", at);
        moves.push_back(Mv(text.substr(at, end - at)));
        at = end;
    }
    return moves;
}

// Whole games from the starting layouts; the last move of each wins. They were played by the
// computer against itself, so every move is legal and nobody wins before the end.
// From the rectangles, white wins with its 93rd half-move.
inline const char* const RectangleWhiteWins =
    "d2-d4 h7-h5 b2-b4 h6-h4 c3-e3 h5-h3 d3-f3 h4-h2 e3-g3 g7-g5 c1-c3 g6-g2 "
    "a1-e1 h2-f2 d1-f1 g2-e2 b3-d5 e7-c5 c2-e4 f8-d8 e1-e7 h8-f8 a2-c6 f6-b6 "
    "f3-f4 f8-d6 f1-h5 h3-f1 f4-g4 f7-d7 d4-h6 f2-d2 h5-h7 e8-c8 e4-e5 e6-e4 "
    "g4-g6 e2-a2 c6-e6 d6-d4 c3-c4 d8-d6 c4-c6 e4-a4 a3-a5 g8-g7 e6-f6 g7-f7 "
    "f6-f8 g5-g4 g3-g7 g4-g3 c6-g8 g3-g2 b4-c4 c5-c3 c4-e8 a4-c2 f8-h8 g2-f2 "
    "g6-g5 f7-f6 a5-a6 f6-f5 a6-e6 f5-f4 g5-g6 f4-f3 d5-f5 d7-d1 f5-f6 f3-e3 "
    "b1-b2 f1-b1 e8-f8 f2-e2 e7-e8 e3-a1 e5-e7 d6-d5 f6-f7 d5-b3 e6-e5 d4-d3 "
    "b2-b4 c8-c7 f7-f6 d2-b2 e5-e6 e2-d2 b4-b5 c2-c1 b5-f7";
// From the rectangles, black wins with its 44th move (the 88th half-move).
inline const char* const RectangleBlackWins =
    "d2-d4 h7-h5 c2-e4 e7-e3 a2-c4 g7-e5 d3-f5 h6-h4 b3-d5 h5-h3 b1-f3 f6-f2 "
    "d4-h6 f8-b4 d1-b5 h8-d4 c3-c5 h4-h2 c4-c6 h3-h1 c5-c7 e5-a5 c7-g7 h2-g2 "
    "h6-h8 g2-e2 g7-h7 f2-d2 f5-f6 f7-f5 f6-h6 e2-a2 f3-f4 f5-b1 e4-g4 h1-g1 "
    "f4-h4 g8-g7 h4-h5 g7-g3 d5-h3 g6-g5 g4-g6 g5-g4 h3-h4 g4-g2 g6-g7 g3-f3 "
    "c6-c7 f3-d1 c1-e1 g2-f2 a1-c1 g1-f1 e1-g1 f2-e2 c1-e1 e2-c2 a3-c3 e8-e7 "
    "b5-d5 e7-c5 g1-g2 e6-e5 e1-g3 f1-e1 g2-g4 e1-a1 g3-g5 e3-d3 g4-g8 b4-b3 "
    "d5-f5 e5-e4 c3-e5 e4-c4 b2-b4 c5-c1 g5-g6 d2-b2 f5-f6 d4-d2 b4-d4 c4-c3 "
    "d4-e4 a5-a4 e4-e6 a4-a3";
// From the triangles, white wins with its 42nd move (the 83rd half-move).
inline const char* const TriangleWhiteWins =
    "c1-c3 h6-h4 c3-c4 h8-f6 b2-d4 h5-h3 d4-d5 h4-h2 a3-a5 g7-g5 a4-a6 g6-g4 "
    "a5-a7 g5-g3 a1-e5 h3-f3 b1-b2 g4-g2 b2-d4 h2-f2 c4-g6 g3-e3 d5-f5 g2-c4 "
    "d1-d2 f3-d1 c2-e6 f8-d8 e5-g7 f6-f4 e6-f6 e8-c8 d4-d5 h7-h6 a2-a3 h6-h5 "
    "a3-g5 h5-h4 f6-h8 h4-h3 g7-h7 h3-h2 h7-h6 h2-g2 f5-h7 g2-c2 d2-d6 g8-g7 "
    "b3-c3 g7-e7 g5-g7 f7-d7 g6-g8 e7-c7 c3-e5 c8-e2 d5-f5 f2-b2 a7-b7 e3-c1 "
    "d6-e6 d8-d6 e6-e7 d7-d5 a6-b6 d6-b4 b6-b8 f4-f3 b8-c8 f3-f2 c8-d8 f2-d2 "
    "b7-f7 d5-d4 e7-e8 d4-d3 e5-g5 d3-c3 f5-h5 c7-c6 g5-g6 c4-a4 d8-f8";

// A position from a text form (see notation.h); the tests only use valid ones.
inline TPosition PositionOf(const char* text) {
    return *ParsePosition(text).Position;
}

// Shows the window and makes it the active one, so that clicks give the focus as on a desktop.
inline bool ShowActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Runs the test object `TTest` with the player's folders (settings, kept and finished games) in
// a fresh temporary directory, and windows that the tests close on purpose not ending the run.
template <class TTest>
int RunInFreshHome(int argc, char* argv[]) {
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pinarki::testing
