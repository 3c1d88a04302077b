#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// The answer to a request: the HTTP status and the body as text, held in memory. Status 0:
// no answer came (no network, refused, timed out).
struct HttpResponse {
    int status = 0;
    std::string body;
};

// Web requests for the online services (the leaderboard), the backend a platform's HTTP
// library plugs in as. Requests run in the background; Poll, called once a frame on the
// main thread, hands each finished one to its handler, so game code never meets another
// thread.
class HttpClient {
public:
    using ResponseHandler = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;
    virtual void Get(std::string url, ResponseHandler onResponse) = 0;
    virtual void Poll() = 0;
};

// No network: every request is answered at the next poll with status 0, as an unreachable
// server would be, so callers take their offline path and never wait for ever.
class NullHttpClient final : public HttpClient {
public:
    void Get(std::string /*url*/, ResponseHandler onResponse) override {
        unanswered.push_back(std::move(onResponse));
    }

    void Poll() override {
        // A handler may ask again: that request is answered at the next poll.
        const std::vector<ResponseHandler> due = std::exchange(unanswered, {});
        for (const ResponseHandler& onResponse : due) {
            onResponse(HttpResponse{});
        }
    }

private:
    std::vector<ResponseHandler> unanswered;
};

} // namespace Engine
