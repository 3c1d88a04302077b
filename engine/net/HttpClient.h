#pragma once

#include "engine/core/BackendSlot.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// The answer to a request: the HTTP status and the body as text, held in memory. Status 0:
// no answer came (no network, refused, timed out, broken off).
struct HttpResponse {
    int status = 0;
    std::string body;
    // The body was longer than the backend keeps: body holds its first bytes up to that limit,
    // and the status is the server's. A caller that needs the whole body checks this.
    bool truncated = false;

    // The server answered and took the request.
    bool Succeeded() const { return status >= 200 && status < 300; }
};

// Web requests for the online services (the leaderboard), the backend a platform's HTTP
// library plugs in as. Requests run without holding up the frame; Poll, called once a frame
// on the main thread, hands each finished one to its handler in the order they finished, so
// game code never meets another thread. Every request is answered in bounded time (a backend
// limits the time to connect and the whole transfer), unless the client is destroyed first:
// then its handler is dropped.
//
// A request's address may hold a secret (an account's write code): nothing here logs or
// prints an address. The event log hears "http" {"op": "request"} for each request and
// "http" {"op": "done", "status": N} for each answer.
class HttpClient {
public:
    using ResponseHandler = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;
    // Starts a GET of url; its handler runs at a later Poll, never inside Get.
    void Get(std::string url, ResponseHandler onResponse);
    virtual void Poll() = 0;
    // Blocks until every request sent so far has finished, each within the backend's limits,
    // so that the next Poll hands them all out. A run on a fixed clock (headless) waits so,
    // and its answers come in the same frames on any machine and network. A backend that
    // must not block (the browser's) and one that answers at once wait for nothing.
    virtual void AwaitAll() {}

    // The client game code sends through; the host installs the platform's. Without one, the
    // do-nothing client below answers.
    [[nodiscard]] static BackendSlot<HttpClient>::Scope Use(HttpClient& client) { return slot.Use(client); }
    static HttpClient& Current() { return slot.Current(); }

protected:
    virtual void Send(std::string url, ResponseHandler onResponse) = 0;

private:
    static HttpClient& Offline();

    static inline constinit BackendSlot<HttpClient> slot{&Offline};
};

// No network: every request is answered at the next poll with status 0, as an unreachable
// server would be, so callers take their offline path and never wait for ever.
class NullHttpClient final : public HttpClient {
public:
    void Poll() override {
        // A handler may ask again: that request is answered at the next poll.
        const std::vector<ResponseHandler> due = std::exchange(unanswered, {});
        for (const ResponseHandler& onResponse : due) {
            onResponse(HttpResponse{});
        }
    }

protected:
    void Send(std::string /*url*/, ResponseHandler onResponse) override {
        unanswered.push_back(std::move(onResponse));
    }

private:
    std::vector<ResponseHandler> unanswered;
};

} // namespace Engine
