// Full-screen backgrounds. The title strip repeats every 800 pixels, so the jump back
// after its 800-pixel scroll is invisible; texts drawn over a background get a calm area.
#include <cmath>
#include <tuple>

#include "paint/scenery.h"

namespace paint {

namespace {

// Scatters count rotated rounded rectangles at random x in x0..x1 and y in 0..600. The colour
// cycles through the six entries by index rather than at random. Each piece calls rnd three times
// (x, y, angle), so changing that order moves every later piece.
void confetti(cairo_t* cr, Rand& rnd, int count, double x0, double x1) {
    const Rgb colours[] = {pal::coral, pal::sky, pal::mint, pal::sun, pal::pink, pal::lavender};
    for (int i = 0; i < count; ++i) {
        double x = rnd.uniform(x0, x1), y = rnd.uniform(0, 600);
        // Save and restore confine the translate and rotate to this one piece.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rnd.uniform(0, 3.1));
        roundedRect(cr, -7, -3, 14, 6, 2);
        colour(cr, colours[i % 6]);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Later fills paint over earlier ones. The handle rings are stroked before the cup so the cup
// hides their inner halves.
void trophy(cairo_t* cr, double cx, double cy) {
    const Rgb gold = hex(0xffc928), line = hex(0x9a6a00);
    roundedRect(cr, cx - 70, cy + 110, 140, 34, 8);
    fillStroke(cr, hex(0x8d5a3b), darker(hex(0x8d5a3b), 0.4), 5);
    cairo_rectangle(cr, cx - 16, cy + 60, 32, 54);
    fillStroke(cr, gold, line, 5);
    // Handles, then the cup over them.
    circle(cr, cx - 88, cy - 40, 34);
    circle(cr, cx + 88, cy - 40, 34);
    colour(cr, line);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 95, cy - 100);
    cairo_line_to(cr, cx + 95, cy - 100);
    // Both sides curve down to the point (cx, cy + 66), which overlaps the stem that starts at cy
    // + 60.
    cairo_curve_to(cr, cx + 95, cy + 10, cx + 40, cy + 66, cx, cy + 66);
    cairo_curve_to(cr, cx - 40, cy + 66, cx - 95, cy + 10, cx - 95, cy - 100);
    cairo_close_path(cr);
    fillStroke(cr, gold, line, 6);
    star(cr, cx, cy - 25, 36, 15, 5);
    fillStroke(cr, hex(0xfff4c0), line, 3);
    // A translucent white stroke down the left of the cup as a highlight.
    cairo_move_to(cr, cx - 70, cy - 85);
    cairo_curve_to(cr, cx - 70, cy - 30, cx - 50, cy + 10, cx - 30, cy + 30);
    colour(cr, pal::white, 0.6);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void winPicture(cairo_t* cr) {
    verticalGradient(cr, 0, 0, 800, 600, hex(0xfffbe2), hex(0xffe7b3));
    const double cx = 600, cy = 290;
    for (int i = 0; i < 24; ++i) {  // sunburst
        // 24 wedges, each 7.5 degrees wide, start every 15 degrees, so wedges and gaps alternate
        // around the full circle. Their length of 1200 exceeds the canvas diagonal of 1000, so
        // every wedge reaches the edge.
        double a0 = i * M_PI / 12, a1 = a0 + M_PI / 24;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 1200 * std::cos(a0), cy + 1200 * std::sin(a0));
        cairo_line_to(cr, cx + 1200 * std::cos(a1), cy + 1200 * std::sin(a1));
        cairo_close_path(cr);
        colour(cr, hex(0xffd36b), 0.28);
        cairo_fill(cr);
    }
    glow(cr, cx, cy, 220, pal::white, 0.7);
    // A fixed seed gives the same confetti on every run. The confetti keeps to x 420..800, away
    // from the calm bands.
    Rand rnd(71);
    confetti(cr, rnd, 70, 420, 800);
    trophy(cr, cx, cy);
    // Calm bands under the texts at the top left and the left middle.
    for (double y : {40.0, 315.0}) {
        // The top band is 62 tall and the middle one 102. Starting at x -20 pushes the left
        // rounded corners off the canvas, so the bands look attached to the edge and end at x 380.
        roundedRect(cr, -20, y, 400, y < 100 ? 62 : 102, 24);
        colour(cr, pal::white, 0.65);
        cairo_fill(cr);
    }
    for (int i = 0; i < 8; ++i) {
        // Eight stars run from x 60 to 375 along a wave of 560 - 25 sin(i).
        star(cr, 60 + i * 45, 560 - 25 * std::sin(i), 12, 5, 5);
        colour(cr, i % 2 ? pal::coral : pal::sky);
        cairo_fill(cr);
    }
}

void sadCloud(cairo_t* cr, double x, double y) {
    cloud(cr, x - 110, y, 2.4, 1.0);
    colour(cr, hex(0x8aa0c8));
    cairo_set_line_width(cr, 5);
    circle(cr, x - 40, y + 10, 7);
    circle(cr, x + 30, y + 10, 7);
    colour(cr, hex(0x4a5a80));
    cairo_fill(cr);
    // With y pointing down, the arc from 1.15 pi to 1.85 pi is the upper part of the circle, which
    // reads as a frown.
    cairo_arc(cr, x - 5, y + 45, 16, M_PI * 1.15, M_PI * 1.85);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {  // a few drops under it
        // Drops span x - 90 to x + 90, and the odd ones sit 30 lower.
        double dx = x - 90 + i * 45, dy = y + 110 + (i % 2) * 30;
        cairo_move_to(cr, dx, dy - 14);
        cairo_curve_to(cr, dx + 10, dy, dx + 8, dy + 10, dx, dy + 10);
        cairo_curve_to(cr, dx - 8, dy + 10, dx - 10, dy, dx, dy - 14);
        colour(cr, hex(0x7fb4ff));
        cairo_fill(cr);
    }
}

void losePicture(cairo_t* cr) {
    verticalGradient(cr, 0, 0, 800, 600, hex(0xdfe8fb), hex(0xc9d6f2));
    Rand rnd(83);
    for (int i = 0; i < 90; ++i) {  // soft rain
        // x reaches 820 so the streaks, which slant 8 px to the left, still cover the right edge.
        double x = rnd.uniform(380, 820), y = rnd.uniform(0, 600);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 8, y + 26);
        colour(cr, hex(0x8fa8d8), 0.5);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // A rainbow peeking out: next time will be better.
    const Rgb bands[] = {hex(0xff8a8a), hex(0xffc46b), hex(0xfff07a),
                         hex(0x8ee68e), hex(0x7ec8ff), hex(0xb59cff)};
    for (int i = 0; i < 6; ++i) {
        // Upper half-circles centred at y 620, below the canvas, so only the top of each arc
        // shows. Radii step down by 16 from 210 to 130, equal to the line width, so the bands
        // touch without gaps.
        cairo_arc(cr, 640, 620, 210 - i * 16, M_PI, 2 * M_PI);
        colour(cr, bands[i], 0.75);
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    }
    sadCloud(cr, 620, 180);
    // Same calm bands as the win picture, slightly more transparent.
    for (double y : {40.0, 315.0}) {
        roundedRect(cr, -20, y, 400, y < 100 ? 62 : 102, 24);
        colour(cr, pal::white, 0.6);
        cairo_fill(cr);
    }
}

void menuPicture(cairo_t* cr) {
    // Squared notebook paper: arithmetic homework, but friendly.
    cairo_set_source_rgb(cr, 1.0, 0.985, 0.93);
    cairo_paint(cr);
    // The 0.5 offset puts each 1-px line on pixel centres so it stays crisp. All 33 vertical and
    // 25 horizontal lines are stroked together below.
    for (int x = 0; x <= 800; x += 25) {
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, 600);
    }
    for (int y = 0; y <= 600; y += 25) {
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, 800, y + 0.5);
    }
    colour(cr, hex(0x9fd2f0), 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The red margin line.
    cairo_move_to(cr, 30.5, 0);
    cairo_line_to(cr, 30.5, 600);
    colour(cr, hex(0xff9a9a), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const char* doodles[] = {"1", "+", "2", "=", "3", "×", "7", "÷", "5", "－", "9", "4"};
    const Rgb colours[] = {pal::coral, pal::sky, pal::mint, pal::orange, pal::lavender, pal::pink};
    // Doodles keep to the strip between the button columns of the opponent screen.
    Rand rnd(97);
    for (int i = 0; i < 12; ++i) {
        // A 3 x 4 grid with columns at 205, 250 and 295 and rows at 400..544, each point jittered
        // by up to 8 px from the seeded generator.
        double x = 205 + (i % 3) * 45 + rnd.uniform(-8, 8);
        double y = 400 + (i / 3) * 48 + rnd.uniform(-8, 8);
        mathSymbol(cr, x, y, doodles[i], 40, colours[i % 6], 0.35);
    }
    // Two tape strips, 100 x 28, rotated -0.5 rad about the top-left and bottom-right corners.
    for (auto [x, y, a] : {std::tuple{20.0, 10.0, -0.5}, std::tuple{740.0, 560.0, -0.5}}) {
        cairo_save(cr);  // washi tape in the corners
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -50, -14, 100, 28);
        colour(cr, pal::pink, 0.55);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void deckPicture(cairo_t* cr) {
    // A chalkboard: white counts and labels read well on it.
    cairo_set_source_rgb(cr, 0.48, 0.31, 0.2);
    // The brown paint stays visible only as a 12-px frame around the inset board gradient.
    cairo_paint(cr);
    verticalGradient(cr, 12, 12, 776, 576, hex(0x2f5d4a), hex(0x244a3b));
    Rand rnd(101);
    for (int i = 0; i < 30; ++i) {  // smudges of old chalk
        // 30 glows at 0.05 alpha, which only show where they overlap.
        glow(cr, rnd.uniform(0, 800), rnd.uniform(0, 600), rnd.uniform(30, 90), pal::white, 0.05);
    }
    // The tray fills the bottom 12 px of the board, y 576..588.
    cairo_rectangle(cr, 12, 576, 776, 12);  // chalk tray
    colour(cr, hex(0x6b4430));
    cairo_fill(cr);
    const char* doodles[] = {"1+2", "3×4", "9÷3", "8－5"};
    for (int i = 0; i < 4; ++i)
        mathSymbol(cr, 470 + (i % 2) * 70, 400 + i * 40, doodles[i], 28, pal::white, 0.22);
    for (int i = 0; i < 3; ++i) {
        star(cr, 560 + i * 18, 560 - i * 14, 8, 3.5, 5);
        colour(cr, pal::sun, 0.5);
        cairo_fill(cr);
    }
}

}  // namespace

void drawTitleTile(cairo_t* cr) {
    verticalGradient(cr, 0, 0, 800, 600, hex(0x7fd0ff), hex(0xeefaff));
    // The gradient and the hills are drawn directly. The sun, clouds, symbols and flowers go
    // through wrapped, whose callback adds a horizontal offset dx to every x it draws.
    wrapped([cr](double dx) {
        glow(cr, 200 + dx, 70, 120, hex(0xfff6b0), 0.7);
        circle(cr, 200 + dx, 70, 44);
        colour(cr, hex(0xffe066));
        cairo_fill(cr);
    });
    const double cloudsAt[][3] = {{60, 150, 1.0},  {300, 60, 0.8},  {520, 130, 1.2}, {700, 40, 0.7},
                                  {430, 330, 0.7}, {720, 300, 0.9}, {170, 360, 0.6}};
    for (auto& c : cloudsAt) wrapped([&](double dx) { cloud(cr, c[0] + dx, c[1], c[2], 0.9); });
    const char* symbols[] = {"1", "+", "3", "×", "7", "÷", "2", "－", "5", "9"};
    const Rgb colours[] = {pal::coral, pal::sky, pal::mint, pal::orange, pal::lavender, pal::pink};
    for (int i = 0; i < 10; ++i) {
        // The conditional binds as 40 + ((25 * i) % 90). So i = 3 gives 115 and i = 5 gives 75,
        // while even i gives 330 + (37 * i) % 50, e.g. i = 2 gives 354.
        double x = 40 + i * 80, y = (i % 2) ? 40 + 25 * i % 90 : 330 + (i * 37) % 50;
        wrapped(
            [&](double dx) { mathSymbol(cr, x + dx, y, symbols[i], 46, colours[i % 6], 0.45); });
    }
    hill(cr, 505, 20, 2, 0.3, hex(0xa8e890));
    hill(cr, 548, 16, 3, 1.9, hex(0x7fd56e));
    Rand rnd(7);
    for (int i = 0; i < 26; ++i) {  // flowers on the front hill
        // 26 flowers are spaced about 30.8 px apart with up to 14 px of jitter. hillY uses the
        // same arguments as the front hill above, so each flower sits 20 px below that hill's
        // edge.
        double x = i * 800.0 / 26 + rnd.uniform(0, 14), y = hillY(x, 548, 16, 3, 1.9) + 20;
        const Rgb petal = (i % 3 == 0) ? pal::pink : (i % 3 == 1) ? pal::white : pal::sun;
        wrapped([&](double dx) {
            for (int k = 0; k < 5; ++k) {
                double a = k * 2 * M_PI / 5;
                // Five petals at 72-degree steps, radius 6, filled as one path before the orange
                // centre.
                circle(cr, x + dx + 6 * std::cos(a), y + 6 * std::sin(a), 4.5);
            }
            colour(cr, petal);
            cairo_fill(cr);
            circle(cr, x + dx, y, 3.5);
            colour(cr, pal::orange);
            cairo_fill(cr);
        });
    }
}

void paintBackgrounds() {
    {
        // A 1600-wide strip holding two copies of the 800-wide tile side by side.
        Canvas strip = newCanvas(1600, 600, true);
        for (double dx : {0.0, 800.0}) {
            cairo_save(strip.cr);
            // The clip cuts anything drawn outside this half at the seam. The translate moves the
            // tile's 0..800 drawing into the half, and restore drops both before the next copy.
            cairo_rectangle(strip.cr, dx, 0, 800, 600);
            cairo_clip(strip.cr);
            cairo_translate(strip.cr, dx, 0);
            drawTitleTile(strip.cr);
            cairo_restore(strip.cr);
        }
        // The braces close the strip's scope once it is saved, before the other canvases are made.
        save(strip, outPath("Graph/BackGround/back001.png"));
    }
    Canvas menu = newCanvas(800, 600, true);
    menuPicture(menu.cr);
    save(menu, outPath("Graph/BackGround/メニュー.png"));
    Canvas deck = newCanvas(800, 600, true);
    deckPicture(deck.cr);
    save(deck, outPath("Graph/BackGround/back06.png"));
    paintBattleBackgrounds();
    Canvas win = newCanvas(800, 600, true);
    winPicture(win.cr);
    save(win, outPath("Graph/BackGround/WIN.png"));
    Canvas lose = newCanvas(800, 600, true);
    losePicture(lose.cr);
    save(lose, outPath("Graph/BackGround/LOSE.png"));
}

}  // namespace paint
