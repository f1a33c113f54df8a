#pragma once

// SIGINT and SIGTERM ask the program to end as closing its main window does. The handler only
// marks the request and writes a byte to a pipe; a thread of ours reads it and wakes the display
// driver, which may be waiting for input. From then on GetMessageW answers WM_QUIT at every
// level, so nested modal loops end as well and the start-up code closes the database. A further
// SIGINT or SIGTERM ends the process at once; a signal that the program was started with
// ignored (the SIGINT of a background job) stays ignored.

namespace plat {

// Installs both handlers; the first call also starts the thread that wakes the driver.
void installTerminationHandlers();

// True once a termination signal has arrived.
[[nodiscard]] bool terminationRequested();

// What the waking thread calls after a signal; it must be safe to call from any thread. The
// driver that blocks in a wait of its own installs it; null wakes nothing.
void setTerminationWaker(void (*wake)());

// Forgets an earlier request, so that a test can go on with message loops that run.
void clearTerminationRequest();

}
