// Fuzzes the engine console: its command line, its position parser, the '-' mode that reads
// positions from standard input and `replay -`, which reads a game record from it.
//
// Input layout: the first byte is the number of arguments (modulo 8); then that many arguments,
// each ended by a NUL byte (a real command line cannot hold NUL either); whatever follows is the
// standard input. A missing NUL ends the last argument at the end of the input.
//
// What must hold for every input: no crash and no sanitizer report; exit status 0, 1 or 2; on 2
// nothing on the output and exactly one "error: " line on the error stream; otherwise nothing on
// the error stream, one output line per position (in '-' mode one per input line, "error: ..."
// exactly for the bad ones), every answer in its command's format, moves and winners equal to
// what the rules say, a replayed record answered with the position that the record reader and
// ReplayRecord give, and nothing but printable ASCII in any line.
//
// The work one input may cause is kept small: depths of at most 3, no play, no bench, no files, and
// search or perft requests are skipped when their positions have many moves (the race search
// raises its depth to 4 near the end, and four plies of a crowded board take seconds).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine_cli.h"
#include "movegen.h"
#include "notation.h"
#include "position.h"
#include "record.h"

namespace {

using namespace pinarki;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "fuzz_cli: %s: %.*s\n", what, int(detail.size()), detail.data());
    std::abort();
}

void Check(bool ok, const char* what, std::string_view detail = {}) {
    if (!ok) Fail(what, detail);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

bool Printable(std::string_view line) {
    for (unsigned char c : line)
        if (c < 0x20 || c >= 0x7f) return false;
    return true;
}

bool IsNumber(std::string_view s, bool allowSign) {
    if (allowSign && !s.empty() && s.front() == '-') s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(' ', start);
        words.push_back(line.substr(start, at == std::string_view::npos ? line.npos : at - start));
        if (at == std::string_view::npos) return words;
        start = at + 1;
    }
}

std::string ExpectedMoves(const TPosition& pos) {
    std::string line;
    for (const TMove m : pos.GenerateMoves()) {
        if (!line.empty()) line += ' ';
        line += FormatMove(m);
    }
    return line;
}

const char* SideName(std::uint8_t side) {
    return side == CellWhite ? "white" : side == CellBlack ? "black" : "none";
}

// One answer line of a position command for a position that parsed.
void CheckAnswer(std::string_view command, const TPosition& pos, std::string_view line) {
    const std::vector<std::string_view> w = Words(line);
    if (command == "moves") {
        Check(line == ExpectedMoves(pos), "moves answer differs from the rules", line);
    } else if (command == "winner") {
        Check(line == SideName(pos.Winner()), "winner answer differs from the rules", line);
    } else if (command == "eval") {
        Check(w.size() == 4 && w[0] == "contact" && IsNumber(w[1], true) && w[2] == "race" &&
                  IsNumber(w[3], true),
              "malformed eval answer", line);
    } else if (command == "perft") {
        Check(w.size() == 2 && w[0] == "leaves" && IsNumber(w[1], false), "malformed perft answer",
              line);
    } else if (command == "search") {
        Check(w.size() == 12 && w[0] == "bestmove" && w[2] == "score" && IsNumber(w[3], true) &&
                  w[4] == "search" && (w[5] == "contact" || w[5] == "race") && w[6] == "depth" &&
                  IsNumber(w[7], false) && w[8] == "nodes" && IsNumber(w[9], false) &&
                  w[10] == "ms" && IsNumber(w[11], false),
              "malformed search answer", line);
        const std::optional<TMove> best = ParseMove(w[1]);
        Check(best.has_value() && (*best == NullMove || pos.IsLegalMove(*best)),
              "search answered neither a legal move nor a1-a1", line);
    }
}

