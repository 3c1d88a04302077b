#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// Authored data that cannot be used. The message is complete on its own and has the shape
// "FILE: RECORD.FIELD: why" (or "FILE:LINE:COLUMN: why" for malformed JSON), so a designer can
// go straight to the mistake.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}

    // `where` names the record and field, e.g. "levels[2].platforms[0].minPlatformAmount";
    // empty when the complaint is about the file as a whole.
    ContentError(std::string_view file, std::string_view where, std::string_view why)
        : std::runtime_error(Compose(file, where, why)) {}

private:
    static std::string Compose(std::string_view file, std::string_view where, std::string_view why) {
        std::string message(file);
        message += ": ";
        if (!where.empty()) {
            message += where;
            message += ": ";
        }
        message += why;
        return message;
    }
};

} // namespace Engine
