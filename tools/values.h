// The console's checked readers of option values, shared by the console's option table and the
// other tools' command lines. Each reads the whole of `text` or refuses it, with `error` set to
// the error line's text as the console words it (the bad token quoted).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pinarki {

// A whole number within [low, high] written in decimal with an optional leading '-'. `what`
// names the value in the error.
std::optional<std::int32_t> CheckedCount(std::string_view text, std::string_view what,
                                         std::int32_t low, std::int32_t high, std::string& error);
// A seed: a decimal number from 0 to 2^64 - 1.
std::optional<std::uint64_t> CheckedSeed(std::string_view text, std::string& error);
// A time scale: a positive finite number.
std::optional<double> CheckedTimeScale(std::string_view text, std::string& error);
// An Elo difference: a decimal number, signed, within a range no test needs to leave.
std::optional<double> CheckedElo(std::string_view text, std::string& error);
// A decimal number of 0 or more.
std::optional<double> CheckedDecimal(std::string_view text, std::string_view what,
                                     std::string& error);

}  // namespace pinarki
