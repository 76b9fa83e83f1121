// Closing the window while the computer thinks: the search stops, the turn ends without a move,
// nothing more is shown and the program's message loop ends with status 0. Runs the way the
// program does (a real message loop in main), so ctest sees the exit status itself.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "harness.h"
#include "random.h"
#include "search.h"

using namespace pinarki;
using namespace pinarki::testing;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TForm1 form;
    TScriptedBoxes boxes;
    form.SetMessageBoxes(&boxes);
    form.SetNoise(TRandom::Off());
    // A long search: a middlegame with 48 root moves. The selector's deepest entry takes a few
    // milliseconds here, less than the timer below, so the thinker looks deeper than asked.
    form.SetThinker(
        [](const TPosition& position, std::int32_t, const TProgressProc& progress, TPump pump,
           TRandom* noise) { return FindBestMove(position, 14, progress, pump, noise); });
    form.SetUpGame(
        PositionOf(
            "....bbbb/.....b../....bb../..bw..b./.w.w..../w.w..wwb/w.w.bb../.w..ww.. w rect"),
        {});
    const TPosition before = form.GamePosition;
    form.DepthComboBox->setCurrentIndex(6);
    form.show();

    bool closedInside = false;
    QTimer::singleShot(0, &form, [&] {
        // This runs inside the search's pump: the search is under way.
        QTimer::singleShot(20, &form, [&] {
            closedInside = form.IsThinking();
            form.close();
        });
        form.CompMoveButton->click();
    });
    const int status = QApplication::exec();

    bool ok = true;
    auto expect = [&](bool condition, const char* what) {
        if (!condition) std::fprintf(stderr, "FAILED: %s\n", what);
        ok = ok && condition;
    };
    expect(closedInside, "the window was closed while the search ran");
    expect(!form.isVisible(), "the window is closed");
    expect(!form.IsThinking(), "the search has returned");
    expect(form.GamePosition == before, "no move was played");
    expect(form.GetMoveCount() == 0, "no move was counted");
    expect(boxes.Shown.empty(), "no message was shown");
    std::printf("message loop ended with %d\n", status);
    return ok ? status : 1;
}
