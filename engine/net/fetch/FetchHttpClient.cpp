/*
 * Runs each request as a browser fetch and queues its answer for the next Poll. Send keeps a
 * Transfer for the running fetch and passes its address along as userData; Finished, the callback
 * for success and error alike, finds the client through it, moves handler and answer into done and
 * drops the Transfer. A request that cannot start goes straight into done with status 0.
 */
#include "engine/net/fetch/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Engine {

namespace {

bool IsWebAddress(std::string_view url) {
    const auto startsWith = [url](std::string_view scheme) {
        return url.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
               });
    };
    return startsWith("http://") || startsWith("https://");
}

} // namespace

FetchHttpClient::FetchHttpClient(HttpLimits httpLimits) : limits(httpLimits) {}

FetchHttpClient::~FetchHttpClient() {
    for (const std::unique_ptr<Transfer>& transfer : transfers) {
        // Closing a running fetch aborts it; a late callback finds no owner.
        transfer->fetch->userData = nullptr;
        emscripten_fetch_close(transfer->fetch);
    }
}

void FetchHttpClient::Send(std::string url, ResponseHandler onResponse) {
    if (!IsWebAddress(url)) {
        // Queued, not called: a handler must not run inside Send.
        done.emplace_back(std::move(onResponse), HttpResponse{});
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->owner = this;
    transfer->onResponse = std::move(onResponse);
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(limits.total.count());
    attributes.onsuccess = &Finished;
    attributes.onerror = &Finished;
    // The Transfer lives on the heap, so this address stays valid when its unique_ptr moves into
    // the list.
    attributes.userData = transfer.get();
    transfer->fetch = emscripten_fetch(&attributes, url.c_str());
    if (transfer->fetch == nullptr) {
        done.emplace_back(std::move(transfer->onResponse), HttpResponse{});
        return;
    }
    transfers.push_back(std::move(transfer));
}

void FetchHttpClient::Finished(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (transfer == nullptr) {
        return;
    }
    FetchHttpClient& client = *transfer->owner;
    HttpResponse response;
    // The browser has brought the whole body; only its beginning is kept past the limit.
    response.status = fetch->status;
    // A body of exactly the limit counts as whole. At the default 1048576, one of 1048577 bytes
    // loses its last byte and is marked truncated.
    response.truncated = fetch->numBytes > client.limits.largestBody;
    response.body.assign(fetch->data, static_cast<std::size_t>(
                                          std::min<uint64_t>(fetch->numBytes, client.limits.largestBody)));
    client.done.emplace_back(std::move(transfer->onResponse), std::move(response));
    // Closing frees the fetch and its data, so status and body are copied out before it.
    emscripten_fetch_close(fetch);
    client.transfers.remove_if(
        [transfer](const std::unique_ptr<Transfer>& t) { return t.get() == transfer; });
}

void FetchHttpClient::Poll() {
    // A handler may ask again: that request is answered at a later poll.
    const auto due = std::exchange(done, {});
    for (const auto& [onResponse, response] : due) {
        onResponse(response);
    }
}

} // namespace Engine
