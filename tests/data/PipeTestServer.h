#pragma once

// A scripted database server on the pipe's socket, for the client's protocol tests: it takes
// one connection per scripted answer, records each request and answers as told.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ScriptedAnswer {
    enum class Action {
        Reply, // read the request, send the reply bytes, close
        CloseBeforeReading, // close at once
        ReplyPartly, // read the request, send half of the reply, close
        ReplyKeepingOpen, // read the request, send the reply, keep the connection until stop
    };
    Action action { Action::Reply };
    std::u16string reply;
    bool terminate { true }; // send a NUL character after the reply
};

class PipeTestServer {
public:
    // Listens on the pipe's socket; `backlog` is the listen queue.
    explicit PipeTestServer(std::vector<ScriptedAnswer> answers, int backlog = 8);
    ~PipeTestServer();

    // The requests received, decoded up to their NUL character, and whether each ended with one.
    std::vector<std::u16string> requests();
    std::vector<bool> terminated();
    // How many connections the server has closed of its own accord.
    int closed() const { return m_closed.load(); }

    // Stops accepting and closes the connections kept open; the socket file stays until the
    // destructor.
    void stop();

    static std::filesystem::path socketPath();

private:
    void serve();

    int m_listener { -1 };
    std::vector<ScriptedAnswer> m_answers;
    std::mutex m_mutex;
    std::vector<std::u16string> m_requests;
    std::vector<bool> m_terminated;
    std::vector<int> m_keptOpen; // the serving thread's until it has ended
    std::atomic<int> m_closed { 0 };
    std::thread m_thread;
};

// A listener that never accepts, so that its queue fills.
class StalledPipeListener {
public:
    StalledPipeListener();
    ~StalledPipeListener();
    // Connects clients until a further connection would be refused as busy.
    void fillQueue();

private:
    int m_listener { -1 };
    std::vector<int> m_waiting;
};

// The UTF-16LE bytes of a text.
std::string utf16Bytes(const std::u16string& text);
