/*
 * Carries out the kit's cairo helpers: colour blending, canvas creation and PNG output, output
 * paths, the FreeType-backed font, path builders for shapes, and text rendering. The root path and
 * the font live in file-local globals. Call setOutputRoot before outPath and loadFont before any
 * text helper, which hands the font to cairo. The shape builders only add sub-paths to the current
 * path, and the caller fills or strokes them. save frees the canvas, so it must be the last use of
 * that canvas.
 */
#include "paint/canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace paint {

namespace {
// Until setOutputRoot runs, outPath resolves relative to the working directory, for example
// "./Graph/x.png".
std::string gRoot = ".";
FT_Library gLibrary = nullptr;
FT_Face gFace = nullptr;
// Stays null until loadFont succeeds; useFont hands it to cairo for every text call.
cairo_font_face_t* gFont = nullptr;
}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}

Canvas newCanvas(int width, int height, bool opaque) {
    Canvas c;
    c.width = width;
    c.height = height;
    // Cairo image surfaces start zeroed, which is black for RGB24, so opaque canvases are painted
    // white first below.
    c.surface = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width,
                                           height);
    c.cr = cairo_create(c.surface);
    // Round joins and caps become the default for every stroke drawn on this context.
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    if (opaque) {
        cairo_set_source_rgb(c.cr, 1, 1, 1);
        cairo_paint(c.cr);
    }
    return c;
}

void freeCanvas(Canvas& canvas) {
    // The null checks let a default Canvas be freed, and the nulls set afterwards make a second
    // free harmless.
    if (canvas.cr) cairo_destroy(canvas.cr);
    if (canvas.surface) cairo_surface_destroy(canvas.surface);
    canvas.cr = nullptr;
    canvas.surface = nullptr;
}

void save(Canvas& canvas, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Flushes first, so that all pending drawing reaches the pixels before they are encoded.
    cairo_surface_flush(canvas.surface);
    // A failed write ends the whole program with status 1; on success the canvas is freed.
    if (cairo_surface_write_to_png(canvas.surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "numcard-paint: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    freeCanvas(canvas);
}

void setOutputRoot(const std::string& root) {
    gRoot = root;
}
std::string outPath(const std::string& relative) {
    // The separator is added even if root already ends in one, so root "out" and "Graph/x.png"
    // give "out/Graph/x.png".
    return gRoot + "/" + relative;
}

void loadFont(const std::string& ttfPath) {
    // A failure in either the library init or the face load exits with status 1, so text never
    // runs without a font.
    if (FT_Init_FreeType(&gLibrary) != 0 ||
        FT_New_Face(gLibrary, ttfPath.c_str(), 0, &gFace) != 0) {
        std::fprintf(stderr, "numcard-paint: cannot load font %s\n", ttfPath.c_str());
        std::exit(1);
    }
    // Uses face index 0 of the file and no extra load flags.
    gFont = cairo_ft_font_face_create_for_ft_face(gFace, 0);
}

void unloadFont() {
    // Tears down in reverse order of creation: the cairo face first, then the FreeType face, then
    // the library that owns it.
    if (gFont) cairo_font_face_destroy(gFont);
    if (gFace) FT_Done_Face(gFace);
    if (gLibrary) FT_Done_FreeType(gLibrary);
    gFont = nullptr;
    gFace = nullptr;
    gLibrary = nullptr;
}

void colour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Clamps the radius to half the shorter side so opposite corner arcs never overlap; w 60, h
    // 16, r 8 makes a full pill.
    r = std::min(r, std::min(w, h) / 2);
    // Starts a new sub-path so that no line is drawn from whatever point was current before.
    cairo_new_sub_path(cr);
    // Runs clockwise from the top-right corner; cairo joins consecutive arcs with straight edges.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    // The gradient axis depends only on y, so top sits at y and bottom at y + h whatever x is.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double lineWidth) {
    colour(cr, fill);
    // The path is preserved for the stroke, and stroking after the fill puts the line's inner half
    // over the fill edge.
    cairo_fill_preserve(cr);
    colour(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Places 2 × points vertices π/points apart, alternating outer and inner radius; the −π/2
        // puts the first tip straight up. Five points give ten vertices 36° apart.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // The point is at cy + 0.9s, and two mirrored Bézier lobes meet at the dip at cy − 0.4s.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

static void useFont(cairo_t* cr, double size) {
    cairo_set_font_face(cr, gFont);
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& text, double size) {
    useFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Returns the pen advance, side bearings included, not the width of the ink.
    return e.x_advance;
}

void textAt(cairo_t* cr, double x, double y, const std::string& text, const TextStyle& s) {
    useFont(cr, s.size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_new_path(cr);
    // Cairo places text by its baseline, so adding the ascent turns (x, y) into the top of the
    // line box.
    cairo_move_to(cr, x, y + fe.ascent);
    cairo_text_path(cr, text.c_str());
    // The outline is stroked first, widened by boldness so it still shows beyond the bold stroke.
    // The bold stroke and then the fill are painted over it.
    if (s.outlineWidth > 0) {
        colour(cr, s.outline);
        cairo_set_line_width(cr, s.outlineWidth + s.boldness);
        cairo_stroke_preserve(cr);
    }
    if (s.boldness > 0) {
        colour(cr, s.fill, s.fillAlpha);
        cairo_set_line_width(cr, s.boldness);
        cairo_stroke_preserve(cr);
    }
    colour(cr, s.fill, s.fillAlpha);
    cairo_fill(cr);
}

void textCentred(cairo_t* cr, double cx, double cy, const std::string& text, const TextStyle& s) {
    useFont(cr, s.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Centre on the ink, not the line box, so digits and symbols sit in the middle.
    double x = cx - (e.x_bearing + e.width / 2);
    // y_bearing is negative above the baseline, so this baseline puts the ink's vertical centre on
    // cy; the ascent is removed because textAt adds it back.
    double baseline = cy - (e.y_bearing + e.height / 2);
    textAt(cr, x, baseline - fe.ascent, text, s);
}

}  // namespace paint
