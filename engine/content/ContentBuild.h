#pragma once

#include "engine/content/ContentError.h"

#include <exception>
#include <new>
#include <string>
#include <string_view>

namespace Engine {

// A failure's message in words for a designer: "out of memory" for an allocation failure, and
// a library's message without the id it starts with ("[json.exception.type_error.302] ").
inline std::string DescribeFailure(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return "out of memory";
    }
    const std::string_view message = error.what();
    if (message.starts_with('[')) {
        if (const std::size_t end = message.find("] "); end != std::string_view::npos) {
            return std::string(message.substr(end + 2));
        }
    }
    return std::string(message);
}

// Runs build, which makes something from the content at `file` and `where` (a record and
// field, or empty for the file as a whole). Whatever it throws other than a ContentError is
// refused as a ContentError about that place, so that the message points at the content.
template <class Build>
void BuildFromContent(std::string_view file, std::string_view where, Build&& build) {
    try {
        build();
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& error) {
        throw ContentError(file, where, "building from it failed: " + DescribeFailure(error));
    }
}

} // namespace Engine
