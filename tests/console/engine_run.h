// Runs the console in-process and collects what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine_cli.h"

namespace pinarki::test {

inline constexpr const char* RectStart =
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect";
inline constexpr const char* RectStartBlack =
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... b rect";
inline constexpr const char* TriStart =
    "....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww.... w tri";
inline constexpr const char* TriStartBlack =
    "....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww.... b tri";

struct TEngineRun {
    int Status = -1;
    std::string Out;
    std::string Err;

    std::vector<std::string> OutLines() const {
        std::vector<std::string> lines;
        std::istringstream s(Out);
        for (std::string line; std::getline(s, line);) lines.push_back(line);
        return lines;
    }
};

inline TEngineRun RunCli(const std::vector<std::string>& args, const std::string& input = {},
                         const TEngineLimits& limits = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    TEngineRun run;
    run.Status = RunEngine(args, in, out, err, limits);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

// The output line of a command that answers one position, without its newline.
inline std::string Answer(const std::vector<std::string>& args) {
    const TEngineRun run = RunCli(args);
    if (run.Status != 0 || run.Out.empty() || run.Out.back() != '\n' || !run.Err.empty())
        return "<status " + std::to_string(run.Status) + " out '" + run.Out + "' err '" + run.Err +
               "'>";
    return run.Out.substr(0, run.Out.size() - 1);
}

}  // namespace pinarki::test
