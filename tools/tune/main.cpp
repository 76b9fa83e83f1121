// pinarki-tune: fits the strong evaluation's weights to the results of its own games and writes
// them as player/strongweights.h.
//
//   pinarki-tune [--seed N] [--rounds N] [--games N] [--depth N] [--ridge X]
//                [--first-normal N] [--later-normal N] [--out FILE]
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tune.h"

namespace {

// Returns the status for a bad command line, so that callers can return its result directly; 1 is
// kept for an output file that cannot be written.
int Usage() {
    std::cerr << "usage: pinarki-tune [--seed N] [--rounds N] [--games N] [--depth N] [--ridge X]\n"
                 "                    [--first-normal N] [--later-normal N] [--out FILE]\n";
    return 2;
}

}  // namespace

// Reads the options in name and value pairs, runs the whole tuning, and prints the report before
// it touches the output file, so a failed write still leaves the results on the screen.
int main(int argc, char** argv) {
    using namespace pinarki;
    tune::TTuneSettings settings;
    std::string out;
    std::string command = "pinarki-tune";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every option takes a value, so a name in last place is refused before it is even looked
        // at.
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (arg == "--seed")
            settings.Seed = std::strtoull(value, nullptr, 10);
        else if (arg == "--rounds")
            settings.Rounds = std::atoi(value);
        else if (arg == "--games")
            settings.GamesPerRound = std::atoi(value);
        else if (arg == "--ridge")
            settings.FitSettings.Ridge = std::atof(value);
        else if (arg == "--first-normal")
            settings.FirstNormalSides = std::atoi(value);
        else if (arg == "--later-normal")
            settings.LaterNormalSides = std::atoi(value);
        else if (arg == "--depth")
            settings.Play.Depth = std::atoi(value);
        else if (arg == "--out") {
            out = value;
            // Skips the append below, so the command quoted in the header does not depend on where
            // the header goes: "--seed 7 --out w.h --rounds 2" is recorded as "pinarki-tune --seed
            // 7 --rounds 2".
            continue;
        } else
            return Usage();
        command += " " + std::string(arg) + " " + value;
    }
    // atoi gives 0 for text that does not start with a number, so "--games abc" ends here too.
    if (settings.Rounds < 1 || settings.GamesPerRound < 1 || settings.Play.Depth < 1)
        return Usage();

    const auto started = std::chrono::steady_clock::now();
    const tune::TTuneResult result = tune::Tune(settings, &std::cout);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::cout << "games: " << result.Finished << " finished, " << result.Cut << " cut\n"
              << "positions: " << result.TrainPositions << " fitted on, " << result.HeldOutPositions
              << " held out\n"
              << "held-out log-loss: flat " << result.FlatLoss << ", start " << result.StartLoss
              << ", fitted " << result.FittedLoss << " (training " << result.TrainLoss << ")\n"
              << "units per logit: " << result.UnitsPerLogit << "\n";
    // Starts past the per-square tables, which are left to the header.
    for (int i = FeatureStraggler; i < StrongFeatureCount; ++i)
        std::cout << "  " << StrongFeatureName(i) << ": " << result.Weights[i] << "\n";
    std::cout << "time: " << seconds << " s\n";
    if (!out.empty()) {
        std::ofstream file(out);
        file << tune::WeightsHeader(result, command);
        // A failed open leaves the stream in its fail state and the insertion then writes nothing,
        // so this one test covers the open as well.
        if (!file) {
            std::cerr << "pinarki-tune: cannot write " << out << "\n";
            return 1;
        }
        std::cout << "wrote " << out << "\n";
    }
    return 0;
}
