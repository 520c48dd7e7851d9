// Cards: the ten number cards, the card back, the "used" mark laid over a spent
// hand card, and the four operator tiles with their hover animations.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "paint/painters.h"

namespace paint {

namespace {

// One colour per value, so a child can tell the cards apart at a glance.
const Rgb kDigitColours[10] = {hex(0x6c7a96), hex(0xe84a5f), hex(0xff8c2a), hex(0xe0b000),
                               hex(0x3cb44b), hex(0x1fa8a0), hex(0x3d8bfd), hex(0x4f5bd5),
                               hex(0x9b59d0), hex(0xe85aa8)};

void numberCard(cairo_t* cr, int value) {
    // value indexes the ten-entry colour table, so it must be 0..9.
    const Rgb c = kDigitColours[value];
    colour(cr, darker(c, 0.35));
    // Paints the whole canvas, corners included, in the darker shade before the rounded border and
    // the inner face are laid on it.
    cairo_paint(cr);
    roundedRect(cr, 4, 4, 92, 142, 10);
    colour(cr, c);
    cairo_fill(cr);
    roundedRect(cr, 9, 9, 82, 132, 7);
    colour(cr, hex(0xfffdf6));
    cairo_fill(cr);
    const std::string digit = std::to_string(value);
    TextStyle big;
    big.size = 88;
    big.fill = c;
    big.outline = darker(c, 0.45);
    big.outlineWidth = 7;
    big.boldness = 3;
    textCentred(cr, 50, 66, digit, big);
    TextStyle small;
    small.size = 20;
    small.fill = darker(c, 0.2);
    small.boldness = 1;
    textCentred(cr, 20, 22, digit, small);
    // Dots to count: as many as the value, five to a row.
    for (int i = 0; i < value; ++i) {
        // row picks the row of five, and inRow counts the dots in that row so each row is centred.
        // For value 7, i 6 has row 1 and inRow 2, giving x = 50 + (1 − 0.5) × 13 = 56.5 and y 131.
        // Value 0 draws no dots.
        int row = i / 5, inRow = std::min(5, value - row * 5);
        double x = 50 + (i % 5 - (inRow - 1) / 2.0) * 13, y = 118 + row * 13;
        circle(cr, x, y, 5);
        colour(cr, c);
        cairo_fill(cr);
    }
}

void usedMark(cairo_t* cr) {
    // Drawn on a transparent canvas, so outside this rounded rectangle the card underneath stays
    // untouched and the shade itself is only 55% opaque.
    roundedRect(cr, 0, 0, 100, 150, 10);
    colour(cr, hex(0x30303a), 0.55);
    cairo_fill(cr);
    // Rotates about the card centre; the stamp circle and its text are both built at the origin,
    // so they turn together.
    cairo_save(cr);
    cairo_translate(cr, 50, 75);
    cairo_rotate(cr, -0.25);
    circle(cr, 0, 0, 40);
    colour(cr, hex(0xfff4f4), 0.9);
    cairo_fill_preserve(cr);
    colour(cr, hex(0xe0202e));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    TextStyle st;
    st.size = 19;
    st.fill = hex(0xe0202e);
    st.boldness = 1.2;
    textCentred(cr, 0, 0, "つかった", st);
    cairo_restore(cr);
}

// Operator tiles in the colours the battle screen writes the operators in.
struct OperatorLook {
    const char* name;  // file stem
    Rgb colour;
    int shape;  // 0 plus, 1 minus, 2 times, 3 divide
};
// shape selects the branch in operatorSymbol, and name forms both output file names.
const OperatorLook kOperators[4] = {{"Plus01", hex(0x18c8d8), 0},
                                    {"Minus01", hex(0xf2c200), 1},
                                    {"Cross01", hex(0xf0484a), 2},
                                    {"Divide01", hex(0x2ec44a), 3}};

void operatorSymbol(cairo_t* cr, int shape, Rgb fill, Rgb line) {
    // Drawn as shapes rather than glyphs: thick and crisp at half size.
    cairo_new_path(cr);
    // Each bar is a 60 × 16 pill centred on the origin. Cairo keeps path points in device space,
    // so the rotation applies only to the points this bar adds.
    auto bar = [cr](double angle) {
        cairo_save(cr);
        cairo_rotate(cr, angle);
        roundedRect(cr, -30, -8, 60, 16, 8);
        cairo_restore(cr);
    };
    if (shape == 0) {
        bar(0);
        bar(M_PI / 2);
    } else if (shape == 1) {
        bar(0);
    } else if (shape == 2) {
        bar(M_PI / 4);
        bar(-M_PI / 4);
    } else {
        bar(0);
        circle(cr, 0, -21, 8);
        circle(cr, 0, 21, 8);
    }
    // Every roundedRect winds the same way, so the winding rule fills overlapping bars as one
    // union with no hole where they cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    colour(cr, line);
    cairo_set_line_width(cr, 9);
    // Stroking before filling lets the fill cover the inner half of the 9-wide line, leaving about
    // 4.5 pixels of outline outside the symbol.
    cairo_stroke_preserve(cr);
    colour(cr, fill);
    cairo_fill(cr);
}

void operatorTile(cairo_t* cr, const OperatorLook& op, double pulse) {
    // pulse runs 0..1 and drives three things: up to 15% lightening, the ring's opacity, and a
    // symbol scale up to 1.14.
    const Rgb base = lighter(op.colour, 0.15 * pulse);
    colour(cr, darker(op.colour, 0.5));
    cairo_paint(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 5, 0, 95);
    Rgb top = lighter(base, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, base.r, base.g, base.b);
    roundedRect(cr, 6, 6, 88, 88, 16);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // At pulse 0 there is no ring, so the still tile matches the first animation frame.
    if (pulse > 0) {  // a ring of light while hovered
        roundedRect(cr, 6, 6, 88, 88, 16);
        colour(cr, hex(0xfff6a0), pulse);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    // Translating before scaling makes the symbol grow about the tile centre.
    cairo_translate(cr, 50, 50);
    double s = 1.0 + 0.14 * pulse;
    cairo_scale(cr, s, s);
    operatorSymbol(cr, op.shape, pal::white, darker(op.colour, 0.55));
    cairo_restore(cr);
}

}  // namespace

void drawCardBack(cairo_t* cr) {
    colour(cr, hex(0x1f3a7a));
    cairo_paint(cr);
    roundedRect(cr, 5, 5, 90, 140, 9);
    colour(cr, hex(0x3a63c8));
    cairo_fill(cr);
    cairo_save(cr);  // a lattice of small diamonds
    roundedRect(cr, 10, 10, 80, 130, 6);
    cairo_clip(cr);
    // Rows are 16 apart and every other row is shifted by 8, giving a staggered lattice. The loops
    // run past the card, and the clip trims them; all diamonds join one path that is filled once.
    for (int y = 0; y < 160; y += 16)
        for (int x = (y / 16) % 2 * 8; x < 110; x += 16) {
            cairo_move_to(cr, x, y - 5);
            cairo_line_to(cr, x + 5, y);
            cairo_line_to(cr, x, y + 5);
            cairo_line_to(cr, x - 5, y);
            cairo_close_path(cr);
        }
    colour(cr, hex(0x6f93ff), 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
    circle(cr, 50, 75, 30);
    fillStroke(cr, hex(0xfff6d0), hex(0x1f3a7a), 5);
    star(cr, 50, 75, 22, 9, 5);
    fillStroke(cr, pal::sun, hex(0xc08a00), 2.5);
}

void paintCards() {
    for (int v = 0; v <= 9; ++v) {
        Canvas c = newCanvas(100, 150, true);
        numberCard(c.cr, v);
        save(c, outPath("Graph/Card/No" + std::to_string(v) + ".png"));
    }
    Canvas back = newCanvas(100, 150, true);
    drawCardBack(back.cr);
    save(back, outPath("Graph/Card/BackCard.png"));
    // Transparent, because the mark is laid over a hand card rather than drawn on its own.
    Canvas used = newCanvas(100, 150, false);
    usedMark(used.cr);
    save(used, outPath("Graph/Card/Not.png"));

    for (const OperatorLook& op : kOperators) {
        Canvas c = newCanvas(100, 100, true);
        operatorTile(c.cr, op, 0);
        save(c, outPath(std::string("Graph/Card/") + op.name + ".png"));
        std::vector<Canvas> frames;
        for (int i = 0; i < 8; ++i) {
            Canvas f = newCanvas(100, 100, true);
            // pulse = 0.5 − 0.5·cos(2πi/8) gives 0, 0.15, 0.5, 0.85, 1, 0.85, 0.5, 0.15, rising
            // and falling so the loop has no jump.
            operatorTile(f.cr, op, 0.5 - 0.5 * std::cos(2 * M_PI * i / 8));
            frames.push_back(f);
        }
        writeGif(std::string("Graph/Card/") + op.name + ".gif", frames, 7);
    }
}

}  // namespace paint
