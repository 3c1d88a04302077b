#include "engine/net/curl/CurlHttpClient.h"

#include "engine/net/curl/CurlLibrary.h"

#include <algorithm>
#include <list>
#include <system_error>

namespace Engine {

namespace {

struct Transfer {
    CURL* easy = nullptr;
    std::uint64_t id = 0;
    std::string url; // curl reads it until the transfer is cleaned up
    std::string body;
    std::size_t largestBody = 0;
    bool truncated = false;
};

long Milliseconds(std::chrono::milliseconds duration) {
    return static_cast<long>(duration.count());
}

// How long the worker sleeps in curl's poll when nothing wakes it: new requests do (curl's
// wake-up), and so do the transfers' sockets and timers.
constexpr int PollTimeoutMs = 1000;

// At the largest body the beginning is kept and the transfer broken off (curl then reports a
// write error, which the worker reads as a truncated answer).
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* transfer) {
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

// Sets up a transfer's easy handle; false when curl would not take it.
bool Prepare(const CurlLibrary& curl, Transfer& transfer, const HttpLimits& limits) {
    transfer.easy = curl.easyInit();
    if (transfer.easy == nullptr) {
        return false;
    }
    CURL* easy = transfer.easy;
    curl.easySetopt(easy, CURLOPT_URL, transfer.url.c_str());
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(easy, CURLOPT_HTTPGET, 1L);
    curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Signals would break the frame loop's own; the resolver runs in curl's thread instead.
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Cleaning up a transfer whose resolver thread is still waiting on a silent DNS server
    // would otherwise wait for that thread (seconds), holding every other transfer and the
    // client's shutdown: curl leaves the thread to end by itself instead.
    curl.easySetopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connect));
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(limits.total));
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl.easySetopt(easy, CURLOPT_PRIVATE, &transfer);
    return true;
}

} // namespace

CurlHttpClient::CurlHttpClient(HttpLimits requestLimits) : limits(requestLimits) {}

CurlHttpClient::~CurlHttpClient() {
    if (!worker.joinable()) {
        return;
    }
    {
        const std::scoped_lock guard(lock);
        stopping = true;
        if (wakeable != nullptr) {
            CurlLibrary::Open()->multiWakeup(static_cast<CURLM*>(wakeable));
        }
    }
    changed.notify_all();
    worker.join();
}

void CurlHttpClient::Send(std::string url, ResponseHandler onResponse) {
    const std::uint64_t id = ++lastId;
    handlers.emplace_back(id, std::move(onResponse));
    {
        const std::scoped_lock guard(lock);
        inbox.push_back(Request{id, std::move(url)});
        ++unanswered;
        if (wakeable != nullptr) {
            CurlLibrary::Open()->multiWakeup(static_cast<CURLM*>(wakeable));
        }
    }
    changed.notify_all();
    // libcurl and the TLS library under it are loaded and set up on the worker at the first
    // request, not at the game's start (CurlLibrary): most runs send none before the
    // leaderboard screen opens, and the set-up costs several milliseconds and a few MiB.
    if (!worker.joinable()) {
        StartWorker();
    }
}

void CurlHttpClient::StartWorker() {
    try {
        worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to send on: what waits is answered as unreachable, and the next request
        // tries again.
        const std::scoped_lock guard(lock);
        for (const Request& request : std::exchange(inbox, {})) {
            answered.push_back(Answer{request.id, HttpResponse{}});
        }
        unanswered = 0;
    }
}

void CurlHttpClient::Run() {
    const CurlLibrary* curl = CurlLibrary::Open();
    if (curl != nullptr) {
        curl->globalInit(CURL_GLOBAL_DEFAULT);
    }
    CURLM* multi = curl != nullptr ? curl->multiInit() : nullptr;
    {
        const std::scoped_lock guard(lock);
        wakeable = multi;
    }
    std::list<Transfer> transfers;
    std::vector<Request> taken;
    std::vector<Answer> done;
    for (;;) {
        {
            std::unique_lock guard(lock);
            // Idle: sleep until a request comes or the client goes.
            changed.wait(guard, [&] { return stopping || !inbox.empty() || !transfers.empty(); });
            if (stopping) {
                break;
            }
            std::swap(taken, inbox);
        }
        for (Request& request : taken) {
            Transfer& transfer = transfers.emplace_back();
            transfer.id = request.id;
            transfer.url = std::move(request.url);
            transfer.largestBody = limits.largestBody;
            if (multi == nullptr || !Prepare(*curl, transfer, limits) ||
                curl->multiAddHandle(multi, transfer.easy) != CURLM_OK) {
                if (transfer.easy != nullptr) {
                    curl->easyCleanup(transfer.easy);
                }
                done.push_back(Answer{transfer.id, HttpResponse{}});
                transfers.pop_back();
            }
        }
        taken.clear();
        if (multi != nullptr && !transfers.empty()) {
            int running = 0;
            curl->multiPerform(multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl->multiInfoRead(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                CURL* easy = message->easy_handle;
                const CURLcode result = message->data.result;
                void* owner = nullptr;
                curl->easyGetinfo(easy, CURLINFO_PRIVATE, &owner);
                // A body over the limit ends the transfer with a write error, its beginning kept.
                const bool truncated =
                    result == CURLE_WRITE_ERROR && static_cast<Transfer*>(owner)->truncated;
                HttpResponse response;
                if (result == CURLE_OK || truncated) {
                    long status = 0;
                    curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                    response.status = static_cast<int>(status);
                    response.truncated = truncated;
                }
                curl->multiRemoveHandle(multi, easy);
                curl->easyCleanup(easy);
                const auto finished = std::find_if(transfers.begin(), transfers.end(),
                                                   [owner](const Transfer& each) { return &each == owner; });
                if (finished != transfers.end()) {
                    if (result == CURLE_OK || truncated) {
                        response.body = std::move(finished->body);
                    }
                    done.push_back(Answer{finished->id, std::move(response)});
                    transfers.erase(finished);
                }
            }
        }
        if (!done.empty()) {
            {
                const std::scoped_lock guard(lock);
                unanswered -= done.size();
                for (Answer& answer : done) {
                    answered.push_back(std::move(answer));
                }
            }
            done.clear();
            changed.notify_all();
        }
        if (multi != nullptr && !transfers.empty()) {
            curl->multiPoll(multi, nullptr, 0, PollTimeoutMs, nullptr);
        }
    }
    // The client is going: what is still in flight is dropped.
    for (const Transfer& transfer : transfers) {
        curl->multiRemoveHandle(multi, transfer.easy);
        curl->easyCleanup(transfer.easy);
    }
    {
        const std::scoped_lock guard(lock);
        wakeable = nullptr;
    }
    if (curl != nullptr) {
        curl->multiCleanup(multi);
        curl->globalCleanup();
    }
}

// The transfers' own time limits end the wait.
void CurlHttpClient::AwaitAll() {
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return unanswered == 0; });
}

void CurlHttpClient::Poll() {
    {
        const std::scoped_lock guard(lock);
        std::swap(handingOut, answered);
    }
    // Handlers run last, off the lock: one that asks again adds a request for a later poll.
    for (Answer& answer : handingOut) {
        const auto owner = std::find_if(handlers.begin(), handlers.end(),
                                        [&answer](const auto& each) { return each.first == answer.id; });
        if (owner == handlers.end()) {
            continue;
        }
        ResponseHandler onResponse = std::move(owner->second);
        handlers.erase(owner);
        onResponse(answer.response);
    }
    handingOut.clear();
}

} // namespace Engine
