/*
 * Puts the Japanese line over the English one and shows them in a message box titled numcard.
 */
#include "core/tell_player.h"

#include "kit/kit.h"

std::string playerNotice(const std::string& japanese, const std::string& english) {
    return japanese + "\n" + english;
}

void tellPlayer(const std::string& japanese, const std::string& english) {
    kit::messageBox(playerNotice(japanese, english).c_str(), "numcard");
}
