#include "engine_cli.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

#include "autodepth.h"
#include "bench.h"
#include "engine.h"
#include "evaluate.h"
#include "houserules.h"
#include "movegen.h"
#include "notation.h"
#include "position.h"
#include "random.h"
#include "record.h"
#include "repetition.h"
#include "search.h"
#include "thinking.h"

namespace pinarki {

namespace {

const char kUsage[] =
    "usage: pinarki-engine <command> [arguments]\n"
    "\n"
    "A position is one argument (quote it):\n"
    "  <rank 8>/<rank 7>/.../<rank 1> <side> <layout>\n"
    "  ranks of 8 characters for files a..h: 'w' white, 'b' black, '.' empty;\n"
    "  side 'w' or 'b'; layout 'rect' or 'tri'. For example the rectangle start:\n"
    "  \"....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect\"\n"
    "In place of the position, '-' reads positions from standard input, one a line, and\n"
    "answers each line with one line. Options come after the position.\n"
    "\n"
    "Commands:\n"
    "  moves POS             the legal moves of the side to move, in list order\n"
    "  winner POS [--home-rule]\n"
    "                        white, black or none\n"
    "  eval POS [--no-noise] [--seed S]\n"
    "                        contact <n> race <n>: both evaluations for the side to move\n"
    "  perft POS --depth D   leaves <n>: the move sequences of length D\n"
    "  search POS --depth D [--no-noise] [--seed S] [--exhaustive] [--threads N]\n"
    "       [--home-rule]\n"
    "                        bestmove <move> score <n> search <contact|race> depth <d>\n"
    "                        nodes <n> ms <n>\n"
    "  search POS --time MS [--no-noise] [--seed S] [--threads N] [--home-rule]\n"
    "                        the same line: the normal search deepens depth after depth for\n"
    "                        MS milliseconds and answers with the deepest depth it finished\n"
    "                        (depth: that depth; nodes: all depths; ms: the whole time)\n"
    "  play --games N [--seed S] [--white normal|exhaustive] [--black normal|exhaustive]\n"
    "       [--max-moves M] [--time-scale F] [--threads N] [--home-rule]\n"
    "       [--draw-by-repetition]\n"
    "                        computer against computer, games alternating rect and tri; a\n"
    "                        normal side thinks for 20000 ms a move (as search --time), an\n"
    "                        exhaustive side keeps the automatic depth rule; a game\n"
    "                        unfinished after M half-moves (default 400) counts as none; F\n"
    "                        divides both 20000 ms budgets (default 1); max-depth is the\n"
    "                        deepest search played (after the race search's floor); each\n"
    "                        game line ends with longest-move <half-move of max-ms>\n"
    "                        contact-depth <n> race-depth <n> (the deepest of each kind)\n"
    "  bench [--quick] [--exhaustive] [--threads N]\n"
    "                        searches a fixed suite of positions without noise: one row per\n"
    "                        position (index, search, depth, nodes, ms), then\n"
    "                        bench: nodes <total> ms <total> nps <nodes per second>;\n"
    "                        --exhaustive benches the plain search (its node counts are\n"
    "                        fixed by the search itself)\n"
    "  replay FILE [--home-rule]\n"
    "                        reads a game record and replays its moves with the rules:\n"
    "                        <position reached> moves <half-moves replayed>; '-' reads the\n"
    "                        record from standard input\n"
    "  help                  this text\n"
    "\n"
    "--no-noise makes the random term of the evaluations 0 (it wins over --seed); --seed takes\n"
    "a decimal number; without either the noise is seeded from the clock. A repeated option\n"
    "takes its last value. Depths run from 1 to the limit of 64.\n"
    "\n"
    "--threads N: how many threads the normal search runs on (default: every core of the\n"
    "machine). With the noise off its answer does not depend on N, with the noise on the law of\n"
    "its answer does not; nodes then counts every thread's positions. The exhaustive search\n"
    "always runs on one thread: with --exhaustive (and for an exhaustive side of play) the\n"
    "option is checked and has no effect.\n"
    "\n"
    "House rules, off unless asked for: --home-rule also gives the game to a side whose target\n"
    "is full when the enemy pieces still in it are counted for it (one own piece in it at\n"
    "least); the searches play under it. --draw-by-repetition ends a game drawn at the third\n"
    "occurrence of a position with the same side to move: its line reads 'winner none' with\n"
    "'reason repetition' ('reason max-moves' for a game cut at M half-moves), and 'by home-rule'\n"
    "marks a win that the home rule alone gave. replay honours the record's 'rules' line.\n"
    "\n"
    "A game record is the text the window saves: 'pinarki 1', 'start POS', then the moves\n"
    "numbered as in the move history, '01: d2-d4 h7-h5' ('01: ... h7-h5' when black begins);\n"
    "blank lines and lines starting with '#' are skipped. A refused record prints\n"
    "'error: FILE:LINE: what is wrong' (line 0: the file could not be read).\n"
    "\n"
    "Exit status: 0 done; 2 bad input (one 'error:' line on standard error); 1 when some lines\n"
    "read in '-' mode were bad (each answered with an 'error:' line) or the output failed.\n";

enum class TCommand { Moves, Winner, Eval, Perft, Search, Play, Bench, Replay, Help };

struct TOptionInfo {
    std::string_view Name;
    bool TakesValue;
};

struct TCommandInfo {
    std::string_view Name;
    TCommand Command;
    bool TakesPosition;
    std::vector<TOptionInfo> Options;
    bool TakesFile = false;  // a file name or '-' (standard input) in place of the position
};

const std::vector<TCommandInfo>& Commands() {
    static const std::vector<TCommandInfo> commands = {
        {"moves", TCommand::Moves, true, {}},
        {"winner", TCommand::Winner, true, {{"--home-rule", false}}},
        {"eval", TCommand::Eval, true, {{"--no-noise", false}, {"--seed", true}}},
        {"perft", TCommand::Perft, true, {{"--depth", true}}},
        {"search",
         TCommand::Search,
         true,
         {{"--depth", true},
          {"--time", true},
          {"--no-noise", false},
          {"--seed", true},
          {"--exhaustive", false},
          {"--threads", true},
          {"--home-rule", false}}},
        {"play",
         TCommand::Play,
         false,
         {{"--games", true},
          {"--seed", true},
          {"--white", true},
          {"--black", true},
          {"--max-moves", true},
          {"--time-scale", true},
          {"--threads", true},
          {"--home-rule", false},
          {"--draw-by-repetition", false}}},
        {"bench",
         TCommand::Bench,
         false,
         {{"--quick", false}, {"--exhaustive", false}, {"--threads", true}}},
        {"replay", TCommand::Replay, false, {{"--home-rule", false}}, true},
        {"help", TCommand::Help, false, {}},
        {"--help", TCommand::Help, false, {}},
        {"-h", TCommand::Help, false, {}},
    };
    return commands;
}

// Everything one run was asked to do, after the command line has been checked.
struct TRequest {
    const TCommandInfo* Info = nullptr;
    std::string Position;  // the position argument, or "-"
    std::string File;      // the file argument of replay, or "-"
    bool Batch = false;

