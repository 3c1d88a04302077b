#pragma once

#include "engine/net/HttpClient.h"
#include "engine/net/HttpLimits.h"

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct emscripten_fetch_t;

namespace Engine {

// The browser's HTTP backend: the page's own fetch (emscripten_fetch), so a request goes out
// as any the page makes and is answered only when the server allows the page's origin. The
// browser runs the transfers and calls back on the main thread; Poll hands the finished ones
// out in the order they finished. http and https addresses are taken, nothing else; the
// browser follows redirects itself (a page cannot ask it not to). A transfer past the total
// time or with a body over the largest size ends with status 0.
class FetchHttpClient final : public HttpClient {
public:
    explicit FetchHttpClient(HttpLimits limits = {});
    // Transfers still running are broken off; their handlers are dropped.
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void Poll() override;

protected:
    void Send(std::string url, ResponseHandler onResponse) override;

private:
    struct Transfer {
        FetchHttpClient* owner = nullptr;
        ResponseHandler onResponse;
        emscripten_fetch_t* fetch = nullptr;
    };

    static void Finished(emscripten_fetch_t* fetch);

    HttpLimits limits;
    std::list<std::unique_ptr<Transfer>> transfers;
    std::vector<std::pair<ResponseHandler, HttpResponse>> done;
};

} // namespace Engine
