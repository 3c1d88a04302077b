#pragma once

#include "server/leaderboard/LeaderboardServer.h"

#include <optional>
#include <string>
#include <vector>

namespace Velmora::Board {

// What the command line (or a config file) asks for.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8100;
    std::string database;
    ServerSettings settings;
};

// Reads the command line; on --help or a mistake, prints to the terminal and gives the exit
// status to end with instead.
struct ParsedOptions {
    std::optional<ServerOptions> options;
    int exitStatus = 0;
};
ParsedOptions ParseServerOptions(int argc, char** argv);

} // namespace Velmora::Board
