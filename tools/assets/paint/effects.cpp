// The two effect strips (real alpha, drawn enlarged over the portraits) and the icons.
#include <cmath>

#include "paint/painters.h"

namespace paint {

namespace {

// Attack: 13 cells of 58 x 58, shown three times enlarged: a flash, a ring, sparks.
void attackCell(cairo_t* cr, int i) {
    // Cell-local coordinates: paintEffects translates each cell, so (29, 29) is its centre.
    const double cx = 29, cy = 29;
    // Three phases overlap: a flash in cells 0–4, a ring in cells 2–9 and sparks in cells 3–12.
    if (i <= 4) {
        // The radius grows from 7 to 27, still inside the 29-pixel half cell, and the star turns
        // 0.2 rad per cell.
        double r = 7 + i * 5.0;
        star(cr, cx, cy, r, r * 0.42, 8, i * 0.2);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.9, 0.3, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.45, 0.1, 0.95);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    if (i >= 2 && i <= 9) {
        // t goes 0..1 over cells 2..9, so the ring widens from 8 to 27 while its opacity falls to
        // 0.15 and its width to 1.5.
        double t = (i - 2) / 7.0;
        circle(cr, cx, cy, 8 + t * 19);
        colour(cr, hex(0xffe070), 1 - t * 0.85);
        cairo_set_line_width(cr, 5 - t * 3.5);
        cairo_stroke(cr);
    }
    if (i >= 3) {
        double t = (i - 3) / 9.0;
        for (int k = 0; k < 8; ++k) {
            // With t = (i − 3)/9, cell 12 gives t = 1. Each spark starts further out, from 10 to
            // 26, and shortens from 10 to 2 pixels.
            double a = k * M_PI / 4 + 0.3, r0 = 10 + t * 16, r1 = r0 + 8 * (1 - t) + 2;
            cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
            cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        }
        colour(cr, hex(0xff8a30), 1 - t * 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// Recover: 20 cells of 120 x 120; a green glow, a widening ring and rising pluses.
void recoverCell(cairo_t* cr, int i) {
    const double t = i / 19.0, cx = 60, cy = 60;
    // Stays above zero at both ends: t = 0 gives sin(0.05π) ≈ 0.16, and t = 0.5 gives 1.
    const double fade = std::sin(M_PI * (0.05 + 0.9 * t));
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 50);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.7, 1, 0.8, 0.55 * fade);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 1, 0.6, 0);
    circle(cr, cx, cy, 50);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    circle(cr, cx, cy, 14 + 40 * t);
    colour(cr, hex(0x9affc8), (1 - t) * 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double xs[5] = {30, 52, 74, 92, 42};
    for (int k = 0; k < 5; ++k) {
        // Each plus is offset by 0.21 and wraps with fmod, so they rise at staggered times. y
        // climbs from 105 to 15, and opacity sin(π·phase) is zero at both ends.
        double phase = std::fmod(t + k * 0.21, 1.0);
        double x = xs[k], y = 105 - phase * 90, s = 5 + 3 * (k % 2);
        double a = std::sin(M_PI * phase);
        // A fresh path per plus keeps each one's fill and opacity separate.
        cairo_new_path(cr);
        roundedRect(cr, x - s, y - s * 0.32, 2 * s, s * 0.64, s * 0.3);
        roundedRect(cr, x - s * 0.32, y - s, s * 0.64, 2 * s, s * 0.3);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        colour(cr, k % 2 ? hex(0x5affa0) : hex(0xc8fff0), a);
        cairo_fill(cr);
    }
    // The sparkle circles on an offset orbit, turning six radians over the whole strip.
    star(cr, cx + 30 * std::cos(t * 6), cy - 25 + 20 * std::sin(t * 6), 7, 2.5, 4);
    colour(cr, pal::white, fade);
    cairo_fill(cr);
}

void icon(cairo_t* cr) {
    // A card with a plus and a star: the game in one glance. Designed at 256.
    cairo_save(cr);
    cairo_translate(cr, 128, 132);
    cairo_rotate(cr, -0.12);
    roundedRect(cr, -82, -110, 164, 220, 26);
    fillStroke(cr, hex(0xfff8e7), pal::ink, 12);
    roundedRect(cr, -66, -94, 132, 188, 16);
    colour(cr, hex(0xff8fc0));
    cairo_fill(cr);
    cairo_new_path(cr);
    roundedRect(cr, -50, -15, 100, 30, 14);
    roundedRect(cr, -15, -50, 30, 100, 14);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillStroke(cr, pal::white, pal::ink, 8);
    cairo_restore(cr);
    star(cr, 200, 52, 44, 19, 5, 0.2);
    fillStroke(cr, pal::sun, pal::ink, 10);
}

}  // namespace

void paintEffects() {
    Canvas a = newCanvas(290, 174, false);
    for (int i = 0; i < 13; ++i) {
        cairo_save(a.cr);
        // Cell i sits at column i % 5 and row i / 5, so 13 cells fill a 290 × 174 strip with three
        // in the last row. The clip keeps each cell from spilling into its neighbours.
        cairo_rectangle(a.cr, (i % 5) * 58, (i / 5) * 58, 58, 58);
        cairo_clip(a.cr);
        cairo_translate(a.cr, (i % 5) * 58, (i / 5) * 58);
        attackCell(a.cr, i);
        cairo_restore(a.cr);
    }
    save(a, outPath("Graph/efeck/attack.png"));

    Canvas r = newCanvas(600, 480, false);
    for (int i = 0; i < 20; ++i) {
        cairo_save(r.cr);
        // The same layout with 120-pixel cells: 20 cells make five columns and four rows, 600 ×
        // 480.
        cairo_rectangle(r.cr, (i % 5) * 120, (i / 5) * 120, 120, 120);
        cairo_clip(r.cr);
        cairo_translate(r.cr, (i % 5) * 120, (i / 5) * 120);
        recoverCell(r.cr, i);
        cairo_restore(r.cr);
    }
    save(r, outPath("Graph/efeck/recover.png"));
}

void paintIcons() {
    Canvas big = newCanvas(256, 256, false);
    icon(big.cr);
    save(big, outPath("Graph/numcard.png"));
    Canvas small = newCanvas(64, 64, false);
    // The scale must be set before drawing, so that every coordinate in icon shrinks to fit.
    cairo_scale(small.cr, 0.25, 0.25);
    icon(small.cr);
    save(small, outPath("Graph/icon.png"));
}

}  // namespace paint
