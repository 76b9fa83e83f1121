/*
 * Turns option text into numbers with std::from_chars, which ignores the locale and skips no
 * leading blanks. A reader first converts, then tests syntax and range together or in turn, and
 * returns the value only when every test passes. A refusal returns nullopt and writes error;
 * success leaves error as it was. The readers share no state, so they can be called in any order.
 */
#include "values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "notation.h"

namespace pinarki {

namespace {

// Tokens in error lines are quoted, escaped and cut short (see QuoteToken).
std::string Quote(std::string_view s) {
    return QuoteToken(s);
}

bool IsDigits(std::string_view s) {
    // The empty case needs its own test, because all_of is true for an empty range.
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::int32_t> CheckedCount(std::string_view text, std::string_view what,
                                         std::int32_t low, std::int32_t high, std::string& error) {
    // front() is undefined on an empty view, hence the emptiness test first. A lone "-" leaves no
    // digits and is refused below.
    const bool negative = !text.empty() && text.front() == '-';
    if (!IsDigits(negative ? text.substr(1) : text)) {
        error = std::string(what) + " " + Quote(text) + " is not a number";
        return std::nullopt;
    }
    // After the digit check the conversion can fail only by overflow, so the end pointer needs no
    // test. With low 0, "-99999999999999999999" becomes INT64_MIN and is reported as below the
    // minimum.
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
    // The cast loses nothing: value now lies between two 32-bit bounds.
    return static_cast<std::int32_t>(value);
}

std::optional<std::uint64_t> CheckedSeed(std::string_view text, std::string& error) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // 18446744073709551616, one past the largest seed, sets ec and is refused instead of wrapping
    // to 0.
    if (!IsDigits(text) || ec != std::errc() || end != text.data() + text.size()) {
        error = "seed " + Quote(text) + " is not a decimal number from 0 to 18446744073709551615";
        return std::nullopt;
    }
    return value;
}

std::optional<double> CheckedTimeScale(std::string_view text, std::string& error) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", and a NaN would pass value <= 0, so isfinite must
    // stay. "1.5x" stops at the x and fails the end test.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || value <= 0) {
        error = "time scale " + Quote(text) + " is not a positive number";
        return std::nullopt;
    }
    return value;
}

std::optional<double> CheckedElo(std::string_view text, std::string& error) {
    double value = 0;
    // from_chars accepts a leading '-' but not '+', so "+12.5" is read from the 1. A lone "+"
    // leaves nothing to convert and is refused.
    const char* begin = text.data() + (!text.empty() && text.front() == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || std::fabs(value) > 1000) {
        error = "elo " + Quote(text) + " is not a number from -1000 to 1000";
        return std::nullopt;
    }
    return value;
}

std::optional<double> CheckedDecimal(std::string_view text, std::string_view what,
                                     std::string& error) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Unlike the time scale, 0 is accepted here.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || value < 0) {
        error = std::string(what) + " " + Quote(text) + " is not a number of 0 or more";
        return std::nullopt;
    }
    return value;
}

}  // namespace pinarki
