/*
 * Turns text into numbers strictly, and compares texts loosely where they hold numbers. The
 * parsers share one template that accepts a text only when the whole of it was used. The
 * comparison walks both texts with an index each, since equal numbers may differ in length.
 */
#include "app/host/number_text.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit: "12x" reads as 12 but leaves ptr
    // before the end, so it is refused. A value too large for T sets ec.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> parseInt(std::string_view text) {
    return parseWhole<int>(text);
}

std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    // For an unsigned type from_chars takes no minus sign, so "-1" is refused rather than wrapped.
    return parseWhole<std::uint64_t>(text);
}

std::optional<double> parseReal(std::string_view text) {
    auto value = parseWhole<double>(text);
    // from_chars reads "inf" and "nan" as valid doubles, so they are turned away here.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

}  // namespace app

namespace app {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number starts at a digit, or at a sign or point right before one; "inf" inside a word is text.
bool startsNumber(std::string_view text, std::size_t at) {
    if (at >= text.size()) return false;
    if (isDigit(text[at])) return true;
    bool lead = text[at] == '-' || text[at] == '.';
    if (!lead || at + 1 >= text.size()) return false;
    if (isDigit(text[at + 1])) return true;
    // The remaining form is a sign, a point and a digit, as in "-.5".
    return text[at] == '-' && text[at + 1] == '.' && at + 2 < text.size() && isDigit(text[at + 2]);
}

// Reads the number at `at`, moving past it.
double readNumber(std::string_view text, std::size_t& at) {
    double value = 0;
    const char* start = text.data() + at;
    auto [ptr, ec] = std::from_chars(start, text.data() + text.size(), value);
    // Moves on by at least one character, so the caller's loop ends even when nothing could be
    // read.
    at += ptr == start ? 1 : static_cast<std::size_t>(ptr - start);
    return ec == std::errc() ? value : 0;
}

}  // namespace

bool sameWithTolerance(std::string_view expected, std::string_view found, double tolerance) {
    std::size_t e = 0;
    std::size_t f = 0;
    while (e < expected.size() && f < found.size()) {
        if (startsNumber(expected, e) && startsNumber(found, f)) {
            if (std::fabs(readNumber(expected, e) - readNumber(found, f)) > tolerance) return false;
        } else if (expected[e++] != found[f++]) {
            return false;
        }
    }
    // Text left over on either side is a difference: "1 2" does not match "1 2 3".
    return e == expected.size() && f == found.size();
}

}  // namespace app
