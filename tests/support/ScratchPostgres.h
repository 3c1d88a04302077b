#pragma once

#include <filesystem>
#include <string>

namespace Velmora::Testing {

// A PostgreSQL server of the test's own: a new cluster in a scratch folder, listening on a free
// loopback port, stopped and removed with its folder when the object goes. PostgreSQL refuses
// to run as root, so as root the cluster belongs to the unprivileged user "nobody".
class ScratchPostgres {
public:
    // Where Debian's postgresql package puts the server's programs.
    static constexpr const char* Binaries = "/usr/lib/postgresql/15/bin";

    // Whether the server's programs are installed at all.
    static bool Installed();
    // The one server of this test process, started at the first call; throws when it cannot
    // start (with the server's log in the message).
    static ScratchPostgres& Shared();

    ScratchPostgres();
    ~ScratchPostgres();
    ScratchPostgres(const ScratchPostgres&) = delete;
    ScratchPostgres& operator=(const ScratchPostgres&) = delete;

    // "postgresql://velmora@127.0.0.1:<port>/postgres"
    std::string Url() const;

private:
    std::filesystem::path folder;
    int port = 0;
};

} // namespace Velmora::Testing
