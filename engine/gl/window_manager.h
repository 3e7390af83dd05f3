#pragma once
// Whether a window manager looks after the game's window. Without one (a bare X server, such as a
// virtual display for tests or a kiosk), nothing answers a request for full screen, so the window has
// to cover the display itself.

struct SDL_Window;

namespace engine::gl {

// True on X11 when a window manager has announced itself on the root window (_NET_SUPPORTING_WM_CHECK),
// and on every other video driver (a Wayland compositor always manages its windows).
bool HasWindowManager(SDL_Window* window);

}  // namespace engine::gl
