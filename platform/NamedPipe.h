#pragma once

// The client end of a local named pipe "\\.\pipe\NAME". The pipe is a Unix-domain stream
// socket at <root>/pipe/NAME, in a folder that only its owner can read. One message travels
// each way per connection: the client writes its request and ends its side, the server
// answers and closes. A connection the client keeps open instead (PipeSide::KeepOpen) tells
// the server for as long as it lasts that the client is alive.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace plat {

enum class PipeOpenResult {
    Opened,
    // Every instance stayed busy (the server's queue was full) for the whole wait.
    Busy,
    // No server, a name that is not a local pipe, or a server that runs as another user.
    Failed,
};

enum class PipeSide {
    End,
    KeepOpen,
};

class PipeClient {
public:
    PipeClient() = default;
    ~PipeClient();
    PipeClient(const PipeClient&) = delete;
    PipeClient& operator=(const PipeClient&) = delete;

    // Connects. While the server is busy the connection is tried again until busyWaitMilliseconds
    // have passed. Before anything is sent, the server must be running as this process's user.
    [[nodiscard]] PipeOpenResult open(std::u16string_view pipeName, int busyWaitMilliseconds);

    // Writes the whole message, then ends the client's side of the connection unless asked to
    // keep it open.
    [[nodiscard]] bool writeMessage(const void* bytes, std::size_t count, PipeSide side = PipeSide::End);

    // Reads up to count bytes of the answer into buffer. `more` stays true until the server has
    // closed; false on a failed read.
    [[nodiscard]] bool read(void* buffer, std::size_t count, std::size_t* received, bool* more);

    // True once the server has closed its end (or sent what the client did not ask for), and
    // when nothing is open; never waits.
    [[nodiscard]] bool endedByServer() const;

    void close();

private:
    int m_socket { -1 };
};

// Where the socket of a local pipe lives; empty for a name that is not "\\.\pipe\NAME".
[[nodiscard]] std::optional<std::filesystem::path> pipeSocketPath(std::u16string_view pipeName);

}
