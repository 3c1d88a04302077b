#include "engine/net/HttpClient.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace Engine {

void HttpClient::Get(std::string url, ResponseHandler onResponse) {
    if (EventLog::Enabled()) {
        EventLog::Emit("http", {{"op", "request"}});
    }
    // The poll runs inside the frame loop, which no handler's failure may leave.
    Send(std::move(url), [onResponse = std::move(onResponse)](const HttpResponse& response) {
        if (EventLog::Enabled()) {
            EventLog::Emit("http", {{"op", "done"}, {"status", response.status}});
        }
        if (!onResponse) {
            return;
        }
        try {
            onResponse(response);
        } catch (const std::exception& error) {
            ReportError(std::string("handling a web answer failed: ") + error.what());
        }
    });
}

HttpClient& HttpClient::Offline() {
    static NullHttpClient offline;
    return offline;
}

} // namespace Engine
