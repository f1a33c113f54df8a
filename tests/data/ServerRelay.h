#pragma once

// A TCP relay on 127.0.0.1 between a client and a server port, which a test cuts as a server
// that dies would: every relayed connection is closed at once and new ones are closed as soon
// as they arrive, until the relay is mended.

#include <atomic>
#include <cstdint>
#include <mutex>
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
    // Relays new connections again.
    void mend();
    // Connections accepted so far, refused ones included.
    int accepted() const { return m_accepted.load(); }

private:
    struct Pair {
        int client { -1 };
        int server { -1 };
    };

    void relay();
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
    std::mutex m_mutex;
    int m_cutsDone { 0 };
    std::vector<Pair> m_pairs;
    std::thread m_thread;
};