    std::optional<std::int32_t> Depth;
    std::optional<std::int32_t> TimeMs;  // search --time
    std::int32_t DepthLimit = 64;        // the deepest depth that --time may reach
    bool NoNoise = false;
    std::optional<std::uint64_t> Seed;
    bool Exhaustive = false;
    std::int32_t Threads = DefaultThreads();  // the normal search's threads

    std::optional<std::int32_t> Games;
    bool WhiteExhaustive = false;
    bool BlackExhaustive = false;
    std::int32_t MaxMoves = 400;
    double TimeScale = 1.0;

    bool Quick = false;

    THouseRules Rules;
};

// Tokens in error lines are quoted, escaped and cut short (see QuoteToken).
std::string Quote(std::string_view s) {
    return QuoteToken(s);
}

bool IsDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number within [low, high] written in decimal with an optional leading '-'. `what`
// names the value in the error.
std::optional<std::int32_t> ParseCount(std::string_view text, std::string_view what,
                                       std::int32_t low, std::int32_t high, std::string& error) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!IsDigits(negative ? text.substr(1) : text)) {
        error = std::string(what) + " " + Quote(text) + " is not a number";
        return std::nullopt;
    }
    std::int64_t value = 0;
    // Out of the 64-bit range is out of any range we take; its sign says on which side.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        value = negative ? INT64_MIN : INT64_MAX;
    if (value < low) {
        error = std::string(what) + " " + Quote(text) + " must be at least " + std::to_string(low);
        return std::nullopt;
    }
    if (value > high) {
        error = std::string(what) + " " + Quote(text) + " is too large (at most " +
                std::to_string(high) + ")";
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::uint64_t> ParseSeed(std::string_view text, std::string& error) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!IsDigits(text) || ec != std::errc() || end != text.data() + text.size()) {
        error = "seed " + Quote(text) + " is not a decimal number from 0 to 18446744073709551615";
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseTimeScale(std::string_view text, std::string& error) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || value <= 0) {
        error = "time scale " + Quote(text) + " is not a positive number";
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParsePlayer(std::string_view option, std::string_view text,
                                std::string& error) {
    if (text == "normal") return false;
    if (text == "exhaustive") return true;
    error = std::string(option) + " " + Quote(text) + " is neither 'normal' nor 'exhaustive'";
    return std::nullopt;
}

// Reads the command line into `request`. On failure returns false with `error` set.
bool ParseArguments(const std::vector<std::string>& args, const TEngineLimits& limits,
                    TRequest& request, std::string& error) {
    const std::string_view name = args[0];
    for (const TCommandInfo& info : Commands())
        if (info.Name == name) request.Info = &info;
    if (request.Info == nullptr) {
        error = "unknown command " + Quote(name) + " (try 'help')";
        return false;
    }
    const TCommandInfo& info = *request.Info;
    if (info.Command == TCommand::Play && !limits.AllowPlay) {
        error = "play is not available here";
        return false;
    }
    if (info.Command == TCommand::Bench && !limits.AllowBench) {
        error = "bench is not available here";
        return false;
    }

    std::size_t i = 1;
    if (info.TakesFile) {
        if (args.size() < 2) {
            error = std::string(info.Name) + ": missing file (a game record file or '-')";
            return false;
        }
        if (args[1].size() > 2 && args[1].compare(0, 2, "--") == 0) {
            error = std::string(info.Name) + ": expected a file name or '-', got " + Quote(args[1]);
            return false;
        }
        if (args[1].empty()) {
            error = std::string(info.Name) + ": empty file name";
            return false;
        }
        if (args[1] != "-" && !limits.AllowFiles) {
            error = "reading files is not available here";
            return false;
        }
        request.File = args[1];
        i = 2;
    }
    if (info.TakesPosition) {
        if (args.size() < 2) {
            error = std::string(info.Name) + ": missing position (a position string or '-')";
            return false;
        }
        const std::string& position = args[1];
        if (position.size() > 2 && position.compare(0, 2, "--") == 0) {
            error = std::string(info.Name) + ": expected the position before the options, got " +
                    Quote(position);
            return false;
        }
        request.Position = position;
        request.Batch = position == "-";
        i = 2;
    }

    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const auto option = std::find_if(info.Options.begin(), info.Options.end(),
                                         [&](const TOptionInfo& o) { return o.Name == arg; });
        if (option == info.Options.end()) {
            if (arg.size() > 1 && arg.front() == '-')
                error = "unknown option " + Quote(arg) + " for " + std::string(info.Name);
            else
                error = "unexpected argument " + Quote(arg) + " for " + std::string(info.Name);
            return false;
        }
        std::string_view value;
        if (option->TakesValue) {
            // A following option is not taken for a value: "--depth --no-noise" lacks the depth.
            if (i + 1 >= args.size() || args[i + 1].compare(0, 2, "--") == 0) {
                error = "option " + Quote(arg) + " needs a value";
                return false;
            }
            value = args[++i];
        }

        // Every occurrence is checked; the last one is the one that counts.
        if (arg == "--depth") {
            request.Depth = ParseCount(value, "depth", 1, limits.MaxDepth, error);
            if (!request.Depth) return false;
        } else if (arg == "--time") {
            request.TimeMs = ParseCount(value, "time", 1, limits.MaxTimeMs, error);
            if (!request.TimeMs) return false;
        } else if (arg == "--no-noise") {
            request.NoNoise = true;
        } else if (arg == "--seed") {
            request.Seed = ParseSeed(value, error);
            if (!request.Seed) return false;
        } else if (arg == "--exhaustive") {
            request.Exhaustive = true;
        } else if (arg == "--games") {
            request.Games = ParseCount(value, "games", 1, limits.MaxGames, error);
            if (!request.Games) return false;
        } else if (arg == "--white" || arg == "--black") {
            const auto exhaustive = ParsePlayer(arg, value, error);
            if (!exhaustive) return false;
            (arg == "--white" ? request.WhiteExhaustive : request.BlackExhaustive) = *exhaustive;
        } else if (arg == "--max-moves") {
            const auto moves = ParseCount(value, "max-moves", 1, limits.MaxHalfMoves, error);
            if (!moves) return false;
            request.MaxMoves = *moves;
        } else if (arg == "--time-scale") {
            const auto scale = ParseTimeScale(value, error);
            if (!scale) return false;
            request.TimeScale = *scale;
        } else if (arg == "--threads") {
            const auto threads = ParseCount(value, "threads", 1, limits.MaxThreads, error);
            if (!threads) return false;
            request.Threads = *threads;
        } else if (arg == "--quick") {
            request.Quick = true;
        } else if (arg == "--home-rule" || arg == "--draw-by-repetition") {
            AddHouseRule(arg.substr(2), request.Rules);
        }
    }

    if (info.Command == TCommand::Perft && !request.Depth) {
        error = std::string(info.Name) + " needs --depth D";
        return false;
    }
    if (info.Command == TCommand::Search) {
        if (request.Depth.has_value() == request.TimeMs.has_value()) {
            error = "search needs exactly one of --depth D and --time MS";
            return false;
        }
        if (request.TimeMs && request.Exhaustive) {
            error = "--time thinks with the normal search only; --exhaustive needs --depth D";
            return false;
        }
    }
    if (info.Command == TCommand::Play && !request.Games) {
        error = "play needs --games N";
        return false;
    }
    request.MaxMoves = std::min(request.MaxMoves, limits.MaxHalfMoves);
    request.DepthLimit = limits.MaxDepth;
    return true;
}

TRandom MakeNoise(const TRequest& request) {
    if (request.NoNoise) return TRandom::Off();
    if (request.Seed) return TRandom(*request.Seed);
    return TRandom::FromClock();
}

std::int64_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

const char* SideName(std::uint8_t side) {
    return side == CellWhite ? "white" : side == CellBlack ? "black" : "none";
}

// The answer of a position command for one position, under the rules asked for.
std::string Answer(const TRequest& request, TPosition pos) {
    pos.SetHomeRule(request.Rules.HomeRule);
    switch (request.Info->Command) {
        case TCommand::Moves: {
            std::string line;
            for (const TMove m : pos.GenerateMoves()) {
                if (!line.empty()) line += ' ';
                line += FormatMove(m);
            }
            return line;
        }
        case TCommand::Winner:
            return SideName(pos.Winner());
        case TCommand::Eval: {
            // One source for both, the contact evaluation drawing first.
            TRandom noise = MakeNoise(request);
            const std::int32_t contact = ContactEvaluate(pos, noise);
            const std::int32_t race = RaceEvaluate(pos, noise);
            return "contact " + std::to_string(contact) + " race " + std::to_string(race);
        }
        case TCommand::Perft:
            return "leaves " + std::to_string(Perft(pos, *request.Depth));
        case TCommand::Search: {
            TRandom noise = MakeNoise(request);
            const auto start = std::chrono::steady_clock::now();
            TSearchResult result;
            if (request.TimeMs) {
                TThinkingOptions options;
                options.Noise = &noise;
                options.Budget = std::chrono::milliseconds(*request.TimeMs);
                options.MaxDepth = request.DepthLimit;
                options.Threads = request.Threads;
                result = Think(pos, options).Best;
            } else {
                TSearchOptions options;
                options.Noise = &noise;
                options.Exhaustive = request.Exhaustive;
                options.Threads = request.Threads;  // the exhaustive mode runs on one
                result = Search(pos, *request.Depth, options);
            }
            const std::int64_t ms = MillisecondsSince(start);
            return "bestmove " + FormatMove(result.Move) + " score " +
                   std::to_string(result.Score) + " search " +
                   (result.Kind == TSearchKind::Race ? "race" : "contact") + " depth " +
                   std::to_string(result.Depth) + " nodes " + std::to_string(result.Nodes) +
                   " ms " + std::to_string(ms);
        }
        default:
            return {};
    }
}

void WriteLine(std::ostream& out, const std::string& line) {
    out << line << '\n';
    out.flush();
}

int RunPositionCommand(const TRequest& request, std::istream& in, std::ostream& out,
                       std::ostream& err) {
    if (!request.Batch) {
        const TParsedPosition parsed = ParsePosition(request.Position);
        if (!parsed.Position) {
            err << "error: " << parsed.Error << '\n';
            return 2;
        }
        WriteLine(out, Answer(request, *parsed.Position));
        return 0;
    }

    bool anyBad = false;
    std::string line;
    while (std::getline(in, line)) {
        const bool blank = std::all_of(line.begin(), line.end(), [](char c) {
            return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
        });
        if (blank) {
            anyBad = true;
            WriteLine(out, "error: empty line");
        } else if (const TParsedPosition parsed = ParsePosition(line); !parsed.Position) {
            anyBad = true;
            WriteLine(out, "error: " + parsed.Error);
        } else {
            WriteLine(out, Answer(request, *parsed.Position));
        }
        // Nobody reads the answers any more: searching the remaining lines would be wasted.
        if (!out) break;
    }
    return anyBad ? 1 : 0;
}

// A file name as the error line shows it: control bytes escaped as \xNN, so that the line stays
// one line.
std::string ShownFileName(const std::string& file) {
    if (file == "-") return "<stdin>";
    std::string shown;
    for (const char c : file) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            shown += "\\x";
            shown += hex[u >> 4];
            shown += hex[u & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

// Reads at most MaxRecordBytes + 1 bytes of a record: one more than a record may hold, so that
// the reader sees that it is too large, and an endless source (a device, a pipe) cannot hold
// the console up. On failure returns false with `error` set.
bool ReadRecordText(const std::string& file, std::istream& in, std::string& text,
                    std::string& error) {
    text.resize(MaxRecordBytes + 1);
    if (file == "-") {
        in.read(text.data(), std::streamsize(text.size()));
        text.resize(std::size_t(in.gcount()));
        if (in.bad()) {
            error = "cannot read standard input";
            return false;
        }
        return true;
    }
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return false;
    }
    const std::size_t got = std::fread(text.data(), 1, text.size(), f);
    const bool failed = std::ferror(f) != 0;
    const int readErrno = errno;
    std::fclose(f);
    if (failed) {
        error = std::string("cannot read the file: ") + std::strerror(readErrno);
        return false;
    }
    text.resize(got);
    return true;
}

int RunReplay(const TRequest& request, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::string shown = ShownFileName(request.File);
    std::string text, readError;
    if (!ReadRecordText(request.File, in, text, readError)) {
        err << "error: " << shown << ":0: " << readError << '\n';
        return 2;
    }
    TGameRecord game;
    TRecordError error;
    if (!ParseRecord(text, game, error, request.Rules)) {
        err << "error: " << shown << ':' << error.Line << ": " << error.What << '\n';
        return 2;
    }
    WriteLine(out,
              FormatPosition(ReplayRecord(game)) + " moves " + std::to_string(game.Moves.size()));
    return 0;
}

// One side of a match: its own automatic depth, adapted after each of its moves as the window
// adapts it after each computer move.
struct TPlayer {
    bool Exhaustive = false;
    std::int32_t AutoDepth = InitialAutoDepth;
    std::int32_t RootMoveCount = InitialRootMoveCount;
};

struct TGameFigures {
    std::uint8_t Winner = NoWinner;
    const char* Reason = "max-moves";  // why a game without a winner ended
    bool ByHomeRule = false;           // the win is one under the home rule only
    std::int32_t Moves = 0;
    std::int64_t MaxMs = 0;
    std::int32_t MaxDepth = 0;
    std::int32_t LongestMove = 0;    // the half-move (from 1) that took MaxMs
    std::int32_t KindDepth[2] = {};  // the deepest search played of each kind (contact, race)
};

TGameFigures PlayGame(const TLayout& layout, const TRequest& request, std::int64_t budgetMs,
                      TRandom& noise) {
    TPosition pos;
    pos.LoadStartLayout(layout);
    pos.ResetToStart();
    pos.SetTurn(CellWhite);
    pos.SetHomeRule(request.Rules.HomeRule);
    TRepetitions repetitions;
    repetitions.Add(pos);

    TPlayer players[2];  // indexed by the side: CellBlack 0, CellWhite 1
    players[CellWhite].Exhaustive = request.WhiteExhaustive;
    players[CellBlack].Exhaustive = request.BlackExhaustive;

    TGameFigures game;
    while (game.Moves < request.MaxMoves) {
        TPlayer& player = players[pos.GetTurn() == CellBlack ? CellBlack : CellWhite];
        const auto start = std::chrono::steady_clock::now();
        TSearchResult result;
        if (player.Exhaustive) {
            TSearchOptions options;
            options.Noise = &noise;
            options.Exhaustive = true;
            // The root's report gives the root move count, which the depth rule weighs the time
            // with.
            options.Progress = [&player](std::int32_t, std::int32_t total) {
                player.RootMoveCount = total;
            };
            result = Search(pos, player.AutoDepth, options);
        } else {
            // The normal side thinks for the window's thinking time, divided as the rule's.
            TThinkingOptions options;
            options.Noise = &noise;
            options.Budget = std::chrono::milliseconds(budgetMs);
            options.Threads = request.Threads;
            result = Think(pos, options).Best;
        }
        const std::int64_t ms = MillisecondsSince(start);
        if (ms > game.MaxMs || game.LongestMove == 0) {
            game.MaxMs = std::max(game.MaxMs, ms);
            game.LongestMove = game.Moves + 1;
        }
        game.MaxDepth = std::max(game.MaxDepth, result.Depth);
        std::int32_t& kindDepth = game.KindDepth[result.Kind == TSearchKind::Race ? 1 : 0];
        kindDepth = std::max(kindDepth, result.Depth);
        if (result.Move.IsNull()) {  // no move chosen: the game stays unfinished
            game.Reason = "no-move";
            break;
        }

        if (player.Exhaustive)
            player.AutoDepth = AdaptAutoDepth(player.AutoDepth, ms, player.RootMoveCount, budgetMs);
        pos.MakeMove(result.Move);
        pos.SetTurn(TurnToggle);
        ++game.Moves;
        if (pos.Winner() != NoWinner) {
            game.Winner = pos.Winner();
            TPosition defined = pos;
            defined.SetHomeRule(false);
            game.ByHomeRule = defined.Winner() != game.Winner;
            break;
        }
        if (repetitions.Add(pos) >= RepetitionsForDraw && request.Rules.DrawByRepetition) {
            game.Reason = "repetition";
            break;
        }
    }
    return game;
}

// What a game line adds under a house rule (nothing without one): why a game without a winner
// ended, and whether the home rule alone decided a won one.
std::string HouseRuleFields(const TRequest& request, const TGameFigures& game) {
    if (!request.Rules.Any()) return {};
    if (game.Winner == NoWinner) return std::string(" reason ") + game.Reason;
    return game.ByHomeRule ? " by home-rule" : "";
}

int RunPlay(const TRequest& request, std::ostream& out) {
    // The depth rule's budget and the thinking time (the same 20000 ms), divided by the time
    // scale; kept far from the 64-bit products the rule forms with it.
    const double budget = double(AutoDepthBudgetMs) / request.TimeScale;
    const std::int64_t budgetMs = budget >= 1e15 ? std::int64_t(1e15) : std::llround(budget);

    TRandom noise = request.Seed ? TRandom(*request.Seed) : TRandom::FromClock();
    std::int32_t wins[3] = {0, 0, 0};  // black, white, none
    std::int64_t maxMs = 0;
    std::int32_t maxDepth = 0;
    for (std::int32_t i = 1; i <= *request.Games; ++i) {
        const bool rect = i % 2 == 1;
        const TGameFigures game =
            PlayGame(rect ? RectangleLayout : TriangleLayout, request, budgetMs, noise);
        ++wins[game.Winner];
        maxMs = std::max(maxMs, game.MaxMs);
        maxDepth = std::max(maxDepth, game.MaxDepth);
        WriteLine(out, "game " + std::to_string(i) + " layout " + (rect ? "rect" : "tri") +
                           " winner " + SideName(game.Winner) + " moves " +
                           std::to_string(game.Moves) + " max-ms " + std::to_string(game.MaxMs) +
                           " max-depth " + std::to_string(game.MaxDepth) + " longest-move " +
                           std::to_string(game.LongestMove) + " contact-depth " +
                           std::to_string(game.KindDepth[0]) + " race-depth " +
                           std::to_string(game.KindDepth[1]) + HouseRuleFields(request, game));
        if (!out) return 1;
    }
    WriteLine(out, "play: games " + std::to_string(*request.Games) + " white " +
                       std::to_string(wins[CellWhite]) + " black " +
                       std::to_string(wins[CellBlack]) + " none " + std::to_string(wins[NoWinner]) +
                       " max-ms " + std::to_string(maxMs) + " max-depth " +
                       std::to_string(maxDepth));
    return 0;
}

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, const TEngineLimits& limits) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    TRequest request;
    std::string error;
    if (!ParseArguments(args, limits, request, error)) {
        err << "error: " << error << '\n';
        return 2;
    }
    int status = 0;
    switch (request.Info->Command) {
        case TCommand::Help:
            out << kUsage;
            out.flush();
            break;
        case TCommand::Play:
            status = RunPlay(request, out);
            break;
        case TCommand::Bench:
            RunBench(request.Quick ? TBenchSuite::Quick : TBenchSuite::Full, out,
                     request.Exhaustive, request.Threads);
            break;
        case TCommand::Replay:
            status = RunReplay(request, in, out, err);
            break;
        default:
            status = RunPositionCommand(request, in, out, err);
            break;
    }
    if (!out) {
        err << "error: cannot write the output\n";
        return status == 2 ? 2 : 1;
    }
    return status;
}

}  // namespace

const char* EngineUsage() {
    return kUsage;
}

int RunEngine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
    return RunEngine(args, in, out, err, TEngineLimits{});
}

int RunEngine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, const TEngineLimits& limits) {
    // Nothing below throws on its own; running out of memory (a line of gigabytes in '-' mode)
    // is still answered with an error line rather than an abort.
    try {
        return Run(args, in, out, err, limits);
    } catch (const std::exception& e) {
        err << "error: " << e.what() << '\n';
        return 1;
    } catch (...) {
        err << "error: unexpected failure\n";
        return 1;
    }
}

}  // namespace pinarki
