// Buttons of the front-end screens. They are drawn without transparency, so the
// corners outside the rounded face take the colour of the screen behind them.
#include <tuple>

#include "paint/button_face.h"
#include "paint/painters.h"

namespace paint {

void buttonFace(cairo_t* cr, double w, double h, const ButtonLook& look) {
    colour(cr, look.corner);
    cairo_paint(cr);
    roundedRect(cr, 2, 2, w - 4, h - 4, 14);
    colour(cr, look.border);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, h - 6);
    cairo_pattern_add_color_stop_rgb(p, 0, look.top.r, look.top.g, look.top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, look.bottom.r, look.bottom.g, look.bottom.b);
    roundedRect(cr, 7, 7, w - 14, h - 14, 10);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A glossy strip across the top half.
    roundedRect(cr, 12, 10, w - 24, (h - 20) * 0.38, 8);
    colour(cr, pal::white, 0.55);
    cairo_fill(cr);
    if (look.sparkle) {
        for (auto [x, y, r] : {std::tuple{w - 20.0, 14.0, 9.0}, std::tuple{w - 34.0, h - 14.0, 6.0},
                               std::tuple{16.0, h - 14.0, 5.0}}) {
            star(cr, x, y, r, r * 0.4, 4);
            colour(cr, pal::white);
            cairo_fill(cr);
        }
    }
}

const ButtonLook kPlainLook{hex(0xfffbee), hex(0x4a86c8), hex(0xffffff), hex(0xd4ecff), false};
const ButtonLook kLitLook{hex(0xfffbee), hex(0xff8a1f), hex(0xfffbe0), hex(0xffd95a), true};

namespace {

// seeThrough: the corners pure green (the kit's transparent colour) with a
// hard edge, for a button drawn over pictures of any colour.
void plainButton(const char* path, int w, int h, const ButtonLook& look, bool seeThrough = false) {
    Canvas c = newCanvas(w, h, true);
    if (!seeThrough) {
        buttonFace(c.cr, w, h, look);
    } else {
        ButtonLook keyed = look;
        keyed.corner = hex(0x00ff00);
        cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
        buttonFace(c.cr, w, h, keyed);
    }
    save(c, outPath(path));
}

void labelledButton(const char* path, const char* label, const ButtonLook& look, Rgb text) {
    Canvas c = newCanvas(150, 64, true);
    buttonFace(c.cr, 150, 64, look);
    TextStyle st;
    st.size = 30;
    st.fill = text;
    st.boldness = 1.5;
    textCentred(c.cr, 75, 33, label, st);
    save(c, outPath(path));
}

}  // namespace

void paintMenuButtons() {
    // Upper (256 wide) and lower (300 wide) menu buttons and their highlighted twins;
    // the game writes the red labels over them.
    plainButton("Graph/Button/Button01.png", 256, 64, kPlainLook);
    plainButton("Graph/Button/Button02.png", 300, 64, kPlainLook);
    plainButton("Graph/Button/Button03.png", 256, 64, kLitLook);
    plainButton("Graph/Button/Button04.png", 300, 64, kLitLook);
    // もういちど on the result screen, drawn with see-through green corners: the
    // face's outline is cut without smoothing, so no green-tinted edge remains.
    plainButton("Graph/Button/Again.png", 300, 64, kPlainLook, true);
    plainButton("Graph/Button/Again2.png", 300, 64, kLitLook, true);
    // The role screen's third button, wide enough for its longer label.
    plainButton("Graph/Button/Button07.png", 460, 64, kPlainLook);
    plainButton("Graph/Button/Button08.png", 460, 64, kLitLook);
    // Opponent buttons and address boxes.
    const ButtonLook typeLook{hex(0xfffbee), hex(0x8a6ad0), hex(0xffffff), hex(0xe8ddff), false};
    plainButton("Graph/Button/ButtonType.png", 150, 64, typeLook);
    plainButton("Graph/Button/ButtonType2.png", 150, 64, kLitLook);
    // The deck editor's buttons carry their own labels; they sit on the chalkboard.
    const Rgb board = hex(0x274f3f);
    const ButtonLook enter{board, hex(0x2e9e5b), hex(0xeafff0), hex(0x9fe8b8), false};
    const ButtonLook enterLit{board, hex(0xff8a1f), hex(0xfffbe0), hex(0xffd95a), true};
    const ButtonLook reset{board, hex(0xd0623a), hex(0xfff1ea), hex(0xffc2a8), false};
    labelledButton("Graph/Button/Enter.png", "けってい", enter, hex(0x1d5e36));
    labelledButton("Graph/Button/Enter2.png", "けってい", enterLit, hex(0x1d5e36));
    labelledButton("Graph/Button/reset.png", "リセット", reset, hex(0x8a2e10));
    labelledButton("Graph/Button/reset2.png", "リセット", enterLit, hex(0x8a2e10));
}

}  // namespace paint
