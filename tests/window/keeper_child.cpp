// A window run as the program runs it (the player's storage, the quit signals), playing by
// itself for the kept-game tests, which kill it or send it signals. Its folders come from the
// environment (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME) that the test sets.
//
//   keeper_child walk        plays a game forward and back for ever, printing after every
//                            half-move and take back the number of half-moves played
//   keeper_child play K      plays K half-moves, prints "ready", waits
//   keeper_child think       sets up a middlegame, starts a long search, prints "thinking"
//   keeper_child session S A K
//                            answers the start-up offer of the kept game with A ("yes" or
//                            "no"), then plays K random half-moves (seed S) with short pauses,
//                            printing "game" and the game's half-moves after the offer and
//                            after each of them, then "ready", and waits
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "gameactions.h"
#include "harness.h"
#include "quitsignals.h"

using namespace pinarki;
using namespace pinarki::testing;

namespace {

void Say(const char* text) {
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// "game" and the half-moves played, as the session reports them.
void SayGame(const TForm1& form) {
    std::string line = "game";
    for (const TMove move : form.GameHistory().Played()) line += ' ' + FormatMove(move);
    Say(line.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pinarki"));
    if (argc < 2) return 2;
    const char* mode = argv[1];
    const int count = argc > 2 ? std::atoi(argv[2]) : 0;
    // All but the winning move: the walk never ends the game.
    std::vector<TMove> game = Moves(RectangleWhiteWins);
    game.pop_back();

    TForm1 form;
    TScriptedBoxes boxes;
    form.SetMessageBoxes(&boxes);
    form.Actions().UseUserStorage();
    new TQuitSignals(&form);
    form.show();
    QApplication::processEvents();

    if (std::strcmp(mode, "walk") == 0) {
        Say("0");
        std::size_t played = 0;
        bool forward = true;
        for (;;) {
            if (forward) {
                ClickMove(form, game[played++]);
            } else {
                form.Actions().TakeBack->trigger();
                --played;
            }
            if (played == game.size()) forward = false;
            if (played == 1) forward = true;
            Say(std::to_string(played).c_str());
            QApplication::processEvents();
        }
    }
    if (std::strcmp(mode, "session") == 0 && argc > 4) {
        QRandomGenerator random(quint32(std::atoi(argv[2])));
        boxes.Answers = {std::strcmp(argv[3], "yes") == 0 ? TMessageAnswer::Yes
                                                          : TMessageAnswer::No};
        form.Actions().OfferKeptGame();
        boxes.Answers.clear();
        SayGame(form);
        for (int i = std::atoi(argv[4]); i > 0; --i) {
            const TMoveList moves = form.GamePosition.GenerateMoves();
            if (moves.size() == 0) break;
            ClickMove(form, moves[int(random.bounded(moves.size()))]);
            SayGame(form);
            QApplication::processEvents();
            QThread::msleep(random.bounded(30));
        }
        Say("ready");
        return QApplication::exec();
    }
    if (std::strcmp(mode, "think") == 0) {
        // 48 moves for white: a deep search of it runs for seconds.
        form.SetUpGame(
            PositionOf(
                "....bbbb/.....b../....bb../..bw..b./.w.w..../w.w..wwb/w.w.bb../.w..ww.. w rect"),
            {});
        // The selector's deepest entry is over in milliseconds: the search looks deeper.
        form.DepthComboBox->setCurrentIndex(6);
        form.SetThinker(
            [](const TPosition& position, std::int32_t, const TProgressProc& progress, TPump pump,
               TRandom* noise) { return FindBestMove(position, 14, progress, pump, noise); });
        // Said from inside the search, once it runs.
        QTimer::singleShot(0, &form, [&form] {
            // Runs inside the search's pump, once the search is under way.
            QTimer::singleShot(100, &form,
                               [&form] { Say(form.IsThinking() ? "thinking" : "done"); });
            form.CompMoveButtonClick();
        });
    } else {
        for (int i = 0; i < count; ++i) ClickMove(form, game[std::size_t(i)]);
        Say("ready");
    }
    return QApplication::exec();
}
