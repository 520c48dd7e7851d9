// The common look of the menu screens: background, speech bubble, the
// floating character, and the two big buttons of the main menu and mode screen.
#include "core/asset_ids.h"
#include "core/input.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

void drawBubbleAndCharacter(GameContext& g) {
    kit::drawImage(480, 55, g.pictures[picture::Bubble], true);
    kit::drawRotated(g.characterX, static_cast<int>(g.characterY), 0.3, 0.0,
                     g.pictures[picture::Character], true);
}

void drawMenuFrame(GameContext& g) {
    kit::drawImage(0, 0, g.pictures[picture::MenuBackground], false);
    drawBubbleAndCharacter(g);
}

void floatCharacter(GameContext& g) {
    // Single precision throughout, so the bob comes out the same on every machine.
    if (g.characterSpeed > 2.0f || g.characterSpeed < -2.0f) g.characterAccel = -g.characterAccel;
    g.characterSpeed += g.characterAccel;
    g.characterY += g.characterSpeed;
}

bool upperMenuButtonHovered(const GameContext& g) {
    return hit256x64(g.buttonA.x, g.buttonA.y, input.mouseX, input.mouseY);
}

bool lowerMenuButtonHovered(const GameContext& g) {
    return hit300x64(g.buttonB.x, g.buttonB.y, input.mouseX, input.mouseY);
}

void drawMenuButtons(GameContext& g, const MenuButtonTexts& texts) {
    const bool upper = upperMenuButtonHovered(g);
    const bool lower = lowerMenuButtonHovered(g);
    kit::drawRotated(g.buttonA.x, g.buttonA.y, 1.0, 0.0,
                     g.buttonImages[upper ? button::UpperLit : button::Upper], false);
    kit::drawRotated(g.buttonB.x, g.buttonB.y, 1.0, 0.0,
                     g.buttonImages[lower ? button::LowerLit : button::Lower], false);

    kit::setFontSize(kBubbleTextSize);
    const char* bubble = upper ? texts.upperHover : lower ? texts.lowerHover : texts.prompt;
    kit::drawText(500, 100, bubble, kBubbleRed);

    kit::setFontSize(kLabelTextSize);
    kit::drawText(70, 50, texts.upperLabel, kBubbleRed);
    kit::drawText(70, 320, texts.lowerLabel, kBubbleRed);
}
