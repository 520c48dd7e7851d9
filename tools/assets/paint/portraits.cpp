// Portraits: the hero and the six rivals, each calm (01), hit (02) and in trouble
// (03), plus the black frame laid over a rival's portrait. Faces are designed on a
// 400 x 400 grid and drawn at a quarter of that size.
#include <cmath>
#include <string>
#include <tuple>

#include "paint/portrait_look.h"

namespace paint {

namespace {

// The Hit pose lightens both gradient ends. The Trouble pose blends them 35% toward blue-greys.
// The order is gradient, then the motif (dimmed for trouble), then burst lines for hit.
void background(cairo_t* cr, const Look& k, Pose pose) {
    Rgb top = k.bgTop, bottom = k.bgBottom;
    if (pose == Pose::Hit) {
        top = lighter(top, 0.35);
        bottom = lighter(bottom, 0.2);
    } else if (pose == Pose::Trouble) {
        top = mix(top, hex(0x5a6a9a), 0.35);
        bottom = mix(bottom, hex(0x404a78), 0.35);
    }
    verticalGradient(cr, 0, 0, 400, 400, top, bottom);
    drawMotif(cr, k.motif, pose);
    if (pose == Pose::Hit) {  // burst lines behind the face
        // Sixteen spokes every π/8 around (200, 190), from radius 150 out to 300, collected into
        // one path and stroked once.
        for (int i = 0; i < 16; ++i) {
            double a = i * M_PI / 8;
            cairo_move_to(cr, 200 + 150 * std::cos(a), 190 + 150 * std::sin(a));
            cairo_line_to(cr, 200 + 300 * std::cos(a), 190 + 300 * std::sin(a));
        }
        colour(cr, pal::white, 0.7);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
}

void eyes(cairo_t* cr, const Look& k, Pose pose) {
    const Rgb dark = hex(0x2a2238);
    for (int side : {-1, 1}) {
        const double x = 200 + side * 48, y = 205;
        if (pose == Pose::Hit) {  // squeezed shut: > <
            cairo_move_to(cr, x - side * 18, y - 16);
            cairo_line_to(cr, x + side * 14, y);
            cairo_line_to(cr, x - side * 18, y + 16);
            colour(cr, dark);
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
            continue;
        }
        // Eye height: 10 for sleepy eyes when calm, 15 in trouble, and 22 otherwise. Hit never
        // gets here because of the continue above. Trouble also moves both eyes 6 right, a
        // sideways glance.
        const double ry =
            (pose == Pose::Calm && k.sleepyEyes) ? 10 : (pose == Pose::Trouble ? 15 : 22);
        cairo_save(cr);
        cairo_translate(cr, x + (pose == Pose::Trouble ? 6 : 0), y);
        // Scaling a unit circle gives an ellipse of radii 15 by ry. cairo stores the path in
        // device space, so restoring before the fill keeps the ellipse.
        cairo_scale(cr, 15, ry);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        colour(cr, k.eyeColour);
        cairo_fill(cr);
        // The highlight sits 0.4 ry above the centre, for example 8.8 up when ry = 22.
        circle(cr, x - 5 + (pose == Pose::Trouble ? 6 : 0), y - ry * 0.4, 5.5);
        colour(cr, pal::white);
        cairo_fill(cr);
    }
    // Brows: worried ones rise in the middle, fierce ones drop.
    for (int side : {-1, 1}) {
        double x = 200 + side * 48, y = 158;
        double inner = 0, outer = 0;
        // Hit and Trouble take precedence over fierceBrows in the shape: the inner end rises 12
        // and the outer drops 8. A fierce rival still gets the thicker 11-wide line.
        if (pose == Pose::Trouble || pose == Pose::Hit) {
            inner = -12;
            outer = 8;
        } else if (k.fierceBrows) {
            inner = 12;
            outer = -10;
        }
        cairo_move_to(cr, x - side * 22, y + inner);
        cairo_line_to(cr, x + side * 22, y + outer);
        colour(cr, darker(k.hairColour, 0.3));
        cairo_set_line_width(cr, k.fierceBrows ? 11 : 8);
        cairo_stroke(cr);
    }
}

void mouth(cairo_t* cr, const Look& k, Pose pose) {
    const Rgb dark = hex(0x5a2030);
    // An open oval of 24 by 28 with a tongue circle near its bottom.
    if (pose == Pose::Hit) {
        cairo_save(cr);
        cairo_translate(cr, 200, 272);
        cairo_scale(cr, 24, 28);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        fillStroke(cr, hex(0x7a2838), dark, 5);
        circle(cr, 200, 286, 12);
        colour(cr, hex(0xff7a8a));
        cairo_fill(cr);
    } else if (pose == Pose::Trouble) {
        // A wobbly line of four curves, each 17 wide, from x = 166 to 234. The control points
        // alternate between y = 282 (odd i) and 262 (even i).
        cairo_move_to(cr, 166, 272);
        for (int i = 1; i <= 4; ++i)
            cairo_curve_to(cr, 166 + i * 17 - 12, 262 + (i % 2) * 20, 166 + i * 17 - 5,
                           262 + (i % 2) * 20, 166 + i * 17, 272);
        colour(cr, dark);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    } else if (k.grin) {  // a toothy grin
        cairo_move_to(cr, 158, 256);
        cairo_line_to(cr, 242, 256);
        cairo_curve_to(cr, 236, 300, 164, 300, 158, 256);
        cairo_close_path(cr);
        fillStroke(cr, pal::white, dark, 6);
    } else {
        // The arc from 0.2π to 0.8π is the lower part of the circle, a smile below (200, 246).
        // Cheeks follow for every pose except trouble.
        cairo_arc(cr, 200, 246, 36, M_PI * 0.2, M_PI * 0.8);
        colour(cr, dark);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    if (pose != Pose::Trouble) {  // rosy cheeks
        for (int side : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, 200 + side * 82, 250);
            cairo_scale(cr, 22, 12);
            circle(cr, 0, 0, 1);
            cairo_restore(cr);
            colour(cr, hex(0xff8a9a), 0.55);
            cairo_fill(cr);
        }
    }
}

// portrait draws these after the last restore, so the marks stay upright even when the hit pose
// tilts the face.
void poseMarks(cairo_t* cr, Pose pose) {
    if (pose == Pose::Hit) {
        for (auto [x, y, r] : {std::tuple{70.0, 80.0, 34.0}, std::tuple{335.0, 110.0, 26.0},
                               std::tuple{340.0, 290.0, 20.0}}) {
            star(cr, x, y, r, r * 0.45, 5, 0.3);
            fillStroke(cr, pal::sun, hex(0xc07a00), 5);
        }
    } else if (pose == Pose::Trouble) {
        cairo_move_to(cr, 318, 120);  // a big drop of sweat
        cairo_curve_to(cr, 345, 165, 345, 190, 318, 192);
        cairo_curve_to(cr, 291, 190, 291, 165, 318, 120);
        fillStroke(cr, hex(0x9fd8ff), hex(0x3a78b8), 5);
        for (int i = 0; i < 4; ++i) {  // gloom lines on the forehead
            cairo_move_to(cr, 150 + i * 30, 112);
            cairo_line_to(cr, 150 + i * 30, 150);
        }
        colour(cr, hex(0x5a5ab0), 0.6);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// The quarter scale maps the 400 grid onto the 100 x 100 canvas and is never undone. Layers are
// drawn back to front: shoulders, back hair, ears, face, eyes, mouth, front hair, extras.
void portrait(cairo_t* cr, const Look& k, Pose pose) {
    cairo_scale(cr, 0.25, 0.25);
    background(cr, k, pose);
    cairo_save(cr);
    if (pose == Pose::Hit) {  // knocked aside
        cairo_translate(cr, 200, 300);
        cairo_rotate(cr, -0.13);
        // Translating back by -212 instead of -200 rotates the figure -0.13 rad about (200, 300)
        // and shifts it 12 units left.
        cairo_translate(cr, -212, -300);
    }
    cairo_save(cr);  // shoulders
    cairo_translate(cr, 200, 440);
    cairo_scale(cr, 175, 120);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    fillStroke(cr, k.shirt, darker(k.shirt, 0.45), 8);
    drawHairBack(cr, k);
    for (int side : {-1, 1}) {
        circle(cr, 200 + side * 122, 210, 24);
        fillStroke(cr, k.skin, darker(k.skin, 0.35), 6);
    }
    circle(cr, 200, 200, 122);
    fillStroke(cr, k.skin, darker(k.skin, 0.35), 7);
    eyes(cr, k, pose);
    mouth(cr, k, pose);
    drawHairFront(cr, k);
    drawExtras(cr, k, pose);
    cairo_restore(cr);
    poseMarks(cr, pose);
}

}  // namespace

// Files end in 01 for calm, 02 for hit and 03 for trouble. The hero goes under 主人公 and the rivals
// under 敵, named by Look::name.
void paintPortraits() {
    const Pose poses[3] = {Pose::Calm, Pose::Hit, Pose::Trouble};
    for (int p = 0; p < 3; ++p) {
        Canvas c = newCanvas(100, 100, true);
        portrait(c.cr, heroLook(), poses[p]);
        save(c, outPath("Graph/Character/主人公/主人公0" + std::to_string(p + 1) + ".png"));
    }
    for (int t = 1; t <= 6; ++t) {
        for (int p = 0; p < 3; ++p) {
            Canvas c = newCanvas(100, 100, true);
            portrait(c.cr, rivalLook(t), poses[p]);
            save(c, outPath("Graph/Character/敵/" + std::string(rivalLook(t).name) + "0" +
                            std::to_string(p + 1) + ".png"));
        }
    }
    // Square outside, rounded inside: the portraits are square and drawn
    // opaque, so a frame rounded outside would leave their corners showing.
    Canvas f = newCanvas(100, 100, false);
    // With even-odd, the outer square and inner rounded rectangle in one path fill only the ring
    // between them, leaving the middle empty.
    cairo_set_fill_rule(f.cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(f.cr, 0, 0, 100, 100);
    roundedRect(f.cr, 5, 5, 90, 90, 8);
    colour(f.cr, hex(0x111111));
    cairo_fill(f.cr);
    save(f, outPath("Graph/Character/敵/枠(黒).png"));
}

}  // namespace paint
