/*
 * Turns a pair of bounds into a CLI11 validator that both checks a flag's text and rewrites it.
 * The two public functions only choose the number type and the wording; Between does the rest,
 * reading the text with Parse, comparing the number with the bounds and writing it back with
 * Decimal.
 */
#include "app/NumberFlags.h"

#include "engine/core/LibraryCompat.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <type_traits>

namespace {

template <class T>
std::string Decimal(T value) {
    // Room enough for the longest int64_t, which takes 20 characters with its sign.
    std::array<char, 32> text{};
    char* end = nullptr;
    if constexpr (std::is_floating_point_v<T>) {
        end = Engine::FloatToChars(text.data(), text.data() + text.size(), value).ptr;
    } else {
        end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    }
    return std::string(text.data(), end);
}

// The whole text as one number; nothing when it is not one or does not fit in T.
template <class T>
std::optional<T> Parse(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    std::from_chars_result read{};
    if constexpr (std::is_floating_point_v<T>) {
        read = Engine::FloatFromChars(text.data(), end, value);
    } else {
        read = std::from_chars(text.data(), end, value);
    }
    const auto [stop, error] = read;
    // Parsing stops at the first character that does not fit, so "12x" reads 12 and is refused
    // only because stop is short of the end.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

template <class T>
CLI::Validator Between(T min, T max, const std::string& kind) {
    const std::string refusal = "must be " + kind + " between " + Decimal(min) + " and " + Decimal(max);
    return CLI::Validator(
        [min, max, refusal](std::string& input) -> std::string {
            const std::optional<T> value = Parse<T>(input);
            // Written so that NaN fails too.
            if (!value || !(*value >= min && *value <= max)) {
                return refusal;
            }
            // "010" is read in base ten and goes on as "10".
            input = Decimal(*value);
            return {};
        },
        Decimal(min) + " to " + Decimal(max));
}

} // namespace

CLI::Validator WholeNumberBetween(int64_t min, int64_t max) {
    return Between(min, max, "a whole number");
}

CLI::Validator NumberBetween(double min, double max) {
    return Between(min, max, "a number");
}
