/*
 * Turns the command line and an optional config file into ServerOptions. CLI11 writes plain values
 * straight into the options, while --listen and --board arrive as text and are split by ReadListen
 * and ReadBoard once parsing is over. Both return an empty string on success or the complaint to
 * print, and ParseServerOptions throws that complaint as a CLI11 error, so its own checks and the
 * library's end in the same place.
 */
#include "server/leaderboard/ServerOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace Velmora::Board {
namespace {

// "host:port", the port a whole number from 0 (any free one) to 65535.
std::string ReadListen(const std::string& text, ServerOptions& options) {
    // The last colon splits, so the colons inside "[::1]:8100" stay with the address. An empty
    // host, as in ":8100", is refused.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return "--listen takes HOST:PORT, as 127.0.0.1:8100";
    }
    int port = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and stops at the first character that is no
    // digit. So "80x" fails on stop != end, an empty port fails on error, and 70000 parses but
    // fails the range.
    const auto [stop, error] = std::from_chars(text.data() + colon + 1, end, port);
    if (error != std::errc() || stop != end || port < 0 || port > 65535) {
        return "--listen: the port of \"" + text + "\" is no number from 0 to 65535";
    }
    options.host = text.substr(0, colon);
    // "[::1]:8100": the address without its brackets.
    if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']') {
        options.host = options.host.substr(1, options.host.size() - 2);
    }
    options.port = port;
    return "";
}

// "NAME:WRITE:READ", none of them empty, the two codes different.
std::string ReadBoard(const std::string& text, ServerOptions& options) {
    // For "easy:w1:r1" first is 4 and second is 7, which gives "easy", "w1" and "r1". A third
    // colon is refused, so neither a name nor a code can contain one.
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos || text.find(':', second + 1) != std::string::npos) {
        return "--board takes NAME:WRITE:READ (the board's name, its write code and its read code)";
    }
    BoardCodes board{text.substr(0, first), text.substr(first + 1, second - first - 1),
                     text.substr(second + 1)};
    if (board.name.empty() || board.writeCode.empty() || board.readCode.empty()) {
        return "--board \"" + board.name + "\": the name and both codes must not be empty";
    }
    if (board.writeCode == board.readCode) {
        return "--board \"" + board.name + "\": the write code and the read code must differ";
    }
    for (const BoardCodes& other : options.settings.boards) {
        if (other.name == board.name) {
            return "--board \"" + board.name + "\" is given twice";
        }
        // Codes are compared across both roles: after "a:w1:r1", the board "b:r1:x" is refused
        // because its write code is the other's read code. One code therefore never fits two
        // boards. The messages name boards but leave the codes out.
        if (other.writeCode == board.writeCode || other.readCode == board.readCode ||
            other.writeCode == board.readCode || other.readCode == board.writeCode) {
            return "--board \"" + board.name + "\" shares a code with board \"" + other.name + "\"";
        }
    }
    options.settings.boards.push_back(std::move(board));
    return "";
}

} // namespace

ParsedOptions ParseServerOptions(int argc, char** argv) {
    CLI::App app{"velmora-leaderboard: the leaderboard service the game's leaderboard talks to"};
    app.set_config("--config", "", "read the options from this file (INI or TOML, one option a line)");
    ServerOptions options;
    std::string listen = "127.0.0.1:8100";
    std::vector<std::string> boards;
    // Taken from the settings before the option is added, because capture_default_str copies the
    // value at that moment for the help text.
    double shortestLevelSeconds = std::chrono::duration<double>(options.settings.rule.shortestLevel).count();
    app.add_option("--listen", listen, "HOST:PORT to listen on (port 0: a free one, logged)")
        ->capture_default_str();
    app.add_option("--database", options.database,
                   "an SQLite file (made when missing) or a postgresql:// URL")
        ->required();
    app.add_option("--board", boards, "NAME:WRITE:READ, a board and its write and read codes (repeatable)")
        ->required();
    app.add_option(
        "--cors-origin", options.settings.corsOrigins,
        "a web origin whose pages may read the answers, as https://game.example, or * (repeatable)");
    app.add_option("--trusted-proxy", options.settings.trustedProxies,
                   "the address of a reverse proxy whose X-Forwarded-For names the client (repeatable)");
    app.add_option("--shortest-level-seconds", shortestLevelSeconds,
                   "a name rises one level at most this often")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--writes-per-minute", options.settings.writeRate.perMinute,
                   "writes one address may send a minute after its burst (0: no limit)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--write-burst", options.settings.writeRate.burst, "writes one address may send at once")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--most-read", options.settings.mostRead, "the most lines a read answers")
        ->capture_default_str()
        ->check(CLI::Range(int64_t{1}, int64_t{1000000}));
    app.add_option("--threads", options.settings.threads, "threads serving requests")
        ->capture_default_str()
        ->check(CLI::Range(std::size_t{1}, std::size_t{256}));
    // CLI11 reports --help as a ParseError too, so the catch below serves both help and mistakes;
    // app.exit prints the text and returns the status, 0 for help.
    try {
        app.parse(argc, argv);
        if (const std::string problem = ReadListen(listen, options); !problem.empty()) {
            throw CLI::ValidationError(problem);
        }
        // Boards are added in the order given, so of two that clash the later one is named as the
        // problem.
        for (const std::string& board : boards) {
            if (const std::string problem = ReadBoard(board, options); !problem.empty()) {
                throw CLI::ValidationError(problem);
            }
        }
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, app.exit(error)};
    }
    // The cast cuts off fractions of a millisecond: 1.2345 seconds become 1234 ms.
    options.settings.rule.shortestLevel =
        std::chrono::milliseconds(static_cast<int64_t>(shortestLevelSeconds * 1000.0));
    return {std::move(options), 0};
}

} // namespace Velmora::Board
