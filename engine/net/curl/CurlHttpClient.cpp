#include "engine/net/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <utility>

namespace Engine {

struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    std::string url; // curl reads it until the transfer is cleaned up
    std::string body;
    std::size_t largestBody = 0;
    bool truncated = false;
    ResponseHandler onResponse;
};

namespace {

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

long Milliseconds(std::chrono::milliseconds duration) {
    return static_cast<long>(duration.count());
}

} // namespace

CurlHttpClient::CurlHttpClient(HttpLimits requestLimits) : limits(requestLimits) {}

CurlHttpClient::~CurlHttpClient() {
    if (!started) {
        return;
    }
    for (const auto& transfer : transfers) {
        curl_multi_remove_handle(Multi(multi), transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    curl_multi_cleanup(Multi(multi));
    curl_global_cleanup();
}

// curl and the TLS library under it set themselves up on the first request, not at the game's
// start: most runs send none before the leaderboard screen opens, and the set-up costs the
// start several milliseconds and a few MiB of touched memory.
void CurlHttpClient::StartCurl() {
    started = true;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
}

// At the largest body the beginning is kept and the transfer broken off (curl then reports a
// write error, which the poll reads as a truncated answer).
std::size_t CurlHttpClient::KeepBody(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto& kept = *static_cast<Transfer*>(transfer);
    const std::size_t bytes = size * count;
    if (kept.body.size() + bytes > kept.largestBody) {
        kept.body.append(data, kept.largestBody - kept.body.size());
        kept.truncated = true;
        return 0;
    }
    kept.body.append(data, bytes);
    return bytes;
}

void CurlHttpClient::Send(std::string url, ResponseHandler onResponse) {
    auto transfer = std::make_unique<Transfer>();
    transfer->url = std::move(url);
    transfer->largestBody = limits.largestBody;
    transfer->onResponse = std::move(onResponse);
    if (!started) {
        StartCurl();
    }
    transfer->easy = multi != nullptr ? curl_easy_init() : nullptr;
    if (transfer->easy == nullptr) {
        refused.push_back(std::move(transfer->onResponse));
        return;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Signals would break the frame loop's own; the resolver runs in curl's thread instead.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connect));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(limits.total));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttpClient::KeepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (curl_multi_add_handle(Multi(multi), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        refused.push_back(std::move(transfer->onResponse));
        return;
    }
    transfers.push_back(std::move(transfer));
}

// The transfers' own time limits end the wait; curl's poll wakes for their timers.
void CurlHttpClient::AwaitAll() {
    if (multi == nullptr || transfers.empty()) {
        return;
    }
    for (int running = 1; running > 0;) {
        curl_multi_perform(Multi(multi), &running);
        if (running > 0) {
            curl_multi_poll(Multi(multi), nullptr, 0, 100, nullptr);
        }
    }
}

void CurlHttpClient::Poll() {
    std::vector<std::pair<ResponseHandler, HttpResponse>> finished;
    for (ResponseHandler& onResponse : std::exchange(refused, {})) {
        finished.emplace_back(std::move(onResponse), HttpResponse{});
    }
    if (multi != nullptr && !transfers.empty()) {
        int running = 0;
        curl_multi_perform(Multi(multi), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi), &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            void* owner = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
            // A body over the limit ends the transfer with a write error, its beginning kept.
            const bool truncated = result == CURLE_WRITE_ERROR && static_cast<Transfer*>(owner)->truncated;
            HttpResponse response;
            if (result == CURLE_OK || truncated) {
                long status = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                response.status = static_cast<int>(status);
                response.truncated = truncated;
            }
            curl_multi_remove_handle(Multi(multi), easy);
            curl_easy_cleanup(easy);
            for (auto it = transfers.begin(); it != transfers.end(); ++it) {
                if (it->get() == owner) {
                    if (result == CURLE_OK || truncated) {
                        response.body = std::move((*it)->body);
                    }
                    finished.emplace_back(std::move((*it)->onResponse), std::move(response));
                    transfers.erase(it);
                    break;
                }
            }
        }
    }
    // Handlers run last: one that asks again adds a transfer to a list no longer walked.
    for (const auto& [onResponse, response] : finished) {
        onResponse(response);
    }
}

} // namespace Engine
