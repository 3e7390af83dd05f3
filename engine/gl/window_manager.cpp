/*
 * Looks through SDL's native handles for a window manager's mark on the X root window; where it
 * cannot ask, it answers true, which keeps Window::SetFullscreen on SDL's own full screen.
 */
#include "engine/gl/window_manager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace engine::gl {

bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(LANDMARKS_HAS_X11)
    SDL_SysWMinfo info;
    // SDL checks this version to know the struct's layout; left unset, the query below would fail.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;  // no client ever named the atom: no EWMH window manager
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, XDefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &left, &data);
    // A missing property also returns Success, but with type None and 0 items, so all three are
    // checked.
    const bool announced = status == Success && type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return announced;
#else
    (void)window;
    return true;
#endif
}

}  // namespace engine::gl
