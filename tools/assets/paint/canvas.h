// Small drawing helpers over cairo shared by every painter of the asset kit:
// canvases, colours, rounded shapes, text in the game's own font, PNG output.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace paint {

struct Rgb {
    double r, g, b;
};

// 0xRRGGBB -> colour.
constexpr Rgb hex(uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  // towards white
Rgb darker(Rgb c, double t);   // towards black

// A picture being drawn. Opaque canvases are written without an alpha channel, so
// the game's opaque pictures cannot carry a stray transparent pixel.
struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0;
    int height = 0;
};
Canvas newCanvas(int width, int height, bool opaque);
// Writes the canvas (creating its folders) and frees it.
void save(Canvas& canvas, const std::string& path);
void freeCanvas(Canvas& canvas);

// Where the kit is written, set once by main.
void setOutputRoot(const std::string& root);
std::string outPath(const std::string& relative);

// The game's font, loaded from its file so pictures and the game's texts match.
void loadFont(const std::string& ttfPath);
void unloadFont();

void colour(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
// A filled shape outlined in a darker line, the kit's usual look.
void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double lineWidth);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation = 0);
void heart(cairo_t* cr, double cx, double cy, double size);

struct TextStyle {
    double size = 40;
    Rgb fill{1, 1, 1};
    double fillAlpha = 1.0;
    Rgb outline{0, 0, 0};
    double outlineWidth = 0;  // 0: no outline
    double boldness = 0;      // the font is light; a same-colour stroke thickens it
};
double textWidth(cairo_t* cr, const std::string& text, double size);
// Text whose top-left corner of the line box is (x, y), as the game places text.
void textAt(cairo_t* cr, double x, double y, const std::string& text, const TextStyle& style);
// Text centred on (cx, cy).
void textCentred(cairo_t* cr, double cx, double cy, const std::string& text,
                 const TextStyle& style);

// A tiny deterministic generator, so every build paints the same pictures.
struct Rand {
    uint32_t state;
    explicit Rand(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() % 100000) / 100000.0; }
};

}  // namespace paint
