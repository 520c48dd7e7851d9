// What tells the portraits apart: colours, hair, accessories and a background motif
// that matches each rival's way of fighting.
#pragma once

#include "paint/painters.h"

namespace paint {

enum class Pose { Calm, Hit, Trouble };
enum class Hair { Cap, Short, Spiky, Helmet, Long, Messy, Neat };
enum class Motif { Sky, Dots, Flames, Shields, Swirl, Question, Sparkles };

struct Look {
    const char* name;  // file stem of the rival's pictures
    Rgb bgTop, bgBottom;
    Motif motif;
    Rgb skin;
    Rgb hairColour;
    Hair hair;
    Rgb eyeColour;
    Rgb shirt;
    bool sleepyEyes = false;   // the mind reader's half-closed eyes
    bool fierceBrows = false;  // the reckless attacker
    bool grin = false;
    bool headband = false;
    bool gem = false;
    bool glasses = false;
    bool plaster = false;
    bool bowtie = false;
};

const Look& heroLook();
const Look& rivalLook(int type);  // 1..6: 一般, 特攻, 強固, 超能力, 不器用, 器用

void drawMotif(cairo_t* cr, Motif motif, Pose pose);
void drawHairBack(cairo_t* cr, const Look& k);
void drawHairFront(cairo_t* cr, const Look& k);
void drawExtras(cairo_t* cr, const Look& k, Pose pose);

}  // namespace paint
