#include "draw/font_libraries.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace draw {

FontLibraries::~FontLibraries() {
    if (release_ == CacheRelease::kept) return;
    // cairo first: its font caches hold fontconfig patterns that FcFini expects released.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace draw
