// The five battle backgrounds: darker scenes, with translucent panels behind the two
// expression lines because the battle writes its numbers there in white.
#include <cmath>

#include "paint/scenery.h"

namespace paint {

namespace {

// A translucent panel behind the expression lines keeps white numbers readable.
void expressionPanels(cairo_t* cr) {
    // Two panels, 600 x 66, from x 18 at y 138 and 268. fill_preserve keeps the path so the same
    // shape also gets a 2-px translucent white outline.
    for (double y : {138.0, 268.0}) {
        roundedRect(cr, 18, y, 600, 66, 18);
        colour(cr, hex(0x101028), 0.38);
        cairo_fill_preserve(cr);
        colour(cr, pal::white, 0.25);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void battleNight(cairo_t* cr) {
    verticalGradient(cr, 0, 0, 800, 600, hex(0x1d1f5e), hex(0x5b3a8c));
    Rand rnd(11);
    stars(cr, rnd, 120, 600, 0.9);
    glow(cr, 560, 110, 90, hex(0xfff3b0), 0.35);
    circle(cr, 560, 110, 42);
    colour(cr, hex(0xfff3b0));
    cairo_fill(cr);
    // A dark disc offset by (18, -12) covers most of the pale moon, leaving a crescent.
    circle(cr, 578, 98, 40);
    colour(cr, hex(0x2a2466));
    cairo_fill(cr);
    hill(cr, 520, 18, 2, 0.5, hex(0x2c2a70));
    hill(cr, 560, 14, 3, 1.7, hex(0x221f55));
}

void battleSunset(cairo_t* cr) {
    verticalGradient(cr, 0, 0, 800, 600, hex(0x4a1f6b), hex(0xe0635a));
    glow(cr, 400, 470, 260, hex(0xffc36b), 0.55);
    circle(cr, 400, 500, 90);
    colour(cr, hex(0xffb35c));
    cairo_fill(cr);
    // A row of toy-block houses in silhouette.
    Rand rnd(23);
    // Houses every 60 px are 52 wide, leaving 8-px gaps. Each roof overhangs by 4 px on both sides
    // and is filled with the body as one path, then gets a 14 x 14 lit window. Heights come from
    // the seeded generator in 40..110.
    for (double x = 0; x < 800; x += 60) {
        double h = rnd.uniform(40, 110);
        cairo_rectangle(cr, x, 600 - h, 52, h);
        cairo_move_to(cr, x - 4, 600 - h);
        cairo_line_to(cr, x + 26, 600 - h - 26);
        cairo_line_to(cr, x + 56, 600 - h);
        colour(cr, hex(0x3a1840));
        cairo_fill(cr);
        colour(cr, hex(0xffd27a), 0.8);
        cairo_rectangle(cr, x + 18, 600 - h + 14, 14, 14);
        cairo_fill(cr);
    }
    cloud(cr, 80, 90, 1.1, 0.18);
    cloud(cr, 620, 60, 0.9, 0.15);
}

void battleSea(cairo_t* cr) {
    verticalGradient(cr, 0, 0, 800, 600, hex(0x0c6f8f), hex(0x0b2452));
    // Each ray is 60 wide at the top and 80 at the bottom, slanting right as it descends.
    for (int i = 0; i < 6; ++i) {  // light rays from the surface
        double x = 60 + i * 140;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 60, 0);
        cairo_line_to(cr, x + 170, 600);
        cairo_line_to(cr, x + 90, 600);
        colour(cr, hex(0xbff6ff), 0.07);
        cairo_fill(cr);
    }
    Rand rnd(37);
    for (int i = 0; i < 40; ++i) {
        double x = rnd.uniform(0, 800), y = rnd.uniform(0, 600), r = rnd.uniform(3, 11);
        circle(cr, x, y, r);
        colour(cr, hex(0xdff9ff), 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Nine stalks at x 20, 115, ... 780. Each has 11 points rising 12 px apart to 120 px, and the
    // sine phase includes x so neighbouring stalks sway differently.
    for (double x = 20; x < 800; x += 95) {  // seaweed
        cairo_move_to(cr, x, 600);
        for (int k = 0; k <= 10; ++k)
            cairo_line_to(cr, x + 10 * std::sin(k * 0.9 + x), 600 - k * 12);
        colour(cr, hex(0x1c9a6e), 0.8);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
}

void battleForest(cairo_t* cr) {
    verticalGradient(cr, 0, 0, 800, 600, hex(0x12402f), hex(0x2f7a4c));
    // Triangles 100 wide every 110 px, starting at -30 so the left edge is covered. Heights vary
    // between 140 and 260 with sin(x).
    for (double x = -30; x < 820; x += 110) {  // tree silhouettes
        double h = 200 + 60 * std::sin(x);
        cairo_move_to(cr, x, 600);
        cairo_line_to(cr, x + 50, 600 - h);
        cairo_line_to(cr, x + 100, 600);
        colour(cr, hex(0x0d3324), 0.9);
        cairo_fill(cr);
    }
    Rand rnd(41);
    for (int i = 0; i < 45; ++i) {  // fireflies
        double x = rnd.uniform(0, 800), y = rnd.uniform(0, 600);
        glow(cr, x, y, 10, hex(0xe8ff7a), 0.6);
        circle(cr, x, y, 2.2);
        colour(cr, hex(0xf6ffc0));
        cairo_fill(cr);
    }
}

void battleSpace(cairo_t* cr) {
    verticalGradient(cr, 0, 0, 800, 600, hex(0x120a2e), hex(0x2e1450));
    glow(cr, 200, 420, 260, hex(0xff5fa8), 0.25);
    glow(cr, 650, 200, 240, hex(0x5fb8ff), 0.25);
    Rand rnd(53);
    stars(cr, rnd, 160, 600, 1.0);
    circle(cr, 690, 470, 50);  // a ringed planet
    colour(cr, hex(0xffb56b));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 690, 470);
    // The circle is built under the scale, so it becomes an ellipse of 170 x 51. Restoring before
    // the stroke keeps the 6-px line width unscaled.
    cairo_scale(cr, 1.0, 0.3);
    circle(cr, 0, 0, 85);
    cairo_restore(cr);
    colour(cr, hex(0xffe2a8), 0.8);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    circle(cr, 80, 60, 22);
    colour(cr, hex(0x8de0c8));
    cairo_fill(cr);
}

// The scene is drawn first so the panels always lie on top. The name is formed as Battle0 followed
// by n.
void saveBattle(int n, void (*draw)(cairo_t*)) {
    Canvas c = newCanvas(800, 600, true);
    draw(c.cr);
    expressionPanels(c.cr);
    save(c, outPath("Graph/BackGround/Battle0" + std::to_string(n) + ".png"));
}
}  // namespace

// Battle01..05 map to night, sunset, sea, forest and space, in that order.
void paintBattleBackgrounds() {
    saveBattle(1, battleNight);
    saveBattle(2, battleSunset);
    saveBattle(3, battleSea);
    saveBattle(4, battleForest);
    saveBattle(5, battleSpace);
}

}  // namespace paint
