// The battle screen's controls: the confirm button, the attack / recover / draw
// switches, the turn badges, the turn banners and the pieces of the hit-point bars.
#include <cmath>
#include <vector>

#include "paint/button_face.h"
#include "paint/painters.h"

namespace paint {

namespace {

void confirmButton(cairo_t* cr, double glow) {
    // "決 定" is written over it in red by the game, so the face stays pale.
    const ButtonLook look{hex(0x7a2030), mix(hex(0xe0485a), hex(0xffb020), glow), hex(0xffffff),
                          mix(hex(0xffe0e4), hex(0xfff0b0), glow), glow > 0.5};
    buttonFace(cr, 150, 64, look);
}

// The sweep of light across the confirm button while the mouse is over it.
void confirmFrame(cairo_t* cr, int i, int n) {
    double t = double(i) / n;
    confirmButton(cr, 0.5 + 0.5 * std::sin(2 * M_PI * t));
    double x = -40 + t * 230;
    cairo_save(cr);
    roundedRect(cr, 7, 7, 136, 50, 10);
    cairo_clip(cr);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 22, 0);
    cairo_line_to(cr, x + 2, 64);
    cairo_line_to(cr, x - 20, 64);
    cairo_close_path(cr);
    colour(cr, pal::white, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

enum class SwitchIcon { Attack, Recover, Draw };

// A 50 x 100 switch: an icon on top, a pale window below where the game prints the
// number of recoveries left (at 12..32, 55..95 of the switch).
void switchFace(cairo_t* cr, SwitchIcon icon, double pulse) {
    const Rgb base = icon == SwitchIcon::Attack    ? hex(0xe8503a)
                     : icon == SwitchIcon::Recover ? hex(0x2fb86a)
                                                   : hex(0xe8a820);
    const Rgb border = mix(darker(base, 0.45), hex(0xffe14a), pulse);
    colour(cr, border);
    cairo_paint(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 96);
    Rgb top = lighter(base, 0.35 + 0.3 * pulse);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, base.r, base.g, base.b);
    roundedRect(cr, 4, 4, 42, 92, 9);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    const double s = 1.0 + 0.15 * pulse;
    cairo_save(cr);
    cairo_translate(cr, 25, 27);
    cairo_scale(cr, s, s);
    if (icon == SwitchIcon::Attack) {  // a little sword
        cairo_rotate(cr, -M_PI / 4);
        cairo_rectangle(cr, -4, -18, 8, 24);
        fillStroke(cr, hex(0xf4f8ff), pal::ink, 2);
        cairo_rectangle(cr, -10, 6, 20, 5);
        fillStroke(cr, pal::sun, pal::ink, 2);
        cairo_rectangle(cr, -3, 11, 6, 8);
        fillStroke(cr, hex(0x8d5a3b), pal::ink, 2);
    } else if (icon == SwitchIcon::Recover) {
        heart(cr, 0, 0, 14);
        fillStroke(cr, hex(0xff6f91), pal::ink, 2.5);
    } else {  // a card with a plus: draw one more
        roundedRect(cr, -11, -16, 22, 30, 4);
        fillStroke(cr, pal::white, pal::ink, 2.5);
        TextStyle plus;
        plus.size = 22;
        plus.fill = hex(0xe8a820);
        plus.boldness = 2;
        textCentred(cr, 0, -1, "+", plus);
    }
    cairo_restore(cr);
    if (icon == SwitchIcon::Draw) {
        roundedRect(cr, 5, 54, 40, 38, 7);
        colour(cr, hex(0xfffbe8));
        cairo_fill(cr);
        // The word's size is fitted to the window so no stroke of "ド" is cut.
        TextStyle st;
        st.fill = pal::ink;
        st.boldness = 0.6;
        constexpr double kWindowInner = 36;
        st.size = 14;
        while (st.size > 8 && textWidth(cr, "ドロー", st.size) + st.boldness > kWindowInner)
            st.size -= 0.5;
        textCentred(cr, 25, 73, "ドロー", st);
    } else {
        roundedRect(cr, 6, 52, 38, 42, 7);
        colour(cr, hex(0xfffbe8));
        cairo_fill(cr);
    }
}

void switchPictures(SwitchIcon icon, const char* still, const char* gif) {
    Canvas c = newCanvas(50, 100, true);
    switchFace(c.cr, icon, 0);
    save(c, outPath(still));
    std::vector<Canvas> frames;
    for (int i = 0; i < 8; ++i) {
        Canvas f = newCanvas(50, 100, true);
        switchFace(f.cr, icon, 0.5 - 0.5 * std::cos(2 * M_PI * i / 8));
        frames.push_back(f);
    }
    writeGif(gif, frames, 7);
}

void turnBadge(const char* path, const char* line1, Rgb base) {
    Canvas c = newCanvas(200, 100, true);
    const ButtonLook look{darker(base, 0.45), darker(base, 0.45), lighter(base, 0.25), base, false};
    buttonFace(c.cr, 200, 100, look);
    TextStyle st;
    st.size = 38;
    st.fill = pal::white;
    st.outline = darker(base, 0.5);
    st.outlineWidth = 6;
    st.boldness = 1.5;
    textCentred(c.cr, 100, 32, line1, st);
    textCentred(c.cr, 100, 72, "ターン", st);
    save(c, outPath(path));
}

// Banners are drawn at 0.25 centred 200 to the right of their text anchor: the
// game writes "%dTurn" from the image's x 80 (size 40, up to "99Turn", 120 px on
// screen, 480 in the image) and the turn text from x 680 (y 100..260). The
// counter's plate spans x 40..660, so the count stays on it.
void turnBanner(const char* path, Rgb accent) {
    Canvas c = newCanvas(2400, 360, false);
    cairo_t* cr = c.cr;
    auto ribbon = [cr](double inset) {
        cairo_new_path(cr);
        cairo_move_to(cr, 10 + inset, 30 + inset);
        cairo_line_to(cr, 2390 - inset, 30 + inset);
        cairo_line_to(cr, 2330 - inset, 180);
        cairo_line_to(cr, 2390 - inset, 330 - inset);
        cairo_line_to(cr, 10 + inset, 330 - inset);
        cairo_line_to(cr, 36 + inset, 180);  // a shallow notch: the count starts at x 80
        cairo_close_path(cr);
    };
    ribbon(0);
    colour(cr, accent);
    cairo_fill(cr);
    ribbon(24);
    colour(cr, hex(0xfffdf4));
    cairo_fill(cr);
    cairo_save(cr);
    ribbon(24);
    cairo_clip(cr);
    roundedRect(cr, 40, 70, 620, 220, 60);  // the turn counter's own plate
    colour(cr, lighter(accent, 0.75));
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < 6; ++i) {
        star(cr, 2180 + (i % 2) * 70, 80 + i * 40, 22, 9, 5, i * 0.3);
        colour(cr, i % 2 ? pal::sun : lighter(accent, 0.3));
        cairo_fill(cr);
    }
    save(c, outPath(path));
}

void lifeBar(const char* path, Rgb top, Rgb bottom, bool alarm) {
    Canvas c = newCanvas(350, 32, true);
    verticalGradient(c.cr, 0, 0, 350, 32, top, bottom);
    if (alarm) {  // warning stripes: the player must see at once that this is danger
        for (int x = -40; x < 360; x += 28) {
            cairo_move_to(c.cr, x, 32);
            cairo_line_to(c.cr, x + 14, 32);
            cairo_line_to(c.cr, x + 30, 0);
            cairo_line_to(c.cr, x + 16, 0);
            cairo_close_path(c.cr);
        }
        colour(c.cr, hex(0xffe040), 0.55);
        cairo_fill(c.cr);
    }
    cairo_rectangle(c.cr, 0, 4, 350, 7);
    colour(c.cr, pal::white, 0.45);
    cairo_fill(c.cr);
    save(c, outPath(path));
}

void hpBack() {
    // 14 pixels a hit point from either end; every fifth point gets a longer tick.
    // Light, because the game prints the hit points over it in black.
    Canvas c = newCanvas(700, 32, true);
    verticalGradient(c.cr, 0, 0, 700, 32, hex(0xc9cfdd), hex(0xeef1f7));
    for (int k = 1; k < 50; ++k) {
        double x = k * 14 + 0.5;
        double h = (k % 5 == 0) ? 12 : 5;
        if (k == 25) h = 32;
        cairo_move_to(c.cr, x, 32 - h);
        cairo_line_to(c.cr, x, 32);
    }
    colour(c.cr, pal::ink, 0.3);
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
    save(c, outPath("Graph/Button/HP背景.png"));
}

void hpFrame() {
    Canvas c = newCanvas(700, 32, false);
    roundedRect(c.cr, 2, 2, 696, 28, 8);
    colour(c.cr, pal::ink);
    cairo_set_line_width(c.cr, 4);
    cairo_stroke(c.cr);
    roundedRect(c.cr, 5, 5, 690, 22, 6);
    colour(c.cr, pal::white, 0.8);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    save(c, outPath("Graph/Button/HP外枠.png"));
}

}  // namespace

