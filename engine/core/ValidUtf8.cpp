#include "engine/core/ValidUtf8.h"

namespace Engine {
namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// The well-formed UTF-8 byte sequences: the lead byte range decides the length and which range
// the second byte must fall in (this excludes overlong forms, surrogates and values past
// U+10FFFF); any further byte is 0x80...0xBF.
struct LeadByteRule {
    unsigned char firstLead;
    unsigned char lastLead;
    std::size_t length;
    unsigned char secondMin;
    unsigned char secondMax;
};

constexpr LeadByteRule leadByteRules[] = {
    {0x00, 0x7F, 1, 0x00, 0x00}, {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

} // namespace

std::size_t ValidSequenceLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto byteAt = [text](std::size_t index) {
        return static_cast<unsigned char>(text[index]);
    };
    for (const LeadByteRule& rule : leadByteRules) {
        if (byteAt(0) < rule.firstLead || byteAt(0) > rule.lastLead) {
            continue;
        }
        if (rule.length == 1) {
            return 1;
        }
        if (text.size() < rule.length || byteAt(1) < rule.secondMin || byteAt(1) > rule.secondMax) {
            return 0;
        }
        for (std::size_t index = 2; index < rule.length; ++index) {
            if (byteAt(index) < 0x80 || byteAt(index) > 0xBF) {
                return 0;
            }
        }
        return rule.length;
    }
    return 0;
}

std::string ToValidUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = ValidSequenceLength(text);
        result += length == 0 ? replacementCharacter : text.substr(0, length);
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return result;
}

} // namespace Engine
