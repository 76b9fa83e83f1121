// Runs the console in-process and collects what it printed.
#pragma once

#include <optional>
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

inline std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

inline bool IsWholeNumber(const std::string& word, bool mayBeNegative) {
    const std::size_t first = mayBeNegative && word.starts_with('-') ? 1 : 0;
    if (word.size() == first) return false;
    for (std::size_t i = first; i < word.size(); ++i)
        if (word[i] < '0' || word[i] > '9') return false;
    return true;
}

// Matches an output line word by word, the words separated by single spaces, against a pattern:
// `#` stands for a whole number, `-#` for one that may be negative, `*` for any word, `a|b` for
// one of the alternatives; any other word stands for itself. Returns the words that stood for
// the placeholders, in order, or nothing when the line has another shape.
inline std::optional<std::vector<std::string>> MatchLine(const std::string& line,
                                                         const std::string& pattern) {
    const std::vector<std::string> words = SplitAt(line, ' ');
    const std::vector<std::string> wanted = SplitAt(pattern, ' ');
    if (words.size() != wanted.size()) return std::nullopt;
    std::vector<std::string> values;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        const std::string& p = wanted[i];
        if (p == "#" || p == "-#") {
            if (!IsWholeNumber(w, p == "-#")) return std::nullopt;
        } else if (p.find('|') != std::string::npos) {
            bool any = false;
            for (const std::string& alternative : SplitAt(p, '|')) any = any || w == alternative;
            if (!any) return std::nullopt;
        } else if (p != "*") {
            if (w != p) return std::nullopt;
            continue;
        }
        values.push_back(w);
    }
    return values;
}

}  // namespace pinarki::test
