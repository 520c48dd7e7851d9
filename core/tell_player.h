// What the player must be told outside the game's own screens: a message box
// in Japanese and English (the English line stays readable where the box
// cannot draw Japanese), and the same words on standard error.
#pragma once

#include <string>

// The box's text: the Japanese line over the English one.
std::string playerNotice(const std::string& japanese, const std::string& english);

// Shows playerNotice(japanese, english) in a box with an OK button.
void tellPlayer(const std::string& japanese, const std::string& english);
