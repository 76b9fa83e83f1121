// pinarki-tune: fits the strong evaluation's weights to the results of its own games and writes
// them as player/strongweights.h.
//
//   pinarki-tune [--seed N] [--rounds N] [--games N] [--depth N] [--ridge X]
//                [--first-normal N] [--later-normal N] [--out FILE]
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "arguments.h"
#include "tune.h"

// Exit status 2 means a refused command line, with the error and the usage on standard error; 1
// means the header could not be written.
int main(int argc, char** argv) {
    using namespace pinarki;
    tune::TTuneRequest request;
    std::string error;
    if (!tune::ParseTuneArguments(std::vector<std::string>(argv + 1, argv + argc), request,
                                  error)) {
        std::cerr << "error: " << error << '\n' << tune::TuneUsage();
        return 2;
    }
    const tune::TTuneSettings& settings = request.Settings;
    const std::string& out = request.Out;
    const std::string& command = request.Command;

    // The steady clock is not moved by changes to the system time, so the difference is the real
    // time that Tune took.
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
    // Features with an index below FeatureStraggler are left out of this list; WeightsHeader still
    // gets the whole result.
    for (int i = FeatureStraggler; i < StrongFeatureCount; ++i)
        std::cout << "  " << StrongFeatureName(i) << ": " << result.Weights[i] << "\n";
    std::cout << "time: " << seconds << " s\n";
    // Without --out no file is written and the run still ends with 0. The figures are printed
    // before the file is opened, so a failure to open it does not cost them.
    if (!out.empty()) {
        std::ofstream file(out);
        file << tune::WeightsHeader(result, command);
        if (!file) {
            std::cerr << "pinarki-tune: cannot write " << out << "\n";
            return 1;
        }
        std::cout << "wrote " << out << "\n";
    }
    return 0;
}
