#include "frontend/xlib_symbols.hpp"

#if !defined(__EMSCRIPTEN__) && __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define VZLOM_HAVE_DLFCN 1
#endif

namespace vzlom {

void* xlib_symbol(const char* name) {
#ifdef VZLOM_HAVE_DLFCN
    // Only a library already loaded; the handle is never closed, so what it hands out stays
    // valid for as long as the program may call it.
    static void* xlib = nullptr;
    if (!xlib) xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    return xlib ? dlsym(xlib, name) : nullptr;
#else
    (void)name;
    return nullptr;
#endif
}

}  // namespace vzlom
