// The window's name for X11 programs that read only the old WM_NAME property
// (window lists, xprop, some window managers). SDL sets WM_NAME in the
// locale's character set, which mangles Japanese under a C or Latin locale; the
// name is set here as Compound Text, the type that property is defined with,
// or as UTF-8 where Xlib cannot convert. _NET_WM_NAME is SDL's, already right.
#include "kit/sdl/internal.h"

#if defined(NUMCARD_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace kit::sdl {

void nameX11Window(SDL_Window* window, const std::string& utf8Name) {
#if defined(NUMCARD_X11)
    if (window == nullptr) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    std::string name = utf8Name;
    char* list[] = {name.data()};
    XTextProperty property{};
    if (Xutf8TextListToTextProperty(display, list, 1, XCompoundTextStyle, &property) == Success) {
        XSetTextProperty(display, xwindow, &property, XA_WM_NAME);
        XFree(property.value);
    } else {
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        XChangeProperty(display, xwindow, XA_WM_NAME, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(name.data()),
                        static_cast<int>(name.size()));
    }
    XFlush(display);
#else
    (void)window;
    (void)utf8Name;
#endif
}

}  // namespace kit::sdl
