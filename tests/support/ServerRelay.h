#pragma once

// A TCP relay on 127.0.0.1 between a client and a server port, which a test cuts as a server
// that dies would: every relayed connection is closed at once and new ones are closed as soon
// as they arrive, until the relay is mended. The cut can also wait for a request: the relay then
// cuts when the client sends bytes that hold a text, either before they reach the server or once
// the server has taken them and before its answer reaches the client.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ServerRelay {
public:
    explicit ServerRelay(std::uint16_t serverPort);
    ~ServerRelay();
    ServerRelay(const ServerRelay&) = delete;
    ServerRelay& operator=(const ServerRelay&) = delete;

    // 0 when the relay could not listen.
    std::uint16_t port() const { return m_port; }
    // Closes every relayed connection and refuses new ones.
    void cut();
    // Relays new connections again; an armed cut that has not struck is dropped.
    void mend();
    enum class CutAt {
        Request, // the client's bytes that hold the text never reach the server
        Answer, // they reach the server, and its next bytes to that client do not reach it
    };
    // Cuts, as cut() does, at the n-th bytes from a client that hold the text (n from 1).
    void cutAt(const std::string& text, CutAt at, int n = 1);
    // Armed cuts that have struck so far.
    int struck() const { return m_struck.load(); }
    // Connections accepted so far, refused ones included.
    int accepted() const { return m_accepted.load(); }

private:
    struct Pair {
        int client { -1 };
        int server { -1 };
        bool awaitingAnswer { false }; // an armed request reached the server; its answer is cut
    };
    enum class Passed {
        Open,
        Closed,
        Cut,
    };

    void relay();
    Passed fromClient(Pair& pair);
    Passed fromServer(Pair& pair);
    void wake();
    void closeAll();

    std::uint16_t m_serverPort;
    std::uint16_t m_port { 0 };
    int m_listener { -1 };
    int m_wake[2] { -1, -1 };
    std::atomic<bool> m_stopping { false };
    std::atomic<bool> m_cut { false };
    std::atomic<int> m_cuts { 0 };
    std::atomic<int> m_accepted { 0 };
    std::atomic<int> m_struck { 0 };
    std::mutex m_mutex;
    std::string m_armedText; // guarded by m_mutex; empty when no cut is armed
    CutAt m_armedAt { CutAt::Request };
    int m_armedCountdown { 0 }; // the matches to come until the armed one
    int m_cutsDone { 0 };
    std::vector<Pair> m_pairs;
    std::thread m_thread;
};
