#pragma once

namespace plat {

// Keeps a protocol error of the X server (such as an event sent to a window that has just been
// destroyed) from ending the process, as Xlib's default handler does; the error is logged. A lost
// connection still ends the program.
void installXErrorHandler();

}
