/*
 * Keeps one judgement slot per position of a followed game and works out half-move verdicts, side
 * totals and winning chances from those slots on demand. Follow must run first, since it sizes the
 * slots and decides how many need filling; JudgeNext then fills one per call through whatever
 * judge it is given. The queries store nothing, so they can be asked midway and return nullopt
 * where a judgement they need is absent.
 */
#include "gameanalysis.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "chance.h"
#include "engine.h"
#include "thinking.h"

namespace pinarki {

std::string_view MoveMarkText(TMoveMark mark) {
    switch (mark) {
        case TMoveMark::None:
            return "-";
        case TMoveMark::Inaccuracy:
            return "?!";
        case TMoveMark::Mistake:
            return "?";
        case TMoveMark::Blunder:
            return "??";
    }
    return "-";
}

// Tested from the highest threshold down, each inclusive: a loss of 200 is a mistake, 199 an
// inaccuracy.
TMoveMark MarkOfLoss(std::int32_t loss) {
    if (loss >= BlunderLoss) return TMoveMark::Blunder;
    if (loss >= MistakeLoss) return TMoveMark::Mistake;
    if (loss >= InaccuracyLoss) return TMoveMark::Inaccuracy;
    return TMoveMark::None;
}

TJudge StrongJudge(TEngine& engine, const TJudgeSettings& settings) {
    // The engine is held by reference and must outlive the judge; the settings are copied.
    return [&engine, settings](const TPosition& pos,
                               std::span<const TPosition> earlier) -> std::optional<TJudgement> {
        TSearchResult found;
        if (settings.Depth > 0) {
            TSearchOptions options;
            options.Threads = settings.Threads;
            options.Earlier = earlier;
            found = engine.StrongSearch(pos, settings.Depth, options);
        } else {
            TThinkingOptions options;
            options.Budget = std::chrono::milliseconds(settings.TimeMs);
            options.Threads = settings.Threads;
            options.Earlier = earlier;
            const TThinkingResult thought = engine.StrongThink(pos, options);
            if (thought.End == TThinkingEnd::Stopped) return std::nullopt;
            found = thought.Best;
        }
        if (found.Stopped) return std::nullopt;
        return TJudgement{found.Move, found.Score};
    };
}

TGameAnalysis::TGameAnalysis(const TGame& game) {
    Follow(game);
}

void TGameAnalysis::Follow(const TGame& game) {
    const std::span<const TMove> played = game.Played();
    // The positions before the first half-move that differs keep their judgements (and so does
    // the start, when it is the same).
    std::size_t same = 0;
    // Counts shared positions, one more than the shared half-moves: old A B C against new A B D
    // gives 3, the start and the positions after A and B. Those also have the same earlier
    // positions, which the judge is given, so their judgements still hold.
    if (!positions_.empty() && positions_.front() == game.Start()) {
        same = 1;
        while (same <= moves_.size() && same <= played.size() &&
               moves_[same - 1] == played[same - 1])
            ++same;
    }
    positions_.clear();
    for (std::size_t ply = 0; ply <= played.size(); ++ply)
        positions_.push_back(game.PositionAt(ply));
    moves_.assign(played.begin(), played.end());
    end_ = game.Outcome();
    // Two steps, because growing straight to the new size would leave judgements of the old line
    // in place. With 5 slots, 3 shared and 6 positions now, the size goes 5, 3, 6 and the last
    // three are empty.
    judged_.resize(std::min(judged_.size(), same));
    judged_.resize(positions_.size());
    // Every position a half-move was played in, and the last one unless the game ended there.
    needed_ = end_.Over() ? moves_.size() : positions_.size();
}

std::size_t TGameAnalysis::Judged() const {
    // Stops at needed_, since the last slot may keep a judgement that a finished game no longer
    // needs, and counting it would upset Done.
    return std::size_t(std::count_if(judged_.begin(), judged_.begin() + std::ptrdiff_t(needed_),
                                     [](const auto& j) { return j.has_value(); }));
}

bool TGameAnalysis::JudgeNext(const TJudge& judge) {
    for (std::size_t ply = 0; ply < needed_; ++ply) {
        // The search starts from the front each time, so a position whose judging was stopped is
        // the one tried next.
        if (judged_[ply]) continue;
        const std::span<const TPosition> earlier(positions_.data(), ply);
        std::optional<TJudgement> judgement = judge(positions_[ply], earlier);
        if (!judgement) return false;
        judged_[ply] = judgement;
        return true;
    }
    return false;
}

// The outcome comes before any judgement, so the final position of a finished game is never looked
// up in judged_.
std::optional<std::int32_t> TGameAnalysis::ChanceAt(std::size_t ply) const {
    if (ply == moves_.size() && end_.Over()) {
        if (end_.Drawn()) return 500;
        return end_.Winner == positions_[ply].GetTurn() ? 1000 : 0;
    }
    if (ply >= judged_.size() || !judged_[ply]) return std::nullopt;
    return std::int32_t(std::lround(ChanceOfScore(judged_[ply]->Score) * 1000));
}

std::optional<THalfMoveVerdict> TGameAnalysis::Verdict(std::size_t index) const {
    if (index >= moves_.size() || !judged_[index]) return std::nullopt;
    THalfMoveVerdict v;
    v.Ply = std::int32_t(index + 1);
    v.Side = positions_[index].GetTurn();
    v.Played = moves_[index];
    v.Best = judged_[index]->Best;
    // Never empty here: the index is below the number of half-moves and its slot was checked
    // above.
    v.Before = *ChanceAt(index);
    if (v.Played == v.Best) {
        v.After = v.Before;
    } else {
        // The next position has the other side to move, hence the complement: 620 before and 550
        // for the opponent give 450 after, a loss of 170 and an inaccuracy.
        const std::optional<std::int32_t> other = ChanceAt(index + 1);
        if (!other) return std::nullopt;
        v.After = 1000 - *other;
    }
    v.Loss = std::max(v.Before - v.After, 0);
    v.Mark = MarkOfLoss(v.Loss);
    // A won game given away is a blunder whatever the figures.
    if (v.Before == 1000 && v.After == 0) v.Mark = TMoveMark::Blunder;
    return v;
}

TSideVerdict TGameAnalysis::Summary(std::uint8_t side) const {
    TSideVerdict s;
    std::int32_t clean = 0;
    for (std::size_t i = 0; i < moves_.size(); ++i) {
        const std::optional<THalfMoveVerdict> v = Verdict(i);
        // Half-moves without a verdict yet are left out of the total too, so they do not lower the
        // accuracy.
        if (!v || v->Side != side) continue;
        ++s.Moves;
        switch (v->Mark) {
            case TMoveMark::None:
                ++clean;
                break;
            case TMoveMark::Inaccuracy:
                ++s.Inaccuracies;
                break;
            case TMoveMark::Mistake:
                ++s.Mistakes;
                break;
            case TMoveMark::Blunder:
                ++s.Blunders;
                break;
        }
    }
    // With no verdicts the default of 100 stays, which also avoids dividing by zero; 7 unmarked of
    // 9 gives 78.
    if (s.Moves > 0) s.Accuracy = std::int32_t(std::lround(100.0 * clean / s.Moves));
    return s;
}

std::optional<std::int32_t> TGameAnalysis::WhiteChance(std::size_t ply) const {
    if (ply >= positions_.size()) return std::nullopt;
    const std::optional<std::int32_t> chance = ChanceAt(ply);
    if (!chance) return std::nullopt;
    return positions_[ply].GetTurn() == CellWhite ? *chance : 1000 - *chance;
}

std::optional<TMove> TGameAnalysis::BestMove(std::size_t ply) const {
    if (ply >= judged_.size() || !judged_[ply]) return std::nullopt;
    return judged_[ply]->Best;
}

}  // namespace pinarki
