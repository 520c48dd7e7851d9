// The common look of the menu screens: background, speech bubble, the
// floating character, and the two big buttons of the main menu and mode screen.
#include "core/asset_ids.h"
#include "core/input.h"
#include "core/ruby.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

void drawBubbleAndCharacter(FrontEnd& fe) {
    kit::drawImage(480, 55, fe.images.pictures[picture::Bubble], true);
    kit::drawRotated(fe.character.x, static_cast<int>(fe.character.y), 0.3, 0.0,
                     fe.images.pictures[picture::Character], true);
}

void drawMenuFrame(FrontEnd& fe) {
    kit::drawImage(0, 0, fe.images.pictures[picture::MenuBackground], false);
    drawBubbleAndCharacter(fe);
}

void floatCharacter(FrontEnd& fe) {
    // Single precision throughout, so the bob comes out the same on every machine.
    if (fe.character.speed > 2.0f || fe.character.speed < -2.0f)
        fe.character.accel = -fe.character.accel;
    fe.character.speed += fe.character.accel;
    fe.character.y += fe.character.speed;
}

bool upperMenuButtonHovered() {
    return hit256x64(kUpperButton.x, kUpperButton.y, input.mouseX, input.mouseY);
}

bool lowerMenuButtonHovered() {
    return hit300x64(kLowerButton.x, kLowerButton.y, input.mouseX, input.mouseY);
}

void drawMenuButtons(FrontEnd& fe, const MenuButtonTexts& texts) {
    const bool upper = upperMenuButtonHovered();
    const bool lower = lowerMenuButtonHovered();
    kit::drawRotated(kUpperButton.x, kUpperButton.y, 1.0, 0.0,
                     fe.images.buttons[upper ? button::UpperLit : button::Upper], false);
    kit::drawRotated(kLowerButton.x, kLowerButton.y, 1.0, 0.0,
                     fe.images.buttons[lower ? button::LowerLit : button::Lower], false);

    kit::setFontSize(kBubbleTextSize);
    const char* bubble = upper ? texts.upperHover : lower ? texts.lowerHover : texts.prompt;
    drawRubyText(500, 100, bubble, kBubbleRed);

    kit::setFontSize(kLabelTextSize);
    kit::drawText(70, 50, texts.upperLabel, kBubbleRed);
    kit::drawText(70, 320, texts.lowerLabel, kBubbleRed);
}
