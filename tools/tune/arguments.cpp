/*
 * Turns the command line into a TTuneRequest by looking each option up in one table and handing
 * its value to the reader for its kind. The values land in Settings or Out, while Command is
 * rebuilt from the accepted options. Parsing stops at the first bad argument, with the message in
 * error.
 */
#include "arguments.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "notation.h"
#include "options.h"

namespace pinarki::tune {

namespace {

enum class TKind : std::uint8_t { Count, Seed, Decimal, File };

struct TTuneOption {
    std::string_view Name;
    TKind Kind;
    std::string_view What = {};  // a count's or decimal's name in the error line
    std::int32_t Low = 0, High = 0;
    // Left null for --depth: its value goes to Play.Depth, inside a nested struct, which a pointer
    // to a member of TTuneSettings cannot name.
    int TTuneSettings::*Count = nullptr;
};

// A new count option needs only a row here if its field is an int directly in TTuneSettings.
// Another row with a null Count would also write Play.Depth.
const TTuneOption kOptions[] = {
    {"--seed", TKind::Seed},
    {"--rounds", TKind::Count, "rounds", 1, 1000, &TTuneSettings::Rounds},
    {"--games", TKind::Count, "games", 1, 1000000, &TTuneSettings::GamesPerRound},
    {"--depth", TKind::Count, "depth", 1, 64},
    {"--ridge", TKind::Decimal, "ridge"},
    // The sides the normal search plays in a game: none, one or both.
    {"--first-normal", TKind::Count, "first-normal", 0, 2, &TTuneSettings::FirstNormalSides},
    {"--later-normal", TKind::Count, "later-normal", 0, 2, &TTuneSettings::LaterNormalSides},
    {"--out", TKind::File},
};

}  // namespace

const char* TuneUsage() {
    return "usage: pinarki-tune [--seed N] [--rounds N] [--games N] [--depth N] [--ridge X]\n"
           "                    [--first-normal N] [--later-normal N] [--out FILE]\n";
}

// On failure the request may already hold the values of earlier options. An option given twice
// keeps its last value, though Command lists both (--out aside).
bool ParseTuneArguments(const std::vector<std::string>& args, TTuneRequest& request,
                        std::string& error) {
    request.Command = "pinarki-tune";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const TTuneOption* option =
            std::find_if(std::begin(kOptions), std::end(kOptions),
                         [&](const TTuneOption& o) { return o.Name == arg; });
        if (option == std::end(kOptions)) {
            error = (arg.size() > 1 && arg.front() == '-' ? "unknown option "
                                                          : "unexpected argument ") +
                    QuoteToken(arg);
            return false;
        }
        // A value starting with two dashes counts as the next option, so "--seed --rounds 5"
        // reports --seed as lacking a value. "-5" gets past this test and is left to the option's
        // reader.
        if (i + 1 >= args.size() || args[i + 1].compare(0, 2, "--") == 0) {
            error = "option " + QuoteToken(arg) + " needs a value";
            return false;
        }
        const std::string& text = args[++i];
        TTuneSettings& s = request.Settings;
        switch (option->Kind) {
            case TKind::Seed: {
                const auto seed = CheckedSeed(text, error);
                if (!seed) return false;
                s.Seed = *seed;
                break;
            }
            case TKind::Count: {
                const auto count =
                    CheckedCount(text, option->What, option->Low, option->High, error);
                if (!count) return false;
                if (option->Count != nullptr)
                    s.*option->Count = *count;
                else
                    s.Play.Depth = *count;
                break;
            }
            case TKind::Decimal: {
                const auto ridge = CheckedDecimal(text, option->What, error);
                if (!ridge) return false;
                s.FitSettings.Ridge = *ridge;
                break;
            }
            case TKind::File:
                if (text.empty()) {
                    error = "option '--out' needs a file name";
                    return false;
                }
                request.Out = text;
                continue;  // where the header goes is not part of the command it records
        }
        // From "--seed 7 --out w.h --rounds 3" Command becomes "pinarki-tune --seed 7 --rounds 3".
        request.Command += " " + std::string(arg) + " " + text;
    }
    return true;
}

}  // namespace pinarki::tune
