#include "corpus.h"

#include <algorithm>
#include <random>

#include "helpers.h"

namespace pinarki::test {

namespace {

using TRng = std::mt19937_64;

int Below(TRng& rng, int n) {
    return int(rng() % std::uint64_t(n));
}

// How far a move carries the mover towards its target corner, plainly counted.
int Progress(TMove m, std::uint8_t side) {
    const int gain = (m.To.File + m.To.Rank) - (m.From.File + m.From.Rank);
    return side == CellWhite ? gain : -gain;
}

// A game from a starting layout. Purely random play keeps the armies in contact for a long
// time; the greedier players (those that mostly take the move that carries a piece furthest)
// get through the crossing to the race and to its end, so the games cover every phase.
void PlayGame(std::vector<TCorpusEntry>& out, int game) {
    TRng rng(0x5eed0000u + std::uint64_t(game));
    static constexpr double Greed[] = {0.0, 0.5, 0.8, 0.9, 0.97};
    const double greed = Greed[(game / 4) % 5];
    TPosition pos;
    pos.LoadStartLayout(game % 2 ? TriangleLayout : RectangleLayout);
    pos.ResetToStart();
    pos.SetTurn((game / 2) % 2 ? CellWhite : CellBlack);
    std::uniform_real_distribution<double> coin(0.0, 1.0);

    for (int ply = 0; ply < 260; ++ply) {
        out.push_back({pos, TSource::Played});
        if (pos.Winner() != NoWinner) return;
        const TMoveList list = pos.GenerateMoves();
        if (list.empty()) return;
        TMove chosen = list[Below(rng, list.size())];
        if (coin(rng) < greed) {
            int best = -100, ties = 0;
            for (const TMove m : list) {
                const int p = Progress(m, pos.GetTurn());
                if (p > best) {
                    best = p;
                    ties = 0;
                }
                if (p == best && Below(rng, ++ties) == 0) chosen = m;
            }
        }
        pos.MakeMove(chosen);
        pos.SetTurn(TurnToggle);
    }
}

TPosition EmptyBoard(TRng& rng) {
    TPosition pos;
    pos.LoadStartLayout(Below(rng, 2) ? TriangleLayout : RectangleLayout);
    for (int sq = 0; sq < 64; ++sq) pos.SetCell(FileOf(sq), RankOf(sq), CellEmpty);
    pos.SetTurn(std::uint8_t(Below(rng, 2)));
    return pos;
}

void PlaceRandomly(TRng& rng, TPosition& pos, TCell cell, int count) {
    for (int placed = 0, tries = 0; placed < count && tries < 1000; ++tries) {
        const int sq = Below(rng, 64);
        if (pos.GetCell(FileOf(sq), RankOf(sq)) != CellEmpty) continue;
        pos.SetCell(FileOf(sq), RankOf(sq), cell);
        ++placed;
    }
}

// Every square filled with the given chance, by a piece of either colour.
TPosition RandomBoard(TRng& rng, double density) {
    TPosition pos = EmptyBoard(rng);
    std::uniform_real_distribution<double> coin(0.0, 1.0);
    for (int sq = 0; sq < 64; ++sq)
        if (coin(rng) < density) pos.SetCell(FileOf(sq), RankOf(sq), TCell(Below(rng, 2)));
    return pos;
}

// The end of a race: the side's target filled but for 0 to 4 squares, a few own pieces near
// it, the opponent's pieces anywhere, now and then one of them on an open target square.
TPosition RaceEnding(TRng& rng) {
    TPosition pos = EmptyBoard(rng);
    const std::uint8_t side = std::uint8_t(Below(rng, 2));
    const TCell opponent = side == CellWhite ? CellBlack : CellWhite;
    std::vector<int> target;
    for (int sq = 0; sq < 64; ++sq)
        if (pos.GetStartCell(FileOf(sq), RankOf(sq)) == opponent) target.push_back(sq);
    std::shuffle(target.begin(), target.end(), rng);
    const int open = Below(rng, 5);
    for (std::size_t i = open; i < target.size(); ++i)
        pos.SetCell(FileOf(target[i]), RankOf(target[i]), side);
    if (open > 0 && Below(rng, 3) == 0) pos.SetCell(FileOf(target[0]), RankOf(target[0]), opponent);

    // Own pieces on squares from which the target is a few plain steps away: half the time
    // anywhere near the corner, half the time next to the open squares, so that some races can
    // be won within a few moves.
    if (Below(rng, 2)) {
        for (int i = 0; i < open; ++i) {
            for (int tries = 0; tries < 50; ++tries) {
                const int f = FileOf(target[i]) + Below(rng, 5) - 2,
                          r = RankOf(target[i]) + Below(rng, 5) - 2;
                if (f < 0 || f > 7 || r < 1 || r > 8 || pos.GetCell(f, r) != CellEmpty) continue;
                if (pos.GetStartCell(f, r) == opponent) continue;
                pos.SetCell(f, r, side);
                break;
            }
        }
    } else {
        for (int placed = 0, tries = 0, want = open + Below(rng, 2) - Below(rng, 2);
             placed < want && tries < 1000; ++tries) {
            const int sq = Below(rng, 64), f = FileOf(sq), r = RankOf(sq);
            const int distance = side == CellWhite ? 16 - f - r : f + r;
            if (distance > 7 || pos.GetCell(f, r) != CellEmpty) continue;
            pos.SetCell(f, r, side);
            ++placed;
        }
    }
    PlaceRandomly(rng, pos, opponent, Below(rng, 11));
    pos.SetTurn(Below(rng, 5) ? side : opponent);
    return pos;
}

std::vector<TCorpusEntry> Build() {
    std::vector<TCorpusEntry> out;
    const int games = ScaledCount(100);
    for (int g = 0; g < games; ++g) PlayGame(out, g);

    TRng rng(20240611);
    for (int i = 0; i < ScaledCount(600); ++i) {
        TPosition pos = EmptyBoard(rng);
        PlaceRandomly(rng, pos, CellWhite, 1 + Below(rng, 6));
        PlaceRandomly(rng, pos, CellBlack, 1 + Below(rng, 6));
        out.push_back({pos, TSource::Sparse});
    }
    for (int i = 0; i < ScaledCount(600); ++i)
        out.push_back({RandomBoard(rng, 0.85 + 0.14 * (i % 8) / 7.0), TSource::Crowded});
    for (int i = 0; i < ScaledCount(400); ++i)
        out.push_back({RandomBoard(rng, 0.4 + 0.05 * (i % 5)), TSource::HalfFull});
    for (int i = 0; i < ScaledCount(1200); ++i)
        out.push_back({RaceEnding(rng), TSource::RaceEnding});
    return out;
}

}  // namespace

const std::vector<TCorpusEntry>& Corpus() {
    static const std::vector<TCorpusEntry> corpus = Build();
    return corpus;
}

}  // namespace pinarki::test
