// The system's graphics stack (Mesa's software driver and what it loads) keeps a few allocations until
// the process ends. Those are not ours, so LeakSanitizer is told to ignore them by library. SDL unloads
// the driver when the window closes, after which its allocations would have no name; holding the
// libraries loaded for the whole run keeps them named.

#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libLLVM\n"
           "leak:_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libX11.so\n";
}

namespace {

const bool driversHeld = [] {
    for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);  // missing elsewhere: then there is nothing to hold
    return true;
}();

}  // namespace
