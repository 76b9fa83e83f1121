// The console's command line: the commands, one table of options (each with its kind, its range
// and the commands that take it) and the request that a checked command line makes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_cli.h"
#include "houserules.h"
#include "position.h"
#include "values.h"

namespace pinarki {

enum class TCommand : std::uint8_t {
    Moves,
    Winner,
    Eval,
    Perft,
    Search,
    Play,
    Bench,
    Replay,
    Analyse,
    Help
};

// What stands right after the command's name.
enum class TOperand : std::uint8_t { None, Position, File };

struct TCommandInfo {
    std::string_view Name;
    TCommand Command;
    TOperand Operand;
};

// Who plays a side of a match: the normal or the exhaustive mode of the computer player, or the
// strong player.
enum class TPlayer : std::uint8_t { Normal, Exhaustive, Strong };

// The settings of one side of a match that the command line may give apart for each colour.
struct TSideRequest {
    TPlayer Player = TPlayer::Normal;
    std::optional<std::int32_t> Threads;  // --white-threads / --black-threads; else --threads
    std::optional<std::int32_t> ThinkMs;  // --white-ms / --black-ms; else 20000 ms / F
    std::optional<std::int32_t> Depth;    // --white-depth / --black-depth: a fixed depth
    std::string Engine;  // --white-engine / --black-engine: another console plays the side
};

// Everything one run was asked to do, after the command line has been checked.
struct TRequest {
    const TCommandInfo* Info = nullptr;
    std::string Position;  // the position argument, or "-"
    std::string File;      // the file argument of replay and analyse, or "-"
    bool Batch = false;

    std::optional<std::int32_t> Depth;
    std::optional<std::int32_t> TimeMs;  // search --time, analyse --time
    std::int32_t DepthLimit = 64;        // the deepest depth that --time may reach
    bool NoNoise = false;
    std::optional<std::uint64_t> Seed;
    bool Exhaustive = false;
    bool Strong = false;   // --strong: the strong player's search and evaluation
    std::int32_t Threads;  // the normal search's threads (every core unless asked otherwise)
    std::optional<std::int32_t> HashMb;  // the search tables' megabytes; else the engine's default
    std::string EarlierFile;         // search --earlier: the game's earlier positions ('-': input)
    std::vector<TPosition> Earlier;  // read from EarlierFile before the first search

    std::optional<std::int32_t> Games;
    TSideRequest Sides[2];  // indexed by the side: CellBlack 0, CellWhite 1
    std::int32_t MaxMoves = 400;
    double TimeScale = 1.0;
    bool MoveLines = false;   // play --moves: a line for every half-move
    bool ListLevels = false;  // play --levels: print the named levels instead of playing
    bool SwapColours =
        false;  // play --swap-colours: games 3, 4, 7, 8, ... swap the sides' settings
    // play --sprt ELO0 ELO1: the sequential test of the side given as white against the other.
    std::optional<std::array<double, 2>> Sprt;

    bool Quick = false;

    THouseRules Rules;
    // --ply N (winner, search, eval): the half-moves played before the lone position, which say
    // whether its game is still in the opening; without it the position is past the opening.
    std::optional<std::int32_t> Ply;

    TRequest();
};

// Reads the command line (`args`, not empty) into `request`. On failure returns false with
// `error` set to the text of the error line.
bool ParseArguments(const std::vector<std::string>& args, const TEngineLimits& limits,
                    TRequest& request, std::string& error);

}  // namespace pinarki
