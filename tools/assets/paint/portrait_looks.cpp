// The seven faces: the hero and six rivals whose looks say how they play.
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "paint/portrait_look.h"

namespace paint {

namespace {

// Shared skin tone for the hero and rivals 1, 5 and 6; rivals 2, 3 and 4 set their own.
const Rgb kSkin = hex(0xffe0c4);

// Aggregate initialisation fills the fields in declaration order: name, bgTop, bgBottom, motif,
// skin, hairColour, hair, eyeColour, shirt. Every bool flag keeps its default false, so the hero
// gets no extras from drawExtras and only the cap from drawHairFront.
Look makeHero() {
    Look k{"主人公",      hex(0x9ee0ff), hex(0x5cb8f0), Motif::Sky,   kSkin,
           hex(0x7a4a2a), Hair::Cap,     hex(0x2a2238), hex(0x3d8bfd)};
    return k;
}

// Builds the look for a rival number. Any value other than 1 to 5 falls into default and yields
// 器用. The name becomes the file stem in paintPortraits. Flags set after construction switch on
// pieces in drawExtras and the face code: sleepyEyes and fierceBrows in eyes(), grin in mouth().
Look makeRival(int t) {
    switch (t) {
        case 1: {  // 一般: an ordinary kid, no tricks
            Look k{"一般",        hex(0xd8f5c8), hex(0xa8e090), Motif::Dots,  kSkin,
                   hex(0x6b4a30), Hair::Short,   hex(0x3a2a20), hex(0x5cbf5a)};
            return k;
        }
        case 2: {  // 特攻: charges in with big numbers
            Look k{"特攻",        hex(0xffd27a), hex(0xff6a4a), Motif::Flames, hex(0xffd8b8),
                   hex(0xe02a2a), Hair::Spiky,   hex(0x3a1010), hex(0x2a2a2a)};
            // fierceBrows lowers and thickens the brows only in the calm pose. grin replaces only
            // the calm smile. headband adds the band and its flying tails.
            k.fierceBrows = true;
            k.grin = true;
            k.headband = true;
            return k;
        }
        case 3: {  // 強固: the sturdy defender in a helmet
            Look k{"強固",        hex(0xc8dcf0), hex(0x7a9cc8), Motif::Shields, hex(0xf5d2b0),
                   hex(0x9aa4b4), Hair::Helmet,  hex(0x1a2a40), hex(0x3a5a9a)};
            return k;
        }
        case 4: {  // 超能力: reads your hand
            Look k{"超能力",      hex(0xe6d4ff), hex(0x9a78e0), Motif::Swirl, hex(0xf8e4f0),
                   hex(0x7a3ab8), Hair::Long,    hex(0x8a30d0), hex(0x5a2a90)};
            // sleepyEyes narrows the eyes only in the calm pose. gem draws the forehead diamond,
            // whose colour depends on the pose.
            k.sleepyEyes = true;
            k.gem = true;
            return k;
        }
        case 5: {  // 不器用: clumsy, glasses askew and a plaster
            Look k{"不器用",      hex(0xfff0b0), hex(0xffc870), Motif::Question, kSkin,
                   hex(0xf0c030), Hair::Messy,   hex(0x3a2a20), hex(0xff8a3a)};
            k.glasses = true;
            k.plaster = true;
            return k;
        }
        default: {  // 器用: skilful and neat
            Look k{"器用",        hex(0xd0fff0), hex(0x70d8c0), Motif::Sparkles, kSkin,
                   hex(0x1f8a8a), Hair::Neat,    hex(0x104a4a), hex(0x2a4a6a)};
            k.bowtie = true;
            return k;
        }
    }
}

// Builds a closed teardrop path of height h centred on x and standing on y = base; the caller
// fills it. The base spans 0.7 h, so h = 120 at x = 20 runs from -22 to 62 with its tip at base -
// 120.
void flame(cairo_t* cr, double x, double base, double h) {
    cairo_move_to(cr, x - h * 0.35, base);
    cairo_curve_to(cr, x - h * 0.45, base - h * 0.5, x - h * 0.05, base - h * 0.6, x, base - h);
    cairo_curve_to(cr, x + h * 0.1, base - h * 0.6, x + h * 0.45, base - h * 0.5, x + h * 0.35,
                   base);
    cairo_close_path(cr);
}

}  // namespace

// The function-local static is built on the first call only, so the returned reference stays valid
// for the rest of the program.
const Look& heroLook() {
    static const Look k = makeHero();
    return k;
}

// The table is built once. Out-of-range types fall back to index 0, the 一般 look: type 0 or 7 gives
// looks[0] and type 6 gives looks[5]. Each Look is built by a makeRival call, and 6 reaches that
// switch's default branch.
const Look& rivalLook(int type) {
    static const Look looks[6] = {makeRival(1), makeRival(2), makeRival(3),
                                  makeRival(4), makeRival(5), makeRival(6)};
    return looks[(type < 1 || type > 6) ? 0 : type - 1];
}

// Paints on the 400 x 400 design grid. a is the base opacity, 0.45 normally and 0.25 in the
// Trouble pose. Most motifs add an offset to it; Sky ignores it and uses a fixed 0.8.
void drawMotif(cairo_t* cr, Motif motif, Pose pose) {
    const double a = pose == Pose::Trouble ? 0.25 : 0.45;
    switch (motif) {
        case Motif::Sky:
            // Three clouds of three overlapping circles each, each cloud filled on its own.
            for (auto [x, y] :
                 {std::pair{60.0, 70.0}, std::pair{330.0, 50.0}, std::pair{350.0, 250.0}}) {
                circle(cr, x, y, 26);
                circle(cr, x + 28, y + 4, 20);
                circle(cr, x - 26, y + 6, 18);
                colour(cr, pal::white, 0.8);
                cairo_fill(cr);
            }
            break;
        case Motif::Dots:
            // Rows sit 60 apart from y = 20, and every other row shifts 30 right: the row at y =
            // 20 starts at x = 20, the one at y = 80 at x = 50. All dots go into one path and are
            // filled together.
            for (int y = 20; y < 400; y += 60)
                for (int x = (y / 60) % 2 * 30 + 20; x < 400; x += 60) circle(cr, x, y, 9);
            colour(cr, pal::white, a);
            cairo_fill(cr);
            break;
        case Motif::Flames:
            // Seven flames 62 apart rise from the bottom edge, with heights cycling 120, 170, 220.
            // Their opacity is a + 0.2: 0.65 normally, 0.45 in trouble.
            for (int i = 0; i < 7; ++i) flame(cr, 20 + i * 62, 400, 120 + (i % 3) * 50);
            colour(cr, hex(0xffe06a), a + 0.2);
            cairo_fill(cr);
            break;
        case Motif::Shields:
            // The grid spacing is 90 and odd rows shift 45. Each shield has a flat top 40 wide and
            // a point 26 below its centre.
            for (int y = 40; y < 400; y += 90)
                for (int x = (y / 90) % 2 * 45 + 30; x < 400; x += 90) {
                    cairo_move_to(cr, x - 20, y - 22);
                    cairo_line_to(cr, x + 20, y - 22);
                    cairo_curve_to(cr, x + 20, y + 5, x + 10, y + 18, x, y + 26);
                    cairo_curve_to(cr, x - 10, y + 18, x - 20, y + 5, x - 20, y - 22);
                    cairo_close_path(cr);
                }
            colour(cr, pal::white, a);
            cairo_fill(cr);
            break;
        case Motif::Swirl:
            // Spiral around (200, 190): each step adds 0.06 rad and 0.75 to the radius. At the
            // last step t is 23.94, about 3.8 turns, and r is 305.25, past the grid edges. The
            // path is stroked, not filled.
            cairo_move_to(cr, 200, 190);
            for (int i = 0; i < 400; ++i) {
                double t = i * 0.06, r = 6 + i * 0.75;
                cairo_line_to(cr, 200 + r * std::cos(t), 190 + r * std::sin(t));
            }
            colour(cr, pal::white, a);
            cairo_set_line_width(cr, 12);
            cairo_stroke(cr);
            break;
        // The braces are needed because TextStyle is declared inside the case.
        case Motif::Question: {
            TextStyle st;
            st.size = 64;
            st.fill = pal::white;
            st.fillAlpha = a + 0.15;
            st.boldness = 5;
            for (auto [x, y] : {std::pair{50.0, 60.0}, std::pair{350.0, 80.0},
                                std::pair{45.0, 330.0}, std::pair{355.0, 320.0}})
                textCentred(cr, x, y, "?", st);
            break;
        }
        case Motif::Sparkles:
            // Four-pointed stars at opacity a + 0.3, giving 0.75 normally and 0.55 in trouble.
            for (auto [x, y, r] : {std::tuple{55.0, 60.0, 30.0}, std::tuple{345.0, 70.0, 24.0},
                                   std::tuple{350.0, 300.0, 18.0}, std::tuple{40.0, 300.0, 20.0}}) {
                star(cr, x, y, r, r * 0.3, 4);
                colour(cr, pal::white, a + 0.3);
                cairo_fill(cr);
            }
            break;
    }
}

// Only Long hair has a back part. portrait draws it before the ears and face, so the face circle
// covers its middle and only the sides show.
void drawHairBack(cairo_t* cr, const Look& k) {
    if (k.hair == Hair::Long) {
        roundedRect(cr, 62, 90, 276, 300, 110);
        fillStroke(cr, k.hairColour, darker(k.hairColour, 0.4), 7);
    }
}

// portrait calls this after the eyes and mouth, so the hair lies over the top of the face.
void drawHairFront(cairo_t* cr, const Look& k) {
    const Rgb c = k.hairColour, line = darker(k.hairColour, 0.4);
    switch (k.hair) {
        // The tufts come first so the cap drawn next covers their tops. The arc from π to 2π is
        // the upper half of the circle, because cairo's y axis points down. The brim band and star
        // are drawn over it.
        case Hair::Cap:
            for (int side : {-1, 1}) {  // tufts below the cap
                cairo_move_to(cr, 200 + side * 118, 150);
                cairo_line_to(cr, 200 + side * 132, 200);
                cairo_line_to(cr, 200 + side * 100, 172);
                cairo_close_path(cr);
                fillStroke(cr, c, line, 5);
            }
            cairo_arc(cr, 200, 160, 126, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillStroke(cr, hex(0xff8a1f), hex(0x9a4a00), 7);
            roundedRect(cr, 60, 140, 280, 30, 15);
            fillStroke(cr, hex(0xffb347), hex(0x9a4a00), 6);
            star(cr, 200, 95, 30, 13, 5);
            fillStroke(cr, pal::white, hex(0x9a4a00), 4);
            break;
        case Hair::Short:
            cairo_move_to(cr, 80, 185);
            cairo_curve_to(cr, 70, 60, 330, 60, 320, 185);
            // After the crown curve, a zigzag fringe runs from x = 300 to x = 102, alternating y =
            // 132 on even steps and 150 on odd steps. close_path then returns to (80, 185).
            for (int i = 0; i <= 6; ++i) cairo_line_to(cr, 300 - i * 33, (i % 2) ? 150 : 132);
            cairo_close_path(cr);
            fillStroke(cr, c, line, 6);
            break;
        case Hair::Spiky:
            // Thirteen points swept back from the forehead: hair that never sits still.
            cairo_move_to(cr, 78, 185);
            // Thirteen vertices at steps of π/12 from π to 2π. Odd steps are notches at radius
            // 120. Even steps are points of length 180 minus 5 per step from the middle: 150 at i
            // = 0, 180 at i = 6. sweep shifts each point right by 0.3 × (r − 120), so 18 at i = 6.
            // The y values are flattened by 0.9.
            for (int i = 0; i <= 12; ++i) {
                double a = M_PI + i * M_PI / 12;
                double r = (i % 2) ? 120 : 180 - std::abs(i - 6) * 5;
                double sweep = (i % 2) ? 0 : (r - 120) * 0.3;
                cairo_line_to(cr, 200 + r * std::cos(a) + sweep, 180 + r * std::sin(a) * 0.9);
            }
            cairo_line_to(cr, 322, 185);
            // This fringe zigzags from x = 300 to 100 between y = 128 and 160.
            for (int i = 0; i <= 8; ++i)  // a jagged fringe over the forehead
                cairo_line_to(cr, 300 - i * 25, (i % 2) ? 160 : 128);
            cairo_close_path(cr);
            fillStroke(cr, c, line, 6);
            break;
        case Hair::Helmet:
            // A dome of radius 136 closed along y = 190, then a lighter centre ridge and two
            // rivets at x = 100 and 300.
            cairo_arc(cr, 200, 175, 136, M_PI, 2 * M_PI);
            cairo_line_to(cr, 336, 190);
            cairo_line_to(cr, 64, 190);
            cairo_close_path(cr);
            fillStroke(cr, c, darker(c, 0.5), 7);
            roundedRect(cr, 186, 40, 28, 140, 10);
            fillStroke(cr, lighter(c, 0.3), darker(c, 0.5), 5);
            for (int side : {-1, 1}) {
                circle(cr, 200 + side * 100, 170, 8);
                fillStroke(cr, hex(0xffe28a), darker(c, 0.5), 3);
            }
            break;
        case Hair::Long:
            // The crown runs down to (322, 200). Two inner curves meet at (200, 110), which parts
            // the hair in the middle and leaves the face open below.
            cairo_move_to(cr, 78, 200);
            cairo_curve_to(cr, 70, 50, 330, 50, 322, 200);
            cairo_curve_to(cr, 290, 140, 230, 120, 200, 110);
            cairo_curve_to(cr, 170, 120, 110, 140, 78, 200);
            cairo_close_path(cr);
            fillStroke(cr, c, line, 6);
            break;
        case Hair::Messy:
            // Nine puffs along an ellipse, from angle 1.02π up to 1.98π, with radii cycling 36,
            // 31, 26. The winding fill rule fills the overlapping circles as one solid shape, so
            // the shared outline is stroked once around their union.
            for (int i = 0; i < 9; ++i) {
                double a = M_PI * (1.02 + i * 0.12);
                circle(cr, 200 + 112 * std::cos(a), 170 + 95 * std::sin(a), 36 - (i % 3) * 5);
            }
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            fillStroke(cr, c, line, 5);
            cairo_move_to(cr, 205, 80);  // the one hair that never lies down
            cairo_curve_to(cr, 190, 30, 250, 30, 240, 60);
            colour(cr, line);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            break;
        case Hair::Neat:
            // The lower edge sweeps from the right to (150, 150) and back to (80, 190), which
            // makes an uneven side-parted fringe. A pale stroke on top adds a highlight.
            cairo_move_to(cr, 80, 190);
            cairo_curve_to(cr, 60, 60, 340, 50, 322, 190);
            cairo_curve_to(cr, 300, 130, 250, 120, 150, 150);
            cairo_curve_to(cr, 120, 160, 95, 170, 80, 190);
            cairo_close_path(cr);
            fillStroke(cr, c, line, 6);
            cairo_move_to(cr, 150, 90);
            cairo_curve_to(cr, 200, 80, 260, 85, 300, 120);
            colour(cr, lighter(c, 0.5), 0.8);
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            break;
    }
}

// portrait calls this after drawHairFront, so extras sit over the hair. The flags are independent,
// and any combination is drawn in this order.
void drawExtras(cairo_t* cr, const Look& k, Pose pose) {
    if (k.headband) {
        roundedRect(cr, 78, 128, 244, 26, 10);
        fillStroke(cr, pal::white, hex(0x8a1010), 5);
        circle(cr, 200, 141, 9);
        colour(cr, hex(0xe02a2a));
        cairo_fill(cr);
        // Two tails start from the band's right end at x = 318, with tips at y = 118 and y = 158.
        for (int i = 0; i < 2; ++i) {  // knot tails flying behind
            cairo_move_to(cr, 318, 140);
            cairo_line_to(cr, 372, 118 + i * 40);
            cairo_line_to(cr, 362, 140 + i * 30);
            cairo_close_path(cr);
            fillStroke(cr, pal::white, hex(0x8a1010), 4);
        }
    }
    if (k.gem) {  // a third eye that glows when calm
        cairo_move_to(cr, 200, 118);
        cairo_line_to(cr, 216, 138);
        cairo_line_to(cr, 200, 158);
        cairo_line_to(cr, 184, 138);
        cairo_close_path(cr);
        // Only the calm pose gets the bright pink; hit and trouble use a dull mauve.
        fillStroke(cr, pose == Pose::Calm ? hex(0xff5ad0) : hex(0xb090c0), hex(0x5a1a6a), 4);
    }
    if (k.glasses) {
        // save/restore keeps the translate and rotate from leaking into later drawing. The lens
        // centres at ±48 match the eye centres in eyes() (200 ± 48, 205). The lenses are only
        // stroked, so the eyes show through.
        cairo_save(cr);
        cairo_translate(cr, 200, 205);
        cairo_rotate(cr, 0.08);  // a little askew, always
        for (int side : {-1, 1}) circle(cr, side * 48, 0, 34);
        cairo_move_to(cr, -14, -4);
        cairo_line_to(cr, 14, -4);
        colour(cr, hex(0x5a3a20));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (k.plaster) {
        cairo_save(cr);
        // A plaster on the left cheek, tilted by -0.5 rad about its centre.
        cairo_translate(cr, 120, 270);
        cairo_rotate(cr, -0.5);
        roundedRect(cr, -26, -10, 52, 20, 8);
        fillStroke(cr, hex(0xffd8a0), hex(0xb08050), 4);
        cairo_restore(cr);
    }
    if (k.bowtie) {
        // Two triangles meet at (200, 335) and are filled in one call, then the knot circle covers
        // the joint.
        for (int side : {-1, 1}) {
            cairo_move_to(cr, 200, 335);
            cairo_line_to(cr, 200 + side * 42, 312);
            cairo_line_to(cr, 200 + side * 42, 358);
            cairo_close_path(cr);
        }
        fillStroke(cr, hex(0xe04a6a), hex(0x6a1a2a), 5);
        circle(cr, 200, 335, 10);
        fillStroke(cr, hex(0xe04a6a), hex(0x6a1a2a), 4);
    }
}

}  // namespace paint
