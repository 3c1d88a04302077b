/*
 * Runs an HTTP server on its own thread and answers board requests from entries held in memory.
 * The request handler looks at the chosen fault first, and only then at the two paths it knows,
 * adding an entry or reading the board. The handler and the test's calls share the entries, the
 * fault and the delay under one mutex. Handlers that wait do so on the condition variable, which
 * frees that mutex meanwhile. Stop sets the stopping flag and wakes them before it joins the
 * listener.
 */
#include "tests/support/DreamloDouble.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Velmora::Testing {
namespace {

// The reverse of the game's form-style escaping: "+" is a blank, "%xx" a byte.
std::string FormDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            // The check above leaves two characters after the "%": "%2B" gives 0x2B, a "+". Where
            // they are no hex digits, byte stays 0.
            int byte = 0;
            std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16);
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

using namespace std::string_view_literals;

// No board line in it has a name and a whole number.
constexpr std::string_view GarbageBody = "\x01\xff<html>|\n|||\nAnna\n\0zz|x12|\nBen|1e9\n"sv;

// The leading slash gives an empty first segment, so "/lb/x/pipe" becomes "", "lb", "x", "pipe":
// four parts, with "lb" at index 1. A slash at the end adds no segment.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> segments;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        segments.push_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return segments;
}

} // namespace

DreamloDouble::DreamloDouble() : server(std::make_unique<httplib::Server>()) {
    server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        switch (fault) {
        case Fault::NeverAnswer:
            // The wait gives up the mutex, so the test can still call the double while this
            // request hangs.
            wake.wait(lock, [this] { return stopping; });
            return;
        case Fault::OneBytePerSecond:
            // The server calls this provider after the handler has returned and let go of its
            // lock, so each call takes the mutex itself. Returning false ends the body when the
            // double stops.
            response.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                std::unique_lock trickle(mutex);
                if (wake.wait_for(trickle, std::chrono::seconds(1), [this] { return stopping; })) {
                    return false;
                }
                return sink.write("x", 1);
            });
            return;
        case Fault::Garbage:
            response.set_content(std::string(GarbageBody), "text/plain");
            return;
        case Fault::HugeBody:
            response.set_content(std::string(std::size_t{8} << 20, 'x'), "text/plain");
            return;
        case Fault::ErrorStatus:
            response.status = 500;
            response.set_content("Internal error", "text/plain");
            return;
        // SetFault stops the server before it stores RefuseConnections, so that value needs no
        // answer of its own here.
        case Fault::None:
        case Fault::RefuseConnections:
            break;
        }
        // /lb/<code>/add-pipe/<name>/<level> and /lb/<code>/pipe, the name as it was sent.
        const std::string_view target(request.target);
        // The raw target is split before decoding, so a "%2F" inside a name does not become a
        // further segment.
        const std::vector<std::string_view> parts = Segments(target.substr(0, target.find('?')));
        if (parts.size() == 6 && parts[1] == "lb" && parts[2] == WriteCode && parts[3] == "add-pipe") {
            int level = 0;
            const auto [end, error] =
                std::from_chars(parts[5].data(), parts[5].data() + parts[5].size(), level);
            // The whole segment has to be a number that fits an int: "12x" stops at the "x" and is
            // refused, and is not counted as an add request.
            if (error != std::errc() || end != parts[5].data() + parts[5].size()) {
                response.status = 400;
                return;
            }
            ++addRequests;
            // A new name starts with this level and a known one keeps its old value until the max:
            // 5 stored and 3 sent stays 5, 9 sent becomes 9.
            int& kept = entries.try_emplace(FormDecode(parts[4]), level).first->second;
            kept = std::max(kept, level);
            // As the board's own service does: an add-pipe answers the board with the entry in it.
            response.set_content(BoardText(), "text/plain");
            return;
        }
        if (parts.size() == 4 && parts[1] == "lb" && parts[2] == ReadCode && parts[3] == "pipe") {
            // The mutex is free during the delay, so entries added meanwhile are in the answer. A
            // true result means the double is stopping.
            if (wake.wait_for(lock, readDelay, [this] { return stopping; })) {
                return;
            }
            if (boardText) {
                response.set_content(*boardText, "text/plain");
                return;
            }
            response.set_content(BoardText(), "text/plain");
            return;
        }
        response.status = 404;
    });
    // One request a connection: nothing lingers in a kept-alive connection when the double stops.
    server->set_keep_alive_max_count(1);
    // Binding comes before the thread starts, so the port is known and a failure is thrown from
    // the constructor.
    port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        throw std::runtime_error("the leaderboard double cannot listen on the loopback address");
    }
    listener = std::thread([this] { server->listen_after_bind(); });
    // The server's stop acts only once it is running; without this wait, a Stop right after
    // construction could miss it and then hang in join.
    while (!server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string DreamloDouble::BoardText() const {
    std::vector<std::pair<std::string, int>> board(entries.begin(), entries.end());
    // The map hands the entries over by name, and the stable sort keeps that order among equal
    // levels: Anna 3, Ben 7, Cid 3 come out as Ben, Anna, Cid with indices 0, 1, 2.
    std::stable_sort(board.begin(), board.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (std::size_t i = 0; i < board.size(); ++i) {
        text += board[i].first + "|" + std::to_string(board[i].second) + "|0||12/25/2026 10:00:00 AM|" +
                std::to_string(i) + "\n";
    }
    return text;
}

void DreamloDouble::DelayReads(std::chrono::milliseconds delay) {
    const std::lock_guard lock(mutex);
    readDelay = delay;
}

DreamloDouble::~DreamloDouble() {
    Stop();
}

void DreamloDouble::Stop() {
    {
        // The flag changes under the mutex so that no waiter misses it between its check and its
        // sleep. The lock ends before the join, because woken handlers need it to finish.
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    server->stop();
    // A second call, such as the destructor's after RefuseConnections, finds nothing left to join.
    if (listener.joinable()) {
        listener.join();
    }
}

std::string DreamloDouble::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port) + "/lb/";
}

void DreamloDouble::SetFault(Fault newFault) {
    // Stop takes the mutex itself, so it has to run before the lock below. Nothing clears stopping
    // again, so a later fault does not bring the server back.
    if (newFault == Fault::RefuseConnections) {
        Stop();
    }
    const std::scoped_lock lock(mutex);
    fault = newFault;
}

void DreamloDouble::AnswerBoardWith(std::optional<std::string> text) {
    const std::scoped_lock lock(mutex);
    boardText = std::move(text);
}

// Leaves the request count alone, so AddRequests tells only of what came over HTTP.
void DreamloDouble::Add(const std::string& name, int level) {
    const std::scoped_lock lock(mutex);
    int& kept = entries.try_emplace(name, level).first->second;
    kept = std::max(kept, level);
}

std::map<std::string, int> DreamloDouble::Entries() const {
    const std::scoped_lock lock(mutex);
    return entries;
}

int DreamloDouble::AddRequests() const {
    const std::scoped_lock lock(mutex);
    return addRequests;
}

std::filesystem::path WriteBoardSettings(const std::filesystem::path& file, const std::string& baseUrl) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // return. baseUrl goes in unescaped and must hold no quotes or backslashes.
    std::ofstream(file) << R"({"leaderboard": {"base_url": ")" << baseUrl << R"(", "write_code": ")"
                        << DreamloDouble::WriteCode << R"(", "read_code": ")" << DreamloDouble::ReadCode
                        << R"("}})";
    return file;
}

} // namespace Velmora::Testing
