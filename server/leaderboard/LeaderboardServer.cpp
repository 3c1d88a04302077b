/*
 * Serves the boards over HTTP. A request passes the size limits in the pre-routing handler, then
 * Answer sends it to the health check or to AnswerBoard, which parses the target, matches its code
 * to a board, and reads or writes through the store. The logger runs after the response and works
 * out the board again from the target. Handlers run on several pool threads at once, sharing the
 * settings, the store and the write limit. Bind must come before Serve, which blocks until Stop is
 * called from another thread.
 */
#include "server/leaderboard/LeaderboardServer.h"

#include "server/leaderboard/BoardPath.h"
#include "server/leaderboard/EntryText.h"
#include "server/leaderboard/PipeText.h"
#include "server/leaderboard/SecretCompare.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <thread>

namespace Velmora::Board {
namespace {

using SteadyClock = std::chrono::steady_clock;

// When the request this thread serves came in: httplib serves a request on one thread from
// routing to the log.
thread_local SteadyClock::time_point requestStart;

void Refuse(httplib::Response& response, int status, std::string_view text) {
    response.status = status;
    response.set_content("ERROR: " + std::string(text), "text/plain");
}

// Milliseconds are split into whole seconds for the calendar and a rest for the fraction: 1500
// gives "1970-01-01T00:00:01.500Z".
std::string IsoTime(int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms % 1000));
    return text;
}

// Every board's codes out of a text that is logged, wherever in it they are.
std::string WithoutCodes(std::string text, const std::vector<BoardCodes>& boards) {
    for (const BoardCodes& board : boards) {
        for (const std::string* code : {&board.writeCode, &board.readCode}) {
            // An empty code would be found at each position without end, so the loop does not run
            // for one.
            for (std::size_t at = text.find(*code); !code->empty() && at != std::string::npos;
                 at = text.find(*code, at)) {
                text.replace(at, code->size(), "<code>");
            }
        }
    }
    return text;
}

} // namespace

// Which board a code opened, and whether as its write code. A null board means that no code
// matched. The pointer goes into settings.boards, so that list must not change while requests are
// served.
struct LeaderboardServer::Match {
    const BoardCodes* board = nullptr;
    bool write = false;
};

// Milliseconds since the epoch, the unit of Entry::dateMs and the one IsoTime expects.
int64_t LeaderboardServer::SystemClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LeaderboardServer::LeaderboardServer(ServerSettings serverSettings, std::unique_ptr<BoardStore> boards,
                                     LogSink logSink, Clock now)
    : settings(std::move(serverSettings)), store(std::move(boards)), log(std::move(logSink)),
      clock(std::move(now)), writeLimit(settings.writeRate), server(std::make_unique<httplib::Server>()) {
    // At least one thread, since a pool of none would accept connections and answer nothing.
    const std::size_t threads = std::max<std::size_t>(1, settings.threads);
    server->new_task_queue = [threads] {
        return new httplib::ThreadPool(threads);
    };
    // The game sends GETs without a body; a slow or silent client is dropped soon.
    server->set_payload_max_length(4096);
    server->set_read_timeout(5, 0);
    server->set_write_timeout(5, 0);
    // A kept-alive connection occupies a pool thread while it waits for its next request, so this
    // timeout decides how soon an idle client frees the thread.
    server->set_keep_alive_timeout(settings.keepAliveSeconds);
    server->set_tcp_nodelay(true);
    server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // Taken before the limits are checked, so that LogAccess has a start time for requests
        // refused here too.
        requestStart = SteadyClock::now();
        if (request.target.size() > settings.mostTargetBytes) {
            Refuse(response, 414, "the address is too long");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (request.headers.size() > settings.mostHeaders) {
            Refuse(response, 431, "too many headers");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Decoded paths may hold line breaks, which "." does not match.
    server->Get("[\\s\\S]*", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    });
    // The browser asks before a request it may not send unasked.
    server->Options("[\\s\\S]*", [this](const httplib::Request& request, httplib::Response& response) {
        AllowOrigin(request, response);
        response.set_header("Access-Control-Allow-Methods", "GET");
        response.set_header("Access-Control-Max-Age", "86400");
        response.status = 204;
    });
    server->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        LogAccess(request, response);
    });
}

