#pragma once

#include "engine/net/HttpClient.h"
#include "engine/net/HttpLimits.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The desktop's HTTP backend: libcurl's multi interface, driven from Poll on the main thread.
// No call blocks: Poll moves every transfer on as far as it can without waiting, then hands
// out the ones that finished. Several requests run at once; http and https addresses are
// taken, nothing else, and redirects are not followed.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Poll() override;
    void AwaitAll() override;
    // Requests sent and not yet handed out.
    std::size_t InFlight() const { return transfers.size() + refused.size(); }

protected:
    void Send(std::string url, ResponseHandler onResponse) override;

private:
    struct Transfer;

    static std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* transfer);
    void StartCurl();

    HttpLimits limits;
    bool started = false;
    void* multi = nullptr; // CURLM*, kept out of the header
    std::list<std::unique_ptr<Transfer>> transfers;
    // Requests curl would not take, answered with status 0 at the next poll.
    std::vector<ResponseHandler> refused;
};

} // namespace Engine
