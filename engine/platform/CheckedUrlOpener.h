#pragma once

#include "engine/platform/UrlOpener.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The longest address an opener hands on; a store page's is far shorter.
inline constexpr std::size_t LongestWebAddress = 2048;

// Why url is not a web address an opener may hand on, or nothing when it is one: it starts
// with "http://" or "https://" (the scheme in any case) followed by a host, is at most
// LongestWebAddress bytes and holds printable ASCII only (no space, no control character; other
// characters are percent-encoded). So it can never be taken for an option, a file or a script.
[[nodiscard]] std::optional<std::string> WebAddressProblem(std::string_view url);

// An opener that checks every address before it hands it on: web addresses only (above). Any
// other address is refused with one line on stderr saying why, never the address itself: it
// may be long or not meant to be shown.
class CheckedUrlOpener : public UrlOpener {
public:
    [[nodiscard]] bool Open(std::string_view url) final;

protected:
    // Hands a checked address on; false when that failed.
    [[nodiscard]] virtual bool Hand(std::string_view url) = 0;
};

} // namespace Engine
