#include "platform/Termination.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace plat {

namespace {

constexpr int kSignals[] = { SIGINT, SIGTERM };
// A signal the program was started with ignored (a background job's SIGINT) stays ignored.
// Set before any handler is installed, read by the handler.
bool s_caught[std::size(kSignals)] {};

// Written by the handler, so lock-free: a handler may only touch such atomics, plain
// sig_atomic_t values and async-signal-safe calls.
std::atomic<bool> s_requested { false };
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<void (*)()> s_waker { nullptr };
static_assert(std::atomic<void (*)()>::is_always_lock_free);
// The read end belongs to the waking thread, the write end to the handler.
int s_wakePipe[2] { -1, -1 };

void setDisposition(void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kSignals)
        sigaddset(&action.sa_mask, signalNumber);
    // Calls the signal interrupts go on, so that no other code of the program meets EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (s_caught[i])
            sigaction(kSignals[i], &action, nullptr);
    }
}

void noteIgnoredSignals()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction current { };
        s_caught[i] = sigaction(kSignals[i], nullptr, &current) == 0 && current.sa_handler != SIG_IGN;
    }
}

extern "C" void onTerminationSignal(int)
{
    int savedErrno = errno;
    s_requested.store(true);
    // Asked once already: the next signal takes its default course and ends the process.
    setDisposition(SIG_DFL);
    char byte = 1;
    // The pipe does not block for writing; when it is full, a wake-up is pending anyway.
    ssize_t written = ::write(s_wakePipe[1], &byte, 1);
    (void)written;
    errno = savedErrno;
}

void wakeOnSignals(int readEnd)
{
    for (;;) {
        char byte = 0;
        ssize_t got = ::read(readEnd, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        if (void (*wake)() = s_waker.load())
            wake();
    }
}

bool startWaking()
{
    if (::pipe2(s_wakePipe, O_CLOEXEC) != 0)
        return false;
    int flags = ::fcntl(s_wakePipe[1], F_GETFL);
    ::fcntl(s_wakePipe[1], F_SETFL, flags | O_NONBLOCK);
    // The thread lives as long as the process; the pipe is never closed.
    std::thread(wakeOnSignals, s_wakePipe[0]).detach();
    return true;
}

}

void installTerminationHandlers()
{
    static std::once_flag s_started;
    // Without the pipe a signal still marks the request; the loops see it at their next message.
    std::call_once(s_started, [] {
        noteIgnoredSignals();
        startWaking();
    });
    setDisposition(onTerminationSignal);
}

bool terminationRequested()
{
    return s_requested.load();
}

void setTerminationWaker(void (*wake)())
{
    s_waker.store(wake);
}

void clearTerminationRequest()
{
    s_requested.store(false);
}

}