LeaderboardServer::~LeaderboardServer() {
    Stop();
}

// Port 0 lets the system choose a free port, so callers must use the returned number rather than
// the one they passed.
int LeaderboardServer::Bind(const std::string& host, int port) {
    const int bound =
        port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    }
    return bound;
}

// serving is raised before stopping is looked at, while Stop raises stopping before it looks at
// serving, so two overlapping calls cannot both miss each other. After an earlier Stop the
// listening is skipped. done is set in either case and releases a Stop that is still waiting.
void LeaderboardServer::Serve() {
    serving = true;
    if (!stopping) {
        server->listen_after_bind();
    }
    done = true;
}

// May be called more than once, as the destructor calls it too. If Serve was never entered,
// serving is false and there is no wait.
void LeaderboardServer::Stop() {
    stopping = true;
    // httplib stops only a server that has begun to listen: a Stop that comes as Serve starts
    // waits for that.
    while (serving && !server->is_running() && !done) {
        std::this_thread::yield();
    }
    server->stop();
}

void LeaderboardServer::Answer(const httplib::Request& request, httplib::Response& response) {
    // Set before the answer is chosen, so that a browser page can also read the refusals and not
    // just the successes.
    AllowOrigin(request, response);
    if (request.path == "/health") {
        AnswerHealth(response);
    } else {
        AnswerBoard(request, response);
    }
}

void LeaderboardServer::AnswerHealth(httplib::Response& response) {
    try {
        // Asks the database as well, so a running server whose database is down reports 503 rather
        // than ok.
        store->Ping();
        response.set_content(R"({"status":"ok"})", "application/json");
    } catch (const StoreError& error) {
        LogError(error.what());
        response.status = 503;
        response.set_content(R"({"status":"database unavailable"})", "application/json");
    }
}

void LeaderboardServer::AnswerBoard(const httplib::Request& request, httplib::Response& response) {
    // Parsed from the target as sent, not from httplib's decoded path, in which an escaped slash
    // in a name would look like a separator.
    const BoardPath path = ParseBoardPath(request.target);
    const Match match = FindBoard(path.code);
    const auto* add = std::get_if<AddRequest>(&path.request);
    // An unknown code and a valid code of the wrong kind get the same answer: an add sent with a
    // read code is a 404. This comes before the check for a bad request, so the reason for a
    // malformed request is told only to a holder of the right code.
    if (!match.board || match.write != path.writes) {
        Refuse(response, 404, "no such board");
        return;
    }
    if (const auto* bad = std::get_if<BadRequest>(&path.request)) {
        Refuse(response, 400, bad->reason);
        return;
    }
    const std::string& board = match.board->name;
    try {
        if (add) {
            // Asked before the name and the text are checked, so an add with a faulty name goes
            // through the limit too. An add that did not parse was answered above and does not
            // reach it.
            if (!writeLimit.Allow(ClientAddress(request), clock())) {
                Refuse(response, 429, "too many writes from this address; try again later");
                return;
            }
            if (const auto fault = NameFault(add->name)) {
                Refuse(response, 400, *fault);
                return;
            }
            if (const auto fault = TextFault(add->text)) {
                Refuse(response, 400, *fault);
                return;
            }
            // The entry's date is the server's clock, as the request carries none. The store
            // judges and writes in one step, so no check of the old standing is made here.
            const Verdict verdict = store->Submit(
                board, Entry{add->name, add->score, add->seconds, add->text, clock()}, settings.rule);
            // A refusal by the rule is sent as its bare text, without the "ERROR: " that Refuse
            // puts in front.
            if (Refuses(verdict)) {
                response.status = 403;
                response.set_content(std::string(RefusalText(verdict)), "text/plain");
                return;
            }
            response.set_content(add->answerBoard ? PipeText(store->Top(board, 0, settings.mostRead)) : "OK",
                                 "text/plain");
        } else if (const auto* read = std::get_if<ReadRequest>(&path.request)) {
            // Caps the answer's size: with mostRead at 100, a take of 500 gives 100, a take of 20
            // gives 20, and the -1 of a read without numbers gives 100.
            const int64_t take = read->take < 0 ? settings.mostRead : std::min(read->take, settings.mostRead);
            response.set_content(PipeText(store->Top(board, read->skip, take)), "text/plain");
        } else if (const auto* one = std::get_if<ReadOneRequest>(&path.request)) {
            const std::optional<RankedEntry> entry = store->Named(board, one->name);
            // A name without an entry is not an error; the body is just empty.
            response.set_content(entry ? PipeText({*entry}) : "", "text/plain");
        }
    } catch (const StoreError& error) {
        // The database's own message goes to the log only, and the client gets a general one.
        LogError(error.what());
        Refuse(response, 503, "the board is not available now");
    }
}

