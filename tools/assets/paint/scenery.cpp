/*
 * Scenery pieces for backgrounds built on 800-wide tiles. wrapped repeats a drawing 800 to each
 * side, so a shape crossing one edge reappears at the other. hill builds its outline from hillY,
 * whose two ends meet. Every piece builds its own path, sets its source and fills it, so callers
 * pass only position, size, colour and opacity.
 */
#include "paint/scenery.h"

#include <cmath>

namespace paint {

void wrapped(const std::function<void(double)>& draw) {
    for (double dx : {-800.0, 0.0, 800.0}) draw(dx);
}

void cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    // Drawn as one group so the overlapping puffs do not show through each other.
    cairo_push_group(cr);
    colour(cr, pal::white);
    circle(cr, x, y, 28 * s);
    circle(cr, x + 30 * s, y - 14 * s, 34 * s);
    circle(cr, x + 64 * s, y, 26 * s);
    cairo_fill(cr);
    roundedRect(cr, x - 10 * s, y - 4 * s, 92 * s, 32 * s, 16 * s);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// With k = 1, the terms have periods of 800 and 400, so x = 0 and x = 800 give the same height.
double hillY(double x, double base, double amp, int k, double phase) {
    return base + amp * std::sin(2 * M_PI * k * x / 800.0 + phase) +
           amp * 0.4 * std::sin(2 * M_PI * (k + 1) * x / 800.0 + phase * 2);
}

void hill(cairo_t* cr, double base, double amp, int k, double phase, Rgb fill) {
    cairo_move_to(cr, 0, 600);
    for (int x = 0; x <= 800; x += 4) cairo_line_to(cr, x, hillY(x, base, amp, k, phase));
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    colour(cr, fill);
    cairo_fill(cr);
}

void mathSymbol(cairo_t* cr, double x, double y, const char* s, double size, Rgb c, double a) {
    TextStyle st;
    st.size = size;
    st.fill = c;
    st.fillAlpha = a;
    st.boldness = size / 12;
    textCentred(cr, x, y, s, st);
}

// Each star takes five random draws in a fixed order, so the same generator state gives the same
// sky. A radius above 2.6 becomes a four-point sparkle instead of a dot.
void stars(cairo_t* cr, Rand& rnd, int count, double maxY, double alpha) {
    for (int i = 0; i < count; ++i) {
        double x = rnd.uniform(0, 800), y = rnd.uniform(0, maxY), r = rnd.uniform(1.0, 3.2);
        colour(cr, hex(0xfffbe0), alpha * rnd.uniform(0.5, 1.0));
        if (r > 2.6)
            star(cr, x, y, r * 2.2, r * 0.8, 4);
        else
            circle(cr, x, y, r);
        cairo_fill(cr);
    }
}

// Radial fade from the given opacity at the centre to zero at radius r.
void glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace paint
