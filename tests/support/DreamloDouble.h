#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace Velmora::Testing {

// A leaderboard server on the loopback address that speaks the two requests the game sends:
// "<write code>/add-pipe/<name>/<level>" keeps one entry per name with the higher level and
// answers the board, and "<read code>/pipe" answers "name|level|0||date|index" lines, highest first. It
// listens on a free port from construction to destruction, and can be told to misbehave.
class DreamloDouble {
public:
    enum class Fault {
        None,
        RefuseConnections, // stops listening for good
        NeverAnswer,       // takes the request and says nothing until the double goes
        OneBytePerSecond,  // a status line, then the body a byte a second, for ever
        Garbage,           // status 200 and bytes that are no board
        HugeBody,          // status 200 and 8 MiB
        ErrorStatus,       // status 500
    };

    static constexpr const char* WriteCode = "Wr1teC0deWr1teC0deWr1teC0deWr1teC0deWr1teC0d";
    static constexpr const char* ReadCode = "0123456789abcdef01234567";

    DreamloDouble();
    ~DreamloDouble();
    DreamloDouble(const DreamloDouble&) = delete;
    DreamloDouble& operator=(const DreamloDouble&) = delete;

    // "http://127.0.0.1:<port>/lb/"
    std::string BaseUrl() const;
    void SetFault(Fault fault);
    // The board's read answers this text instead of the entries, as long as it is set.
    void AnswerBoardWith(std::optional<std::string> text);
    // The board's read answers this much later, with the board as it stands then; a request
    // sent meanwhile is served at once.
    void DelayReads(std::chrono::milliseconds delay);
    // Stores an entry as an add request would.
    void Add(const std::string& name, int level);
    std::map<std::string, int> Entries() const;
    int AddRequests() const;

private:
    void Stop();
    // The board's lines; the mutex is held.
    std::string BoardText() const;

    std::unique_ptr<httplib::Server> server;
    int port = 0;
    std::thread listener;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    Fault fault = Fault::None;
    std::optional<std::string> boardText;
    std::chrono::milliseconds readDelay{0};
    std::map<std::string, int> entries;
    int addRequests = 0;
};

// Writes a game's deployment settings to file: its leaderboard at baseUrl, with the double's
// two codes. Returns the file.
std::filesystem::path WriteBoardSettings(const std::filesystem::path& file, const std::string& baseUrl);

} // namespace Velmora::Testing
