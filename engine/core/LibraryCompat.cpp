#include "engine/core/LibraryCompat.h"

// Only the browser build's standard library needs these: see the header.
#if !defined(__cpp_lib_to_chars)

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace Engine {

namespace {

bool StartsWithWord(const char* first, const char* last, const char* word) {
    const std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(last - first) < length) {
        return false;
    }
    return std::equal(first, first + length, word,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

const char* SkipDigits(const char* next, const char* last) {
    while (next != last && *next >= '0' && *next <= '9') {
        ++next;
    }
    return next;
}

// The end of the longest prefix from_chars reads as a decimal number, or first when none:
// an optional minus, then "inf", "infinity" or "nan", or digits with an optional point, and
// (unless fixed) an exponent when digits follow its sign. No plus, no blank, no hexadecimal.
const char* NumberEnd(const char* first, const char* last, std::chars_format format) {
    const char* next = first;
    if (next != last && *next == '-') {
        ++next;
    }
    if (StartsWithWord(next, last, "infinity")) {
        return next + 8;
    }
    if (StartsWithWord(next, last, "inf") || StartsWithWord(next, last, "nan")) {
        return next + 3;
    }
    const char* digits = next;
    next = SkipDigits(next, last);
    bool anyDigit = next != digits;
    if (next != last && *next == '.') {
        const char* fraction = next + 1;
        const char* fractionEnd = SkipDigits(fraction, last);
        anyDigit = anyDigit || fractionEnd != fraction;
        next = fractionEnd;
    }
    if (!anyDigit) {
        return first;
    }
    if (format != std::chars_format::fixed && next != last && (*next == 'e' || *next == 'E')) {
        const char* exponent = next + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        const char* exponentEnd = SkipDigits(exponent, last);
        if (exponentEnd != exponent) {
            next = exponentEnd;
        }
    }
    return next;
}

// strtof or strtod, by the type read.
template <class Number>
Number ReadNumber(const char* text) {
    if constexpr (std::is_same_v<Number, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

template <class Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value,
                                 std::chars_format format) {
    const char* end = NumberEnd(first, last, format);
    if (end == first) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, end);
    errno = 0;
    const Number read = ReadNumber<Number>(text.c_str());
    if (errno == ERANGE) {
        return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc{}};
}

// The fewest significant digits that read back as the same number, written both ways; the
// shorter one wins, the fixed one on a tie, as std::to_chars does.
template <class Number>
std::to_chars_result ToChars(char* first, char* last, Number value) {
    constexpr int mostDigits = std::numeric_limits<Number>::max_digits10;
    char scientific[48];
    char fixed[400]; // the longest fixed form of a double is over 300 digits
    int digits = 1;
    for (; digits < mostDigits; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        if (ReadNumber<Number>(scientific) == value) {
            break;
        }
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    const char* chosen = scientific;
    if (const char* e = std::strchr(scientific, 'e')) {
        const int exponent = std::atoi(e + 1);
        const int decimals = std::max(0, digits - 1 - exponent);
        const int length = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
        if (length > 0 && static_cast<std::size_t>(length) < sizeof fixed &&
            std::strlen(fixed) <= std::strlen(scientific)) {
            chosen = fixed;
        }
    }
    const std::size_t length = std::strlen(chosen);
    if (static_cast<std::size_t>(last - first) < length) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, chosen, length);
    return {first + length, std::errc{}};
}

} // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format) {
    return FromChars(first, last, value, format);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format) {
    return FromChars(first, last, value, format);
}
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return ToChars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return ToChars(first, last, value);
}

} // namespace Engine

#endif
