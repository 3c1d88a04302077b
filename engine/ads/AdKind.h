#pragma once

#include <string_view>

namespace Engine {

// The three kinds of ad a network serves.
enum class AdKind { Banner, Interstitial, Rewarded };

// The kind's name in the event log: "banner", "interstitial" or "rewarded".
constexpr std::string_view ToString(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    }
    return "unknown";
}

} // namespace Engine
