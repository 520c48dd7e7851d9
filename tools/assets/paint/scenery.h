// Pieces of scenery shared by the backgrounds: clouds, hills, stars, glows and the
// pale arithmetic doodles.
#pragma once

#include <functional>

#include "paint/painters.h"

namespace paint {

// Draws a shape at x, x - 800 and x + 800 so that it wraps around the tile's edges.
void wrapped(const std::function<void(double)>& draw);
void cloud(cairo_t* cr, double x, double y, double s, double alpha);
// The hill line is a sum of sines whose periods divide 800, so it wraps exactly.
double hillY(double x, double base, double amp, int k, double phase);
void hill(cairo_t* cr, double base, double amp, int k, double phase, Rgb fill);
void mathSymbol(cairo_t* cr, double x, double y, const char* s, double size, Rgb c, double a);
void stars(cairo_t* cr, Rand& rnd, int count, double maxY, double alpha);
void glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);

void paintBattleBackgrounds();

}  // namespace paint