void paintBattleButtons() {
    Canvas b = newCanvas(150, 64, true);
    confirmButton(b.cr, 0);
    save(b, outPath("Graph/Button/Button05.png"));
    std::vector<Canvas> frames;
    for (int i = 0; i < 10; ++i) {
        Canvas f = newCanvas(150, 64, true);
        confirmFrame(f.cr, i, 10);
        frames.push_back(f);
    }
    writeGif("Graph/Button/Button06.gif", frames, 6);

    switchPictures(SwitchIcon::Attack, "Graph/Button/ATK_01.png", "Graph/Button/sw01.gif");
    switchPictures(SwitchIcon::Recover, "Graph/Button/REC_01.png", "Graph/Button/sw02.gif");
    switchPictures(SwitchIcon::Draw, "Graph/Button/Draw_01.png", "Graph/Button/draw01.gif");

    turnBadge("Graph/Button/SimpleTurn1.png", "あなたの", hex(0x3d8bfd));
    turnBadge("Graph/Button/SimpleTurn2.png", "あいての", hex(0xe5484d));
    turnBanner("Graph/BackGround/TurnFream.png", hex(0x5a6cff));
    turnBanner("Graph/BackGround/TurnFream2.png", hex(0xe0404a));

    lifeBar("Graph/Button/Life.png", hex(0x8cf07a), hex(0x2fae4a), false);
    lifeBar("Graph/Button/Life2.png", hex(0xff6a5a), hex(0xc0102a), true);
    hpBack();
    hpFrame();
}

}  // namespace paint
