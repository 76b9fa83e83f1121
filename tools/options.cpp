/*
 * Turns the words of a command line into a filled request, or into the text of one error line. The
 * command's name picks a row that says which operand follows, and each later word is looked up in
 * one table of options, whose row gives the commands that take it, how its value is read and the
 * function that stores it. Checks that involve a single value run as it is read; those that
 * compare several options run after the last word, so the order of the options does not matter to
 * them. Reading stops at the first failure, and the request may then be partly filled, so it
 * counts only when the result is true.
 */
#include "options.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "autodepth.h"
#include "engine.h"
#include "levels.h"
#include "notation.h"
#include "types.h"

namespace pinarki {

// Threads is the one plain number in the request without an initialiser of its own, so it is set
// here from the engine's default; --threads overwrites it later.
TRequest::TRequest() : Threads(DefaultThreads()) {}

namespace {

// The request keeps a pointer to its row here, which stays valid because the table lives as long
// as the program. Several names may share one command, as the three spellings of help do; the
// names themselves must differ.
const TCommandInfo kCommands[] = {
    {"moves", TCommand::Moves, TOperand::Position},
    {"winner", TCommand::Winner, TOperand::Position},
    {"eval", TCommand::Eval, TOperand::Position},
    {"perft", TCommand::Perft, TOperand::Position},
    {"search", TCommand::Search, TOperand::Position},
    {"play", TCommand::Play, TOperand::None},
    {"bench", TCommand::Bench, TOperand::None},
    {"replay", TCommand::Replay, TOperand::File},
    {"analyse", TCommand::Analyse, TOperand::File},
    {"help", TCommand::Help, TOperand::None},
    {"--help", TCommand::Help, TOperand::None},
    {"-h", TCommand::Help, TOperand::None},
};

// The commands that take an option, one bit per command.
using TCommandSet = std::uint16_t;

// The bit is the command's place in the enumeration: Moves is 0 and gives 1, Play is 5 and gives
// 32. The set has 16 bits, so a command placed after the sixteenth would lose its bit in the cast
// and no option could be given to it.
constexpr TCommandSet Set(TCommand command) {
    return TCommandSet(1u << unsigned(command));
}

// Joins the bits one command at a time; the single-command overload above ends the recursion.
// Set(Eval, Search) is 4 | 16 = 20.
template <class... T>
constexpr TCommandSet Set(TCommand first, T... rest) {
    return Set(first) | Set(rest...);
}

// How an option's value is read. Flags take none.
// An Elo pair takes two values (--sprt ELO0 ELO1); a program's path is taken as it stands.
enum class TKind : std::uint8_t {
    Flag,
    Count,
    // Kept apart from Count because a seed is a 64-bit unsigned number while counts are 32-bit
    // signed.
    Seed,
    TimeScale,
    Player,
    // Fills the same field as Count, but its greatest value is the size of the table of levels, so
    // its rows give neither What nor High.
    Level,
    EloPair,
    Program,
    File
};

// An option's value once read; the field its kind fills is the one that counts.
struct TValue {
    std::int32_t Count = 0;
    std::uint64_t Seed = 0;
    double Scale = 0;
    TPlayer Player = TPlayer::Normal;
    std::array<double, 2> Elo{};
    // Only a view, into the arguments or into a string that lives for one turn of the parsing
    // loop. A store function must copy it, as assigning it to the request's strings does.
    std::string_view Text;
};

using TStore = void (*)(TRequest& request, const TValue& value);

// The table's rows are filled by position, so the order of these fields matters, and the ones with
// defaults must stay last.
struct TOption {
    std::string_view Name;
    TCommandSet Commands;
    TKind Kind;
    TStore Store = nullptr;
    // Counts: the value's name in error lines, its least value and the limit its greatest is.
    std::string_view What = {};
    std::int32_t Low = 1;
    // A pointer to a member, because the limits are known only when the command line is read. A
    // row of kind Count must set it: ParseValue follows it without testing for null.
    std::int32_t TEngineLimits::*High = nullptr;
};

// A side plays as the named level `number` (1 the lowest): its player, and its fixed depth or its
// thinking time.
void SetLevel(TSideRequest& side, std::int32_t number) {
    // The number must be from 1 to the number of levels, which ParseValue has checked; level 1 is
    // element 0.
    const TLevel& level = Levels[std::size_t(number - 1)];
    side.Player = level.Strong ? TPlayer::Strong : TPlayer::Normal;
    // Both are cleared first so that nothing from an earlier --white-ms, --white-depth or level
    // stays beside the new setting. The side's own threads and outside program are left as they
    // are. An option that comes after the level still changes its field, so the order of these
    // options on the line matters.
    side.Depth.reset();
    side.ThinkMs.reset();
    // A depth above zero marks a level of fixed depth; otherwise the level is given in seconds,
    // and 5 seconds become 5000 ms.
    if (level.Depth > 0)
        side.Depth = level.Depth;
    else
        side.ThinkMs = level.Seconds * 1000;
}

// Bits 16, 32 and 64, so 112. The table joins further commands to these sets with |.
constexpr TCommandSet kSearching = Set(TCommand::Search, TCommand::Play, TCommand::Bench);
constexpr TCommandSet kNoisy = Set(TCommand::Eval, TCommand::Search);

// Every option of every command. A repeated option is read every time; its last value counts.
const TOption kOptions[] = {
    {"--depth", Set(TCommand::Perft, TCommand::Search, TCommand::Analyse), TKind::Count,
     [](TRequest& r, const TValue& v) { r.Depth = v.Count; }, "depth", 1, &TEngineLimits::MaxDepth},
    {"--time", Set(TCommand::Search, TCommand::Analyse), TKind::Count,
     [](TRequest& r, const TValue& v) { r.TimeMs = v.Count; }, "time", 1,
     &TEngineLimits::MaxTimeMs},
    {"--no-noise", kNoisy, TKind::Flag, [](TRequest& r, const TValue&) { r.NoNoise = true; }},
    {"--seed", kNoisy | Set(TCommand::Play), TKind::Seed,
     [](TRequest& r, const TValue& v) { r.Seed = v.Seed; }},
    {"--exhaustive", Set(TCommand::Search, TCommand::Bench), TKind::Flag,
     [](TRequest& r, const TValue&) { r.Exhaustive = true; }},
    {"--strong", Set(TCommand::Eval, TCommand::Search, TCommand::Bench), TKind::Flag,
     [](TRequest& r, const TValue&) { r.Strong = true; }},
    {"--threads", kSearching | Set(TCommand::Analyse), TKind::Count,
     [](TRequest& r, const TValue& v) { r.Threads = v.Count; }, "threads", 1,
     &TEngineLimits::MaxThreads},
    {"--hash", kSearching, TKind::Count, [](TRequest& r, const TValue& v) { r.HashMb = v.Count; },
     "hash", 1, &TEngineLimits::MaxHashMb},
    {"--home-rule",
     Set(TCommand::Winner, TCommand::Search, TCommand::Play, TCommand::Replay, TCommand::Analyse),
     TKind::Flag, [](TRequest& r, const TValue&) { AddHouseRule(HomeRuleName, r.Rules); }},
    {"--ply", Set(TCommand::Winner, TCommand::Search, TCommand::Eval), TKind::Count,
     [](TRequest& r, const TValue& v) { r.Ply = v.Count; }, "ply", 0, &TEngineLimits::MaxHalfMoves},
    {"--draw-by-repetition", Set(TCommand::Play), TKind::Flag,
     [](TRequest& r, const TValue&) { AddHouseRule(DrawByRepetitionName, r.Rules); }},
    {"--games", Set(TCommand::Play), TKind::Count,
     [](TRequest& r, const TValue& v) { r.Games = v.Count; }, "games", 1, &TEngineLimits::MaxGames},
    {"--white", Set(TCommand::Play), TKind::Player,
     [](TRequest& r, const TValue& v) { r.Sides[CellWhite].Player = v.Player; }},
    {"--black", Set(TCommand::Play), TKind::Player,
     [](TRequest& r, const TValue& v) { r.Sides[CellBlack].Player = v.Player; }},
    {"--max-moves", Set(TCommand::Play), TKind::Count,
     [](TRequest& r, const TValue& v) { r.MaxMoves = v.Count; }, "max-moves", 1,
     &TEngineLimits::MaxHalfMoves},
    {"--time-scale", Set(TCommand::Play), TKind::TimeScale,
     [](TRequest& r, const TValue& v) { r.TimeScale = v.Scale; }},
    {"--white-threads", Set(TCommand::Play), TKind::Count,
     [](TRequest& r, const TValue& v) { r.Sides[CellWhite].Threads = v.Count; }, "white-threads", 1,
     &TEngineLimits::MaxThreads},
    {"--black-threads", Set(TCommand::Play), TKind::Count,
     [](TRequest& r, const TValue& v) { r.Sides[CellBlack].Threads = v.Count; }, "black-threads", 1,
     &TEngineLimits::MaxThreads},
    {"--white-ms", Set(TCommand::Play), TKind::Count,
     [](TRequest& r, const TValue& v) { r.Sides[CellWhite].ThinkMs = v.Count; }, "white-ms", 1,
     &TEngineLimits::MaxTimeMs},
    {"--black-ms", Set(TCommand::Play), TKind::Count,
     [](TRequest& r, const TValue& v) { r.Sides[CellBlack].ThinkMs = v.Count; }, "black-ms", 1,
     &TEngineLimits::MaxTimeMs},
    {"--white-depth", Set(TCommand::Play), TKind::Count,
     [](TRequest& r, const TValue& v) { r.Sides[CellWhite].Depth = v.Count; }, "white-depth", 1,
     &TEngineLimits::MaxDepth},
    {"--black-depth", Set(TCommand::Play), TKind::Count,
     [](TRequest& r, const TValue& v) { r.Sides[CellBlack].Depth = v.Count; }, "black-depth", 1,
     &TEngineLimits::MaxDepth},
    {"--white-level", Set(TCommand::Play), TKind::Level,
     [](TRequest& r, const TValue& v) { SetLevel(r.Sides[CellWhite], v.Count); }},
    {"--black-level", Set(TCommand::Play), TKind::Level,
     [](TRequest& r, const TValue& v) { SetLevel(r.Sides[CellBlack], v.Count); }},
    {"--levels", Set(TCommand::Play), TKind::Flag,
     [](TRequest& r, const TValue&) { r.ListLevels = true; }},
    {"--swap-colours", Set(TCommand::Play), TKind::Flag,
     [](TRequest& r, const TValue&) { r.SwapColours = true; }},
    {"--moves", Set(TCommand::Play), TKind::Flag,
     [](TRequest& r, const TValue&) { r.MoveLines = true; }},
    {"--earlier", Set(TCommand::Search), TKind::File,
     [](TRequest& r, const TValue& v) { r.EarlierFile = v.Text; }},
    {"--sprt", Set(TCommand::Play), TKind::EloPair,
     [](TRequest& r, const TValue& v) {
         r.Sprt = v.Elo;
         r.SwapColours = true;  // the test's pairs are a layout's two games, colours swapped
     }},
    {"--white-engine", Set(TCommand::Play), TKind::Program,
     [](TRequest& r, const TValue& v) { r.Sides[CellWhite].Engine = v.Text; }},
    {"--black-engine", Set(TCommand::Play), TKind::Program,
     [](TRequest& r, const TValue& v) { r.Sides[CellBlack].Engine = v.Text; }},
    {"--quick", Set(TCommand::Bench), TKind::Flag,
     [](TRequest& r, const TValue&) { r.Quick = true; }},
};

// Tokens in error lines are quoted, escaped and cut short (see QuoteToken).
std::string Quote(std::string_view s) {
    return QuoteToken(s);
}

std::optional<TPlayer> ParsePlayer(std::string_view option, std::string_view text,
                                   std::string& error) {
    // The words must match exactly, capitals included: 'Strong' is refused.
    if (text == "normal") return TPlayer::Normal;
    if (text == "exhaustive") return TPlayer::Exhaustive;
    if (text == "strong") return TPlayer::Strong;
    error = std::string(option) + " " + Quote(text) + " is not 'normal', 'exhaustive' or 'strong'";
    return std::nullopt;
}

// Reads the value of `option` from `text` into `value`. On failure returns false with `error`
// set.
bool ParseValue(const TOption& option, std::string_view text, const TEngineLimits& limits,
                TValue& value, std::string& error) {
    switch (option.Kind) {
        case TKind::Flag:
            // A flag has no text; its store function sets the request without looking at the
            // value.
            return true;
        case TKind::Count: {
            const auto count =
                CheckedCount(text, option.What, option.Low, limits.*option.High, error);
            if (count) value.Count = *count;
            return count.has_value();
        }
        case TKind::Seed: {
            const auto seed = CheckedSeed(text, error);
            if (seed) value.Seed = *seed;
            return seed.has_value();
        }
        case TKind::TimeScale: {
            const auto scale = CheckedTimeScale(text, error);
            if (!scale) return false;
            // The thinking time it gives (20000 ms / F) is held to the limit of --white-ms.
            const double budget = double(AutoDepthBudgetMs) / *scale;
            // A smaller scale gives more time: F = 0.5 asks for 40000 ms, which passes only if the
            // limit is that high. The half millisecond of slack lets through a scale whose time
            // comes to the limit once rounded, though the division lands slightly above it.
            if (budget > double(limits.MaxTimeMs) + 0.5) {
                error = "time scale " + Quote(text) +
                        " is too small (20000 ms / F must be at most " +
                        std::to_string(limits.MaxTimeMs) + " ms)";
                return false;
            }
            value.Scale = *scale;
            return true;
        }
        case TKind::Level: {
            const auto count =
                CheckedCount(text, option.Name.substr(2), 1, std::int32_t(Levels.size()), error);
            if (count) value.Count = *count;
            return count.has_value();
        }
        case TKind::Player: {
            const auto player = ParsePlayer(option.Name, text, error);
            if (player) value.Player = *player;
            return player.has_value();
        }
        case TKind::EloPair: {
            // The two values stand one after the other, separated by a space in `text`.
            const std::size_t space = text.find(' ');
            // ParseArguments puts the space there, so the search finds one. Without it, space + 1
            // would wrap round to 0 and both numbers would be read from the whole text. For "0 5"
            // the space is at 1, giving "0" and "5".
            const auto elo0 = CheckedElo(text.substr(0, space), error);
            if (!elo0) return false;
            const auto elo1 = CheckedElo(text.substr(space + 1), error);
            if (!elo1) return false;
            value.Elo = {*elo0, *elo1};
            return true;
        }
        case TKind::File:
            if (text.empty()) {
                error = "option " + Quote(option.Name) + " needs a file name or '-'";
                return false;
            }
            // '-' means standard input, so it is accepted even where files may not be read.
            if (text != "-" && !limits.AllowFiles) {
                error = "reading files is not available here";
                return false;
            }
            value.Text = text;
            return true;
        case TKind::Program:
            if (text.empty()) {
                error = "option " + Quote(option.Name) + " needs a program's path";
                return false;
            }
            if (!limits.AllowFiles) {
                error = "running other programs is not available here";
                return false;
            }
            // The view is copied into a string because access needs text that ends in a zero byte.
            // Testing here reports a program that cannot be run before any game starts.
            if (::access(std::string(text).c_str(), X_OK) != 0) {
                error = "program " + Quote(text) + " cannot be run";
                return false;
            }
            value.Text = text;
            return true;
    }
    return false;
}

// Reads the operand that stands after the command's name, if it takes one. On failure returns
// false with `error` set.
bool ParseOperand(const std::vector<std::string>& args, const TEngineLimits& limits,
                  TRequest& request, std::string& error) {
    const TCommandInfo& info = *request.Info;
    if (info.Operand == TOperand::File) {
        if (args.size() < 2) {
            error = std::string(info.Name) + ": missing file (a game record file or '-')";
            return false;
        }
        // A lone '-' is too short to be caught here and passes as standard input. An option in the
        // file's place gets this error rather than being taken for a file name.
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
    }
    if (info.Operand == TOperand::Position) {
        if (args.size() < 2) {
            error = std::string(info.Name) + ": missing position (a position string or '-')";
            return false;
        }
        const std::string& position = args[1];
        // The operand must come before the options: 'search --depth 5' stops here with '--depth'
        // quoted, instead of treating it as a position.
        if (position.size() > 2 && position.compare(0, 2, "--") == 0) {
            error = std::string(info.Name) + ": expected the position before the options, got " +
                    Quote(position);
            return false;
        }
        request.Position = position;
        // Position keeps the '-' as well; Batch is what the later check on standard input looks
        // at.
        request.Batch = position == "-";
    }
    return true;
}

// The checks that need the whole command line.
bool CheckRequest(const TRequest& request, std::string& error) {
    const TCommandInfo& info = *request.Info;
    if (info.Command == TCommand::Perft && !request.Depth) {
        error = std::string(info.Name) + " needs --depth D";
        return false;
    }
    if (request.Strong && request.Exhaustive) {
        error = "--strong and --exhaustive exclude each other";
        return false;
    }
    if (info.Command == TCommand::Search) {
        // Equal answers mean that both were given or that neither was; either is an error.
        if (request.Depth.has_value() == request.TimeMs.has_value()) {
            error = "search needs exactly one of --depth D and --time MS";
            return false;
        }
        if (request.TimeMs && request.Exhaustive) {
            error = "--time thinks with the normal search only; --exhaustive needs --depth D";
            return false;
        }
    }
    // Unlike search, analyse may be given neither of the two.
    if (info.Command == TCommand::Analyse && request.Depth && request.TimeMs) {
        error = "analyse takes at most one of --depth D and --time MS";
        return false;
    }
    if (info.Command == TCommand::Play && !request.Games && !request.ListLevels) {
        error = "play needs --games N";
        return false;
    }
    // Standard input can be read through only once, so a single '-' may claim it.
    if (request.EarlierFile == "-" && request.Batch) {
        error = "--earlier - and the position - cannot both read standard input";
        return false;
    }
    // Equal values are refused too: 0 5 passes, while 5 5 and 5 0 do not.
    if (request.Sprt && (*request.Sprt)[1] <= (*request.Sprt)[0]) {
        error = "--sprt needs ELO0 below ELO1";
        return false;
    }
    for (const TSideRequest& side : request.Sides)
        if (!side.Engine.empty() && side.Player == TPlayer::Exhaustive) {
            error = "an outside engine plays a normal or a strong side";
            return false;
        }
    return true;
}

}  // namespace

bool ParseArguments(const std::vector<std::string>& args, const TEngineLimits& limits,
                    TRequest& request, std::string& error) {
    // Relies on the caller passing at least one argument.
    const std::string_view name = args[0];
    for (const TCommandInfo& info : kCommands)
        if (info.Name == name) request.Info = &info;
    if (request.Info == nullptr) {
        error = "unknown command " + Quote(name) + " (try 'help')";
        return false;
    }
    const TCommandInfo& info = *request.Info;
    // These refusals come before the operand and the options are read, so a command that is not
    // available is reported as such even when the rest of its line is wrong. For play this
    // includes --levels.
    if (info.Command == TCommand::Play && !limits.AllowPlay) {
        error = "play is not available here";
        return false;
    }
    if (info.Command == TCommand::Analyse && !limits.AllowAnalyse) {
        error = "analyse is not available here";
        return false;
    }
    if (info.Command == TCommand::Bench && !limits.AllowBench) {
        error = "bench is not available here";
        return false;
    }
    if (!ParseOperand(args, limits, request, error)) return false;

    // Starts after the name, or after the operand, whose presence ParseOperand has checked. In
    // 'search POS --depth 6' it starts at 2, the value moves it to 3, and the loop's own step ends
    // it.
    for (std::size_t i = info.Operand == TOperand::None ? 1 : 2; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const TOption* option =
            std::find_if(std::begin(kOptions), std::end(kOptions), [&](const TOption& o) {
                // Name and command must both match, so an option that belongs to another command
                // ends up as unknown: 'play --depth 5' is refused.
                return o.Name == arg && (o.Commands & Set(info.Command)) != 0;
            });
        if (option == std::end(kOptions)) {
            // A lone '-' is not called an option here but an unexpected argument.
            if (arg.size() > 1 && arg.front() == '-')
                error = "unknown option " + Quote(arg) + " for " + std::string(info.Name);
            else
                error = "unexpected argument " + Quote(arg) + " for " + std::string(info.Name);
            return false;
        }
        std::string_view text;
        std::string pair;
        if (option->Kind != TKind::Flag) {
            // A following option is not taken for a value: "--depth --no-noise" lacks the depth.
            const std::size_t values = option->Kind == TKind::EloPair ? 2 : 1;
            for (std::size_t k = 1; k <= values; ++k)
                if (i + k >= args.size() || args[i + k].compare(0, 2, "--") == 0) {
                    error = "option " + Quote(arg) +
                            (values == 2 ? " needs two values" : " needs a value");
                    return false;
                }
            if (values == 2) {
                // ParseValue takes one text, so the two values are joined with a space. The string
                // is declared outside this block because the view must still be valid when the
                // option is stored.
                pair = args[i + 1] + ' ' + args[i + 2];
                text = pair;
                i += 2;
            } else {
                text = args[++i];
            }
        }
        // A fresh value for each option, so nothing read for an earlier one can carry over.
        TValue value;
        if (!ParseValue(*option, text, limits, value, error)) return false;
        option->Store(request, value);
    }

    if (!CheckRequest(request, error)) return false;
    // A given --max-moves is already within the limit; this lowers the default of 400 where the
    // limit is smaller, so a limit of 200 gives 200.
    request.MaxMoves = std::min(request.MaxMoves, limits.MaxHalfMoves);
    request.DepthLimit = limits.MaxDepth;
    return true;
}

}  // namespace pinarki
