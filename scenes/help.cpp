// The help pages. They are drawn on the deck editor's chalkboard in the
// game's font, at their own size, which is put back afterwards: the battle
// draws at whatever size the menus left.
#include "scenes/help.h"

#include "core/ruby.h"
#include "core/trace.h"
#include "kit/kit.h"
#include "scenes/help_text.h"

namespace {

constexpr kit::Colour kChalkWhite = kit::colour(255, 255, 255);
constexpr kit::Colour kChalkYellow = kit::colour(255, 235, 140);
constexpr kit::Colour kChalkPink = kit::colour(255, 230, 255);
constexpr kit::Colour kWipedBoard = kit::colour(0x26, 0x4d, 0x3d);
constexpr int kWipedBoardAlpha = 240;
constexpr int kHelpBoardLeft = 20, kHelpBoardTop = 16, kHelpBoardRight = 780,
              kHelpBoardBottom = 572;

bool anyInput() {
    return kit::anyKeyDown() || kit::mouseButtons() != 0;
}

// Escape, a right click and F1 itself close the help from either page.
bool closeAtOnce() {
    return kit::keyDown(kit::Key::Escape) || kit::keyDown(kit::Key::F1) ||
           (kit::mouseButtons() & kit::kMouseRight) != 0;
}

void traceHelp(bool open, int page) {
    traceEvent("help", {{"open", open}, {"page", page}});
}

}  // namespace

void drawHelpPage(int page, const FrontEnd& fe) {
    const HelpPage& p = helpPage(page);
    const int sizeBelow = kit::fontSize();
    kit::drawImage(0, 0, fe.images.pictures[picture::DeckEditorBackground], false);
    // The board wiped where the rules are written: its chalk doodles stood
    // under the lines of page 1 and made them hard to read.
    kit::fillRect(kHelpBoardLeft, kHelpBoardTop, kHelpBoardRight, kHelpBoardBottom, kWipedBoard,
                  kWipedBoardAlpha);
    kit::setFontSize(kHelpTitleSize);
    kit::drawText(kHelpMarginX, kHelpTitleY, p.title, kChalkYellow);
    kit::setFontSize(kHelpTextSize);
    int y = kHelpFirstLineY;
    for (const HelpLine& line : p.lines) {
        const kit::Colour chalk = line.heading ? kChalkYellow : kChalkWhite;
        kit::drawText(kHelpMarginX, y, line.text, chalk);
        if (line.ruby != nullptr)
            drawRuby({kHelpMarginX + kHelpTextSize, y, kHelpTextSize, line.rubyChars}, line.ruby,
                     kHelpRubySize, chalk);
        y += p.linePitch;
    }
    kit::setFontSize(kHelpFooterSize);
    kit::drawText(kHelpMarginX, kHelpFooterY, p.footer, kChalkPink);
    kit::setFontSize(sizeBelow);
}

bool helpStep(HelpOverlay& h, const FrontEnd& fe) {
    const bool f1 = kit::keyDown(kit::Key::F1);
    const bool newF1 = f1 && !h.f1WasDown;
    h.f1WasDown = f1;
    if (!h.open) {
        if (!newF1) return false;
        h = HelpOverlay{true, 1, true, false, true};
        traceHelp(true, 1);
    } else if (h.waitRelease) {
        if (!anyInput()) {
            h.waitRelease = false;
            if (h.closing) {
                // Everything is up again: the game goes on from this frame and
                // finds no press of the help's to read.
                h.open = false;
                h.closing = false;
                traceHelp(false, 0);
                return false;
            }
        }
    } else if (anyInput()) {
        h.waitRelease = true;
        if (h.page < kHelpPages && !closeAtOnce()) {
            h.page += 1;
            traceHelp(true, h.page);
        } else {
            h.closing = true;
        }
    }
    kit::clearScreen();
    drawHelpPage(h.page, fe);
    return true;
}
