// The pictures of the title and menus that are not backgrounds: the speech bubble,
// the floating character Lumiveck, the logo, the iris and the still of the title.
#include <cmath>

#include "paint/painters.h"

namespace paint {

namespace {

void bubble(cairo_t* cr) {
    // Body covers the texts placed at x 490..778, y 80..200 of the window (drawn at
    // (480, 55)); the tail points down towards the character below the bubble.
    const Rgb line = hex(0xe0708a);
    cairo_new_path(cr);
    roundedRect(cr, 4, 6, 312, 152, 22);
    cairo_move_to(cr, 160, 150);
    cairo_line_to(cr, 150, 176);
    cairo_line_to(cr, 196, 150);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    colour(cr, line);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    colour(cr, pal::white);
    cairo_fill(cr);
    roundedRect(cr, 12, 14, 296, 136, 16);
    colour(cr, hex(0xfff2f6), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void irisPicture(cairo_t* cr) {
    // Black everywhere but an ellipse of 0.3 x width by 0.3 x height: stretched three
    // times over the window at rest, the hole uncovers all of it.
    cairo_rectangle(cr, 0, 0, 800, 600);
    cairo_save(cr);
    cairo_translate(cr, 400, 300);
    cairo_scale(cr, 240, 180);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 1, 2 * M_PI, 0);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
}

}  // namespace

void drawLogo(cairo_t* cr) {
    const char* text = "るみべっく";
    double size = 118;
    double w = textWidth(cr, text, size);
    if (w > 520) {
        size *= 520 / w;
        w = textWidth(cr, text, size);  // also leaves the font at the final size
    }
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double x = 300 - w / 2, baseline = 100 + (fe.ascent - fe.descent) / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text);
    colour(cr, pal::ink);
    cairo_set_line_width(cr, 26);
    cairo_stroke_preserve(cr);
    colour(cr, pal::white);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, baseline - size, 0, baseline);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.55, 0.72);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.62, 0.2);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    const double starsAt[][3] = {{40, 40, 26}, {560, 50, 22}, {575, 160, 16}, {28, 160, 14}};
    const Rgb colours[] = {pal::sun, pal::sky, pal::mint, pal::pink};
    for (int i = 0; i < 4; ++i) {
        star(cr, starsAt[i][0], starsAt[i][1], starsAt[i][2], starsAt[i][2] * 0.45, 5, 0.2 * i);
        fillStroke(cr, colours[i], pal::ink, 4);
    }
}

void drawMascot(cairo_t* cr) {
    // Lumiveck, a little star spirit: one round body, big eyes, small wings. Lines are
    // thick because it is shown at 0.3.
    const Rgb body = hex(0xfff1a6), line = hex(0x8a5a14), wing = hex(0xbfe8ff);
    cairo_pattern_t* aura = cairo_pattern_create_radial(250, 330, 120, 250, 330, 245);
    cairo_pattern_add_color_stop_rgba(aura, 0, 1, 0.95, 0.6, 0.55);
    cairo_pattern_add_color_stop_rgba(aura, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, aura);
    circle(cr, 250, 330, 245);
    cairo_fill(cr);
    cairo_pattern_destroy(aura);
    for (int side : {-1, 1}) {  // wings
        cairo_save(cr);
        cairo_translate(cr, 250 + side * 175, 300);
        cairo_rotate(cr, side * -0.5);
        cairo_scale(cr, 1.0, 0.62);
        circle(cr, 0, 0, 75);
        cairo_restore(cr);
        fillStroke(cr, wing, hex(0x4a86b8), 10);
    }
    for (int side : {-1, 1}) {  // antennae with stars
        cairo_move_to(cr, 250 + side * 50, 175);
        cairo_curve_to(cr, 250 + side * 60, 120, 250 + side * 90, 90, 250 + side * 110, 80);
        colour(cr, line);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        star(cr, 250 + side * 112, 76, 34, 15, 5, side * 0.2);
        fillStroke(cr, pal::sun, line, 8);
    }
    for (int side : {-1, 1}) {  // feet
        cairo_save(cr);
        cairo_translate(cr, 250 + side * 70, 488);
        cairo_scale(cr, 1.3, 0.8);
        circle(cr, 0, 0, 34);
        cairo_restore(cr);
        fillStroke(cr, hex(0xffc76b), line, 10);
    }
    circle(cr, 250, 320, 175);
    fillStroke(cr, body, line, 12);
    cairo_save(cr);  // a soft highlight on the body
    cairo_translate(cr, 190, 230);
    cairo_scale(cr, 1.0, 0.6);
    circle(cr, 0, 0, 55);
    cairo_restore(cr);
    colour(cr, pal::white, 0.7);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        double ex = 250 + side * 62;
        cairo_save(cr);
        cairo_translate(cr, ex, 315);
        cairo_scale(cr, 0.8, 1.0);
        circle(cr, 0, 0, 40);
        cairo_restore(cr);
        colour(cr, hex(0x3a2a40));
        cairo_fill(cr);
        circle(cr, ex - 10, 300, 13);
        circle(cr, ex + 12, 334, 6);
        colour(cr, pal::white);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, ex + side * 38, 375);
        cairo_scale(cr, 1.4, 0.8);
        circle(cr, 0, 0, 22);
        cairo_restore(cr);
        colour(cr, hex(0xff8fa8), 0.7);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 222, 380);
    cairo_curve_to(cr, 235, 408, 265, 408, 278, 380);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xff7a7a), hex(0x3a2a40), 8);
    // A little wand with a plus: the spirit of sums.
    cairo_move_to(cr, 400, 420);
    cairo_line_to(cr, 455, 330);
    colour(cr, line);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    circle(cr, 460, 318, 30);
    fillStroke(cr, pal::pink, line, 8);
    TextStyle plus;
    plus.size = 44;
    plus.fill = pal::white;
    plus.boldness = 6;
    textCentred(cr, 460, 318, "+", plus);
}

void paintFrontPictures() {
    Canvas b = newCanvas(320, 180, false);
    bubble(b.cr);
    save(b, outPath("Graph/BackGround/ふきだし.png"));

    Canvas m = newCanvas(500, 600, false);
    drawMascot(m.cr);
    save(m, outPath("Graph/BackGround/Lumiveck.png"));

    Canvas l = newCanvas(600, 200, false);
    drawLogo(l.cr);
    save(l, outPath("Graph/BackGround/るみべっく.png"));

    Canvas i = newCanvas(800, 600, false);
    irisPicture(i.cr);
    save(i, outPath("Graph/BackGround/feed_circle10.png"));

    // The title as the closing iris shows it: background at rest, logo at scale 1.
    Canvas t = newCanvas(800, 600, true);
    drawTitleTile(t.cr);
    cairo_save(t.cr);
    cairo_translate(t.cr, 100, 100);
    drawLogo(t.cr);
    cairo_restore(t.cr);
    TextStyle prompt;
    prompt.size = 60;
    prompt.fill = {125 / 255.0, 100 / 255.0, 0};
    textAt(t.cr, 50, 400, "マウスクリックでスタート", prompt);
    save(t, outPath("Graph/BackGround/Title_SS.png"));
}

}  // namespace paint
