#pragma once

// What SDL does not say to an X window manager about a window. Nothing on other displays.

struct SDL_Window;

namespace plat {

// Adds _NET_WM_STATE_MODAL to the state of a window that is not mapped yet, so that the window
// manager keeps it above its owner (WM_TRANSIENT_FOR) and gives it the focus meant for that owner.
void markModal(SDL_Window* window);

}
