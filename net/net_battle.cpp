#include "net/net_battle.h"

void netBattleConstruct(NetBattle& b) {
    b = NetBattle{};
}
void netBattleLoadImages(NetBattle&) {}
void netBattleReset(NetBattle& b) {
    b.battleResult = OutcomeRunning;
}
void netBattleReleaseDealt(NetBattle& b) {
    b.dealtNumbers.clear();
    b.dealtNumbers.shrink_to_fit();
}
// Nothing to draw or run until the network battle exists; the scene stays put.
void drawNetBattle(NetBattle&) {}
void netBattleUpdate(NetBattle&) {}
