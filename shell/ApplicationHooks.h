#pragma once

// Installs what the lower layers call back into: the application's database back ends and the
// database export dialog that Ctrl+Shift+F12 opens over any window (for a user who holds the
// backup's right); and registers the screens that the main window's commands open.
void installApplicationHooks();
