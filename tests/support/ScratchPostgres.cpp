/*
 * Creates a PostgreSQL cluster with initdb, starts it with pg_ctl and takes both down again. The
 * server programs go through Run, which waits for each to end, so the steps follow one another and
 * append to one server.log. The constructor settles folder and port, which Url and the destructor
 * read.
 */
#include "tests/support/ScratchPostgres.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace Velmora::Testing {
namespace {

namespace fs = std::filesystem;

std::string Program(const char* name) {
    return std::string(ScratchPostgres::Binaries) + "/" + name;
}

// A free loopback port (the server takes it a moment later).
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still 0, which lets the kernel pick a free one; getsockname then
    // reads the choice back, in network byte order.
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(probe);
        throw std::runtime_error("no free loopback port for PostgreSQL");
    }
    close(probe);
    return ntohs(address.sin_port);
}

// Runs a program and waits for it, as the unprivileged user when this process is root;
// its output goes to log. The exit status, or -1 when it could not run.
int Run(std::vector<std::string> arguments, const fs::path& log) {
    if (geteuid() == 0) {
        // execv searches no PATH, so the program to run, here the new first argument, must be a
        // full path.
        arguments.insert(arguments.begin(), {"/usr/sbin/runuser", "-u", "nobody", "--"});
    }
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            // These pointers lead into the strings of arguments, so that vector must stay
            // unchanged until execv; the null added below ends the list.
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::FILE* output = std::fopen(log.c_str(), "a");
        if (output) {
            dup2(fileno(output), 1);
            dup2(fileno(output), 2);
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit ends the child without running exit handlers or
        // flushing buffers copied from the test process.
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return -1;
    }
    // A child ended by a signal has no exit status and also counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Contents(const fs::path& file) {
    std::ifstream input(file);
    std::stringstream text;
    text << input.rdbuf();
    return text.str();
}

} // namespace

bool ScratchPostgres::Installed() {
    return access(Program("initdb").c_str(), X_OK) == 0 && access(Program("pg_ctl").c_str(), X_OK) == 0;
}

ScratchPostgres& ScratchPostgres::Shared() {
    // If the constructor throws, the static stays unmade and the next call tries again.
    static ScratchPostgres server;
    return server;
}

ScratchPostgres::ScratchPostgres() {
    std::string pattern = (fs::temp_directory_path() / "velmora-postgres-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder from " + pattern);
    }
    folder = pattern;
    const fs::path log = folder / "server.log";
    // The file must exist before its owner can be changed below: pg_ctl, running as nobody, opens
    // it again through -l.
    std::ofstream(log).close();
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            throw std::runtime_error("cannot give " + folder.string() + " to the user nobody");
        }
        [[maybe_unused]] const int given = chown(log.c_str(), nobody->pw_uid, nobody->pw_gid);
    }
    port = FreePort();
    const std::string data = (folder / "data").string();
    const std::string options =
        "-c listen_addresses=127.0.0.1 -c unix_socket_directories=" + folder.string() + " -p " +
        std::to_string(port);
    // The server starts only if initdb returned 0; -w with -t 30 waits up to 30 seconds for it to
    // be ready.
    if (Run({Program("initdb"), "-D", data, "-U", "velmora", "-A", "trust", "--no-sync", "--no-instructions"},
            log) != 0 ||
        Run({Program("pg_ctl"), "-D", data, "-l", log.string(), "-o", options, "-w", "-t", "30", "start"},
            log) != 0) {
        // A constructor that throws gets no destructor call, so the cleanup happens here. The log
        // is read first because it goes with the folder, and the stop covers a server that came up
        // too late.
        const std::string output = Contents(log);
        std::error_code ignored;
        Run({Program("pg_ctl"), "-D", data, "-m", "immediate", "-w", "stop"}, log);
        fs::remove_all(folder, ignored);
        throw std::runtime_error("the scratch PostgreSQL server did not start:\n" + output);
    }
}

ScratchPostgres::~ScratchPostgres() {
    // -w holds until the server has shut down, so its files are no longer in use when the folder
    // goes.
    Run({Program("pg_ctl"), "-D", (folder / "data").string(), "-m", "fast", "-w", "stop"},
        folder / "server.log");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string ScratchPostgres::Url() const {
    return "postgresql://velmora@127.0.0.1:" + std::to_string(port) + "/postgres";
}

} // namespace Velmora::Testing
