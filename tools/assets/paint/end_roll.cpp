// The ending roll: 800 x 6442, scrolled up until its bottom edge meets the bottom of
// the window. The first screen shows the logo, the credits follow, and the last
// screen (the part that stays on show) thanks the player.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "paint/painters.h"

namespace paint {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 6442;
constexpr int kLastScreen = kHeight - 600;

struct Line {
    int level;  // 0 text, 1 section heading, 2 spacer
    std::string text;
};

std::vector<Line> readCredits(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "numcard-paint: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    std::vector<Line> lines;
    std::string s;
    while (std::getline(in, s)) {
        if (!s.empty() && s[0] == ';') continue;  // a note for whoever edits the file
        if (s.rfind("## ", 0) == 0)
            lines.push_back({1, s.substr(3)});
        else if (s.empty())
            lines.push_back({2, ""});
        else
            lines.push_back({0, s});
    }
    return lines;
}

int lineHeight(const Line& l) {
    return l.level == 1 ? 64 : l.level == 2 ? 40 : 38;
}

}  // namespace

void paintEndRoll(const std::string& creditsFile) {
    const std::vector<Line> lines = readCredits(creditsFile);
    Canvas c = newCanvas(kWidth, kHeight, true);
    cairo_t* cr = c.cr;
    // Night at the top, sunrise at the end.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.11, 0.12, 0.37);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.29, 0.23, 0.55);
    cairo_pattern_add_color_stop_rgb(sky, 0.85, 0.85, 0.45, 0.55);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 1.0, 0.8, 0.55);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    Rand rnd(131);
    for (int i = 0; i < 500; ++i) {
        double y = rnd.uniform(0, kHeight * 0.8), x = rnd.uniform(0, kWidth);
        circle(cr, x, y, rnd.uniform(0.8, 2.4));
        colour(cr, hex(0xfffbe0), rnd.uniform(0.3, 0.9) * (1 - y / (kHeight * 0.8)));
        cairo_fill(cr);
    }

    // First screen: the logo.
    cairo_save(cr);
    cairo_translate(cr, 100, 150);
    drawLogo(cr);
    cairo_restore(cr);
    TextStyle sub;
    sub.size = 32;
    sub.fill = pal::white;
    sub.outline = pal::ink;
    sub.outlineWidth = 5;
    textCentred(cr, 400, 420, "numcard  ─  スタッフロール", sub);

    // Credits between the first and the last screen, spread evenly.
    int total = 0;
    for (const Line& l : lines) total += lineHeight(l);
    const int top = 700, bottom = kLastScreen - 100;
    if (total > bottom - top) {
        std::fprintf(stderr, "numcard-paint: the credits are %d pixels, room for %d\n", total,
                     bottom - top);
        std::exit(1);
    }
    const double scale = double(bottom - top) / total;
    double y = top;
    TextStyle heading;
    heading.size = 34;
    heading.fill = hex(0xffe27a);
    heading.outline = pal::ink;
    heading.outlineWidth = 6;
    heading.boldness = 1;
    TextStyle body;
    body.size = 28;
    body.fill = pal::white;
    body.outline = pal::ink;
    body.outlineWidth = 4;
    // A long line shrinks rather than leaves the picture: with its outline it
    // keeps 30 pixels from either edge.
    const auto fitted = [cr](TextStyle style, const std::string& text) {
        const double w =
            textWidth(cr, text, style.size) + 2 * style.outlineWidth + 2 * style.boldness;
        if (w > 740) style.size = style.size * 740 / w;
        return style;
    };
    for (const Line& l : lines) {
        const double h = lineHeight(l) * scale;
        if (l.level == 1 || l.level == 0)
            textCentred(cr, 400, y + h / 2, l.text, fitted(l.level == 1 ? heading : body, l.text));
        y += h;
    }

    // The last screen, which stays up once the roll has stopped.
    TextStyle thanks;
    thanks.size = 56;
    thanks.fill = hex(0xff7aa8);
    thanks.outline = pal::white;
    thanks.outlineWidth = 12;
    thanks.boldness = 2;
    textCentred(cr, 400, kLastScreen + 110, "Thank you for playing!", thanks);
    TextStyle jp = sub;
    jp.size = 36;
    textCentred(cr, 400, kLastScreen + 185, "あそんでくれて ありがとう！", jp);
    cairo_save(cr);
    cairo_translate(cr, 400 - 0.5 * 250, kLastScreen + 250);
    cairo_scale(cr, 0.5, 0.5);
    drawMascot(cr);
    cairo_restore(cr);
    save(c, outPath("Graph/BackGround/エンドロール.png"));
}

}  // namespace paint
