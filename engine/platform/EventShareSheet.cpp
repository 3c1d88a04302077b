/*
 * A share request is turned into one log event when the log is enabled and is otherwise dropped
 * without any sign to the caller.
 */
#include "engine/platform/EventShareSheet.h"

#include "engine/core/EventLog.h"

#include <string>

namespace Engine {

void EventShareSheet::ShareFile(const std::filesystem::path& file, std::string_view subject,
                                std::string_view text) {
    if (EventLog::Enabled()) {
        EventLog::Emit(
            "share",
            {{"path", file.string()}, {"subject", std::string(subject)}, {"text", std::string(text)}});
    }
}

} // namespace Engine
