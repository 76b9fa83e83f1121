// The window's memory over a game against the computer: the player's moves are clicked (seeded
// random legal moves, white), the computer answers with ">>>" (black) at the chosen depth entry,
// with the window's own clock and its search thread, until somebody wins or the half-move limit.
// Prints the process's peak resident memory (VmHWM) after the window is shown and at the end, and
// the growth between them.
//
//   PINARKI_MEMORY_ENTRY   the depth selector's entry: 0 "Auto" ... 6 "3.0" (default 3, "1.5")
//   PINARKI_MEMORY_MOVES   the half-move limit (default 80)
//
// ctest runs it small, so that it keeps working; the figures in the notes come from a run at
// "Auto" over a whole game.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "drawgrid.h"
#include "messageboxes.h"
#include "mframe.h"
#include "random.h"
#include "texts.h"

using namespace pinarki;

namespace {

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return -1;
}

class TCountingBoxes final : public TMessageBoxes {
  public:
    int Winners = 0;
    TMessageAnswer Show(const QString&, const QString& caption, TMessageButtons buttons,
                        QWidget*) override {
        if (caption == texts::AnnounceWinner) ++Winners;
        return buttons == TMessageButtons::Ok ? TMessageAnswer::Ok : TMessageAnswer::Yes;
    }
};

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::atoi(v) : fallback;
}

QPoint Centre(const TForm1& form, TSquare s) {
    const int col = form.IsRotated() ? 7 - s.File : s.File;
    const int row = form.IsRotated() ? s.Rank - 1 : 8 - s.Rank;
    return TDrawGrid::CellRect(col, row).center();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int entry = EnvInt("PINARKI_MEMORY_ENTRY", 3);
    const int limit = EnvInt("PINARKI_MEMORY_MOVES", 80);

    TForm1 form;
    TCountingBoxes boxes;
    form.SetMessageBoxes(&boxes);
    form.SetNoise(TRandom(1));
    form.DepthComboBox->setCurrentIndex(entry);
    form.show();
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "FAILED: the window did not become active\n");
        return 1;
    }
    QApplication::processEvents();
    const long shown = StatusKb("VmHWM:");

    std::mt19937 random(1);
    int halfMoves = 0, deepest = 0;
    while (halfMoves < limit && boxes.Winners == 0) {
        if (form.GamePosition.GetTurn() == CellWhite) {
            const TMoveList moves = form.GamePosition.GenerateMoves();
            if (moves.empty()) break;
            const TMove m = moves[int(random() % unsigned(moves.size()))];
            QTest::mouseClick(form.DrawGrid, Qt::LeftButton, {}, Centre(form, m.From));
            QTest::mouseClick(form.DrawGrid, Qt::LeftButton, {}, Centre(form, m.To));
        } else {
            deepest = std::max(deepest, entry != 0 ? entry : form.GetAutoDepth());
            QTest::mouseClick(form.CompMoveButton, Qt::LeftButton);
        }
        const int played = form.GetMoveCount();
        if (boxes.Winners == 0 && played != halfMoves + 1) {
            std::fprintf(stderr, "FAILED: half-move %d was not played\n", halfMoves + 1);
            return 1;
        }
        halfMoves = boxes.Winners != 0 ? halfMoves + 1 : played;
    }
    const long peak = StatusKb("VmHWM:");
    std::printf(
        "[ figure   ] window peak RSS: %ld kB once shown, %ld kB after %d half-moves "
        "(%s, deepest %d plies), growth %ld kB\n",
        shown, peak, halfMoves, boxes.Winners != 0 ? "won" : "unfinished", deepest, peak - shown);
    return 0;
}