// A rough upper bound on the nodes of a search or perft of depth <= 3 on this position (the
// race search's floor of 4 included).
double Cost(const TPosition& pos) {
    TPosition other = pos;
    other.SetTurn(TurnToggle);
    const double moves = std::max(CountMoves(pos), CountMoves(other)) + 1.0;
    return moves * moves * moves * moves;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t argc = std::uint8_t(input[0]) % 8;
    std::vector<std::string> args;
    std::size_t at = 1;
    while (args.size() < argc && at <= input.size()) {
        const std::size_t end = std::min(input.find('\0', at), input.size());
        args.emplace_back(input.substr(at, end - at));
        at = end + 1;
    }
    const std::string stdinText(at < input.size() ? input.substr(at) : std::string_view{});

    const std::string command = args.empty() ? std::string() : args[0];
    const bool batch = args.size() >= 2 && args[1] == "-";
    const std::vector<std::string> inLines = Lines(stdinText);

    // Keep every input cheap: skip searches and perfts of crowded positions.
    if (command == "search" || command == "perft") {
        double cost = 0;
        if (batch) {
            for (const std::string& l : inLines)
                if (const TParsedPosition p = ParsePosition(l); p.Position)
                    cost += Cost(*p.Position);
        } else if (args.size() >= 2) {
            if (const TParsedPosition p = ParsePosition(args[1]); p.Position)
                cost += Cost(*p.Position);
        }
        if (cost > 400000) return 0;
    }

    TEngineLimits limits;
    limits.MaxDepth = 3;
    limits.MaxTimeMs = 20;
    limits.MaxHashMb = 64;  // tables of gigabytes would be mapped on every run that asks
    limits.AllowPlay = false;
    limits.AllowBench = false;
    limits.AllowAnalyse = false;
    limits.AllowFiles = false;  // a name like /dev/stdin would wait for ever
    std::istringstream in(stdinText);
    std::ostringstream out, err;
    const int status = RunEngine(args, in, out, err, limits);
    const std::string outText = out.str(), errText = err.str();

    Check(status == 0 || status == 1 || status == 2, "exit status out of 0..2",
          std::to_string(status));
    if (args.empty()) {
        Check(status == 2 && outText.empty() && !errText.empty(),
              "no arguments: expected usage on "
              "the error stream and status 2");
        return 0;
    }
    if (status == 2) {
        Check(outText.empty(), "status 2 with output", outText);
        Check(!errText.empty() && errText.back() == '\n' &&
                  errText.find('\n') == errText.size() - 1 && errText.rfind("error: ", 0) == 0,
              "status 2 without exactly one error line", errText);
        Check(Printable(std::string_view(errText).substr(0, errText.size() - 1)),
              "unprintable bytes in the error line", errText);
        return 0;
    }
    Check(errText.empty(), "accepted command wrote to the error stream", errText);
    Check(outText.empty() || outText.back() == '\n', "output does not end with a newline", outText);
    const std::vector<std::string> outLines = Lines(outText);
    for (const std::string& l : outLines) Check(Printable(l), "unprintable bytes in the output", l);

    if (command == "replay") {
        TGameRecord game;
        TRecordError error;
        Check(args.size() == 2 && args[1] == "-" && ParseRecord(stdinText, game, error),
              "replay accepted what the record reader refuses", stdinText);
        Check(outLines.size() == 1 && outLines[0] == FormatPosition(ReplayRecord(game)) +
                                                         " moves " +
                                                         std::to_string(game.Moves.size()),
              "replay answered another position", outText);
        return 0;
    }

    const bool positionCommand = command == "moves" || command == "winner" || command == "eval" ||
                                 command == "perft" || command == "search";
    if (!positionCommand) {
        Check(status == 0, "a command without positions failed", std::to_string(status));
        return 0;
    }
    if (!batch) {
        Check(status == 0, "a single position answered with status 1");
        Check(outLines.size() == 1, "a single position did not get exactly one line", outText);
        const TParsedPosition parsed = ParsePosition(args[1]);
        Check(parsed.Position.has_value(), "a bad position was accepted", args[1]);
        CheckAnswer(command, *parsed.Position, outLines[0]);
        return 0;
    }

    Check(outLines.size() == inLines.size(), "'-' mode: not one output line per input line",
          std::to_string(outLines.size()) + " for " + std::to_string(inLines.size()));
    bool anyBad = false;
    for (std::size_t i = 0; i < inLines.size(); ++i) {
        const TParsedPosition parsed = ParsePosition(inLines[i]);
        const bool isError = outLines[i].rfind("error: ", 0) == 0;
        Check(isError == !parsed.Position.has_value(),
              isError ? "'-' mode: a good line answered with an error"
                      : "'-' mode: a bad line answered without an error",
              inLines[i]);
        anyBad = anyBad || isError;
        if (parsed.Position) CheckAnswer(command, *parsed.Position, outLines[i]);
    }
    Check(status == (anyBad ? 1 : 0), "'-' mode: exit status does not match the bad lines",
          std::to_string(status));
    return 0;
}
