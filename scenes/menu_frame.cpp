// The common look of the menu screens: background, speech bubble, the
// floating character, and the two big buttons of the main menu and mode screen.
#include "core/asset_ids.h"
#include "core/input.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

void drawBubbleAndCharacter(FrontEnd& fe) {
    kit::drawImage(480, 55, fe.pictures[picture::Bubble], true);
    kit::drawRotated(fe.characterX, static_cast<int>(fe.characterY), 0.3, 0.0,
                     fe.pictures[picture::Character], true);
}

void drawMenuFrame(FrontEnd& fe) {
    kit::drawImage(0, 0, fe.pictures[picture::MenuBackground], false);
    drawBubbleAndCharacter(fe);
}

void floatCharacter(FrontEnd& fe) {
    // Single precision throughout, so the bob comes out the same on every machine.
    if (fe.characterSpeed > 2.0f || fe.characterSpeed < -2.0f)
        fe.characterAccel = -fe.characterAccel;
    fe.characterSpeed += fe.characterAccel;
    fe.characterY += fe.characterSpeed;
}

bool upperMenuButtonHovered(const FrontEnd& fe) {
    return hit256x64(fe.buttonA.x, fe.buttonA.y, input.mouseX, input.mouseY);
}

bool lowerMenuButtonHovered(const FrontEnd& fe) {
    return hit300x64(fe.buttonB.x, fe.buttonB.y, input.mouseX, input.mouseY);
}

void drawMenuButtons(FrontEnd& fe, const MenuButtonTexts& texts) {
    const bool upper = upperMenuButtonHovered(fe);
    const bool lower = lowerMenuButtonHovered(fe);
    kit::drawRotated(fe.buttonA.x, fe.buttonA.y, 1.0, 0.0,
                     fe.buttonImages[upper ? button::UpperLit : button::Upper], false);
    kit::drawRotated(fe.buttonB.x, fe.buttonB.y, 1.0, 0.0,
                     fe.buttonImages[lower ? button::LowerLit : button::Lower], false);

    kit::setFontSize(kBubbleTextSize);
    const char* bubble = upper ? texts.upperHover : lower ? texts.lowerHover : texts.prompt;
    kit::drawText(500, 100, bubble, kBubbleRed);

    kit::setFontSize(kLabelTextSize);
    kit::drawText(70, 50, texts.upperLabel, kBubbleRed);
    kit::drawText(70, 320, texts.lowerLabel, kBubbleRed);
}
