// The engine console's command interpreter: parses the arguments, runs one command and writes its
// answer. The executable is a thin shell around RunEngine; tests and fuzz targets call it
// directly with string streams.
//
// Output formats (one line per position; scripts read them, so they do not change):
//
//   moves  POS                                  the legal moves, head first, single spaces
//   winner POS                                  white | black | none
//   eval   POS [--no-noise] [--seed S]          contact <n> race <n>
//   perft  POS --depth D                        leaves <n>
//   search POS --depth D [--no-noise] [--seed S] [--exhaustive] [--threads N] [--hash MB]
//   search POS --time MS [--no-noise] [--seed S] [--threads N] [--hash MB]
//          bestmove <move> score <n> search <contact|race> depth <d> nodes <n> ms <n>
//   play --games N [--seed S] [--white normal|exhaustive] [--black normal|exhaustive]
//        [--max-moves M] [--time-scale F] [--threads N] [--white-threads N] [--black-threads N]
//        [--white-ms MS] [--black-ms MS] [--swap-colours] [--moves] [--hash MB]
//          game <i> layout <rect|tri> winner <white|black|none> moves <n> max-ms <n> max-depth <n>
//               longest-move <n> contact-depth <n> race-depth <n> [colours <given|swapped>]
//          ...
//          play: games <n> white <wins> black <wins> none <n> max-ms <n> max-depth <n>
//                [given-white <wins> given-black <wins>]
//        with --moves, before each game line one line per half-move of the game:
//          move <n> game <i> side <white|black> bestmove <move> score <n> search <contact|race>
//               depth <d> nodes <n> threads <n> end <why> us <n> over-us <n> gap-us <n>
//   bench [--quick] [--exhaustive] [--threads N] [--hash MB]    see bench.h
//   replay FILE                                 <position reached> moves <n>
//   analyse FILE [--time MS | --depth D] [--threads N] [--home-rule]
//          ply <n> side <white|black> played <move> best <move> chance <before> <after>
//              loss <x> mark <-|?!|?|??>                          (one line per half-move)
//          analysis side <white|black> moves <n> inaccuracies <n> mistakes <n> blunders <n>
//              accuracy <percent>                                 (white's, then black's)
//
// POS may be `-`: positions are then read from the input stream, one a line, and each line gets
// exactly one output line (its answer, or `error: ...`), flushed at once. With --seed each line
// starts the noise afresh, so its answer is the one the position would get on its own.
//
// --threads N (default: every core) is how many threads the normal search runs on; the exhaustive
// search always runs on one, so with --exhaustive, and for an exhaustive side of play, the value
// is checked and has no effect.
//
// --hash MB (search, play, bench; default 48) is the size of the search tables in megabytes, a
// third for the contact search's, the rest for the race search's, each rounded down to a power of
// two of buckets. They are made once, before the first search: in `-` mode every line, and in
// play both sides, search on the same tables. The size changes node counts and times, not the
// answer of a search to a given depth with the noise off. Tables too large for the machine's
// memory are refused with an `error: ...` line and status 2.
//
// play's colours may each have settings of their own: --white-threads / --black-threads (default
// --threads), and --white-ms / --black-ms, the milliseconds a move that take the place of
// 20000 / F for that side (a normal side's thinking time, an exhaustive side's depth rule budget).
// --swap-colours exchanges the two colours' settings in games 3, 4, 7, 8, ..., so that each plays
// both colours in both layouts; the game lines then say which, and the summary counts the wins of
// the settings given for each colour. A move line's `end` is why the thinking ended (auto-depth
// for an exhaustive side), `over-us` the time past the side's own, `gap-us` the longest time
// between two calls of the search's pump (read every 256 calls): how late a stop may be seen.
//
// `replay` reads a game record (record.h) from FILE, or from the input stream when FILE is `-`,
// and answers with the position its moves reach; a record it refuses, or a file it cannot read
// (line 0), gets the one line `error: <file>:<line>: <what>`, the input stream named <stdin>.
//
// `analyse` reads a record as `replay` does (and refuses it the same way) and has the strong player
// judge each half-move (gameanalysis.h): the chances are the mover's, in thousandths.
//
// Exit status: 0 success; 2 bad command line, bad single position or refused record (one
// `error: ...` line on the error stream, nothing on the output); 1 when some line in `-` mode was
// bad, or when the output could not be written.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace pinarki {

// Bounds on the work one call may do. The defaults keep every request that terminates at all
// within the stack: a search or perft recurses once per ply with a move list of a few kilobytes
// on the stack per level, and a boxed-in piece with a single move per level would otherwise
// reach any depth it is given. Fuzz targets lower them so that no input can run for long.
struct TEngineLimits {
    std::int32_t MaxDepth = 64;           // --depth of perft and search; the deepest --time goes
    std::int32_t MaxTimeMs = 86400000;    // --time of search (a day)
    std::int32_t MaxGames = 1000000;      // --games of play
    std::int32_t MaxHalfMoves = 1000000;  // --max-moves of play
    // --threads: far more than any machine's cores (a search never starts more threads than its
    // root has moves to share out).
    std::int32_t MaxThreads = 1024;
    // --hash of search, play and bench, in megabytes: 64 GB (the tables are mapped, and pages
    // are taken only as the search touches them).
    std::int32_t MaxHashMb = 65536;
    bool AllowPlay = true;     // play runs real-clock searches of growing depth
    bool AllowBench = true;    // bench runs for seconds
    bool AllowAnalyse = true;  // analyse searches every half-move of a record, a second each
    bool AllowFiles = true;    // replay may open the file it is given
};

// `args` holds the arguments without the program name. Never throws and never exits.
int RunEngine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err);
int RunEngine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, const TEngineLimits& limits);

// The usage text printed by `help`.
const char* EngineUsage();

}  // namespace pinarki
