#include "engine/net/HttpClient.h"

#include "engine/core/EventLog.h"

#include <cstdio>
#include <exception>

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
            std::fprintf(stderr, "velmora: handling a web answer failed: %s\n", error.what());
        }
    });
}

HttpClient& HttpClient::Offline() {
    static NullHttpClient offline;
    return offline;
}

} // namespace Engine
