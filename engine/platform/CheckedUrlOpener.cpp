/*
 * Lets an address reach a derived opener's Hand only after WebAddressProblem finds nothing against
 * it; otherwise Open reports the first rule broken and returns false.
 */
#include "engine/platform/CheckedUrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace Engine {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char given) {
               return expected == std::tolower(static_cast<unsigned char>(given));
           });
}

} // namespace

std::optional<std::string> WebAddressProblem(std::string_view url) {
    constexpr std::array<std::string_view, 2> schemes = {"http://", "https://"};
    const auto scheme = std::find_if(schemes.begin(), schemes.end(), [url](std::string_view candidate) {
        return StartsWithIgnoringCase(url, candidate);
    });
    if (scheme == schemes.end()) {
        return "it does not start with http:// or https://";
    }
    if (url.size() > LongestWebAddress) {
        return "it is longer than " + std::to_string(LongestWebAddress) + " bytes";
    }
    if (!std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c <= '~'; })) {
        return "it holds a space, a control character or a character that is not percent-encoded";
    }
    if (url.size() == scheme->size() || url[scheme->size()] == '/') {
        return "it names no host";
    }
    return std::nullopt;
}

bool CheckedUrlOpener::Open(std::string_view url) {
    if (const auto problem = WebAddressProblem(url)) {
        ReportError("not opening the address: " + *problem);
        return false;
    }
    return Hand(url);
}

} // namespace Engine
