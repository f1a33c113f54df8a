#pragma once

// What SDL does not say to an X window manager about a window. Nothing on other displays.

struct SDL_Window;

namespace plat {

// Adds _NET_WM_STATE_MODAL to the state of a window that is not mapped yet, so that the window
// manager keeps it above its owner (WM_TRANSIENT_FOR) and gives it the focus meant for that owner.
void markModal(SDL_Window* window);

// Whether a window manager runs on the window's display (_NET_SUPPORTING_WM_CHECK): it then
// places, maximises and restores the window. False on other displays.
bool windowManagerRuns(SDL_Window* window);
}
