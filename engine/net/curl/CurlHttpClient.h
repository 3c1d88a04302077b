#pragma once

#include "engine/net/HttpClient.h"
#include "engine/net/HttpLimits.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {

// The desktop's HTTP backend: libcurl's multi interface, run on a thread of the client's own
// that makes every curl call, so nothing curl waits on (a resolver that never answers, a TLS
// set-up) ever holds a frame. Poll takes the answers that thread finished, in the order they
// finished, and hands them to their handlers on the calling thread; handlers never leave it.
// Several requests run at once; http and https addresses are taken, nothing else, and
// redirects are not followed.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits = {});
    // Drops what is still in flight, without waiting for its resolver.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Poll() override;
    void AwaitAll() override;
    // Requests sent and not yet handed out.
    std::size_t InFlight() const { return handlers.size(); }

protected:
    void Send(std::string url, ResponseHandler onResponse) override;

private:
    struct Request {
        std::uint64_t id = 0;
        std::string url;
    };
    struct Answer {
        std::uint64_t id = 0;
        HttpResponse response;
    };
    void StartWorker();
    // The worker's loop: takes new requests, moves the transfers on, posts what finished.
    void Run();

    HttpLimits limits;
    std::uint64_t lastId = 0;
    // Owned by the calling thread only: the worker sees ids, never a handler.
    std::vector<std::pair<std::uint64_t, ResponseHandler>> handlers;
    std::vector<Answer> handingOut;

    // Shared with the worker, under the lock.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Request> inbox;
    std::vector<Answer> answered;
    std::size_t unanswered = 0;
    bool stopping = false;
    void* wakeable = nullptr; // the worker's CURLM*, once it has one

    std::thread worker; // started by the first request
};

} // namespace Engine