// A "*" in the settings wins over listed origins. A listed origin is echoed back, with Vary
// telling caches that the answer depends on who asked. For an unlisted origin no header is set,
// and the browser withholds the answer from the page.
void LeaderboardServer::AllowOrigin(const httplib::Request& request, httplib::Response& response) const {
    const std::string origin = request.get_header_value("Origin");
    const auto& allowed = settings.corsOrigins;
    if (std::find(allowed.begin(), allowed.end(), "*") != allowed.end()) {
        response.set_header("Access-Control-Allow-Origin", "*");
    } else if (!origin.empty() && std::find(allowed.begin(), allowed.end(), origin) != allowed.end()) {
        response.set_header("Access-Control-Allow-Origin", origin);
        response.set_header("Vary", "Origin");
    }
}

LeaderboardServer::Match LeaderboardServer::FindBoard(const std::string& code) const {
    // Every code of every board is compared, so the time taken tells nothing of which matched.
    Match match;
    for (const BoardCodes& board : settings.boards) {
        const bool write = SameSecret(code, board.writeCode);
        const bool read = SameSecret(code, board.readCode);
        // The loop goes on after a match, so of several matching boards the last one counts. A
        // board's two codes must differ: with equal ones the match is a write, and AnswerBoard
        // would refuse its reads.
        if (write || read) {
            match = Match{&board, write};
        }
    }
    return match;
}

std::string LeaderboardServer::ClientAddress(const httplib::Request& request) const {
    const auto& proxies = settings.trustedProxies;
    // The header counts only when the direct peer is a listed proxy; from another peer it is
    // ignored, as a client could send a new value each time to get round the write limit.
    if (std::find(proxies.begin(), proxies.end(), request.remote_addr) == proxies.end() ||
        !request.has_header("X-Forwarded-For")) {
        return request.remote_addr;
    }
    // The proxy appends the address it saw; what comes before it, the client may have made up.
    const std::string forwarded = request.get_header_value("X-Forwarded-For");
    // Takes what follows the last comma: "a, b" gives " b", trimmed below to "b". Without a comma
    // the whole value is used.
    std::string last =
        forwarded.substr(forwarded.rfind(',') == std::string::npos ? 0 : forwarded.rfind(',') + 1);
    // For a value of blanks alone the search gives npos and the erase empties the string; npos + 1
    // is then 0, so the next erase is valid too, and the peer's address is returned.
    last.erase(0, last.find_first_not_of(' '));
    last.erase(last.find_last_not_of(' ') + 1);
    return last.empty() ? request.remote_addr : last;
}

void LeaderboardServer::LogAccess(const httplib::Request& request, const httplib::Response& response) {
    const Match match = FindBoard(ParseBoardPath(request.target).code);
    // A code that matched nothing is masked as well, since it may be a real one mistyped.
    const char* label = !match.board ? "<code>" : match.write ? "<write>" : "<read>";
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - requestStart).count();
    const nlohmann::json line = {
        {"event", "access"},
        {"time", IsoTime(clock())},
        {"remote", request.remote_addr},
        {"method", request.method},
        {"target", WithoutCodes(TargetWithCode(request.target, label), settings.boards)},
        {"board", match.board ? match.board->name : ""},
        {"status", response.status},
        {"bytes", response.body.size()},
        {"ms", std::round(ms * 1000.0) / 1000.0}};
    // A name or an address may hold bytes that are not valid UTF-8, on which dump throws by
    // default; with replace they become replacement characters and the line is still logged.
    log(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LeaderboardServer::LogError(const std::string& what) {
    const nlohmann::json line = {{"event", "error"}, {"time", IsoTime(clock())}, {"message", what}};
    // One line of JSON like the access log, with the same handling of invalid bytes, as the
    // database's message may hold some.
    log(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace Velmora::Board
