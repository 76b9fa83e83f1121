/*
 * Replays a loaded record into a game, has a judge built on the default engine assess its
 * half-moves, and writes the verdicts as text lines while the judging goes on. The summaries come
 * last, once JudgeNext has nothing more to do.
 */
#include "analyse.h"

#include <cstdio>
#include <istream>
#include <string>

#include "engine.h"
#include "gameanalysis.h"
#include "notation.h"
#include "output.h"
#include "replay.h"

namespace pinarki {

namespace {

// Thousandths as the lines show a chance: "0.612".
std::string Thousandths(std::int32_t value) {
    char text[16];
    // The remainder is padded to three digits: 45 gives "0.045" and 1000 gives "1.000".
    std::snprintf(text, sizeof text, "%d.%03d", value / 1000, value % 1000);
    return text;
}

std::string VerdictLine(const THalfMoveVerdict& v) {
    return "ply " + std::to_string(v.Ply) + " side " + SideName(v.Side) + " played " +
           FormatMove(v.Played) + " best " + FormatMove(v.Best) + " chance " +
           Thousandths(v.Before) + " " + Thousandths(v.After) + " loss " + Thousandths(v.Loss) +
           " mark " + std::string(MoveMarkText(v.Mark));
}

std::string SummaryLine(std::uint8_t side, const TSideVerdict& s) {
    return std::string("analysis side ") + SideName(side) + " moves " + std::to_string(s.Moves) +
           " inaccuracies " + std::to_string(s.Inaccuracies) + " mistakes " +
           std::to_string(s.Mistakes) + " blunders " + std::to_string(s.Blunders) + " accuracy " +
           std::to_string(s.Accuracy);
}

}  // namespace

int RunAnalyse(const TRequest& request, std::istream& in, std::ostream& out, std::ostream& err) {
    TGameRecord record;
    if (!LoadRecord(request, in, err, record)) return 2;
    TGame game(record.Start, record.Rules);
    for (const TMove m : record.Moves) game.Play(m);

    TJudgeSettings settings;
    // Without a time in the request, the default of TJudgeSettings stays.
    settings.TimeMs = request.TimeMs.value_or(settings.TimeMs);
    settings.Depth = request.Depth.value_or(0);
    settings.Threads = request.Threads;
    const TJudge judge = StrongJudge(DefaultEngine(), settings);

    TGameAnalysis analysis(game);
    std::size_t shown = 0;
    // Resumes at `shown`, which outlives each call, and stops at the first half-move without a
    // verdict. Lines thus keep game order: if 0 and 2 were ready, 2 would wait for 1.
    const auto showReady = [&] {
        for (std::optional<THalfMoveVerdict> v;
             shown < analysis.HalfMoves() && (v = analysis.Verdict(shown)).has_value(); ++shown)
            WriteLine(out, VerdictLine(*v));
    };
    while (analysis.JudgeNext(judge)) showReady();
    // The loop body is skipped when JudgeNext returns false, so verdicts still unshown then are
    // written here, before the summaries.
    showReady();
    for (const std::uint8_t side : {CellWhite, CellBlack})
        WriteLine(out, SummaryLine(side, analysis.Summary(side)));
    return 0;
}

}  // namespace pinarki
