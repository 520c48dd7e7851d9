// Drawing one frame of a battle against another player, stepping its animations.
#pragma once

#include "battle/net_battle_record.h"
#include "battle_view/battle_screen.h"

void drawNetBattle(NetBattle& b, const BannerTexts& banners = {});
// The notice over the battle screen once the connection is gone.
void drawConnectionLostNotice();
// The notice over the battle screen while a silent peer is awaited.
constexpr const char* kPeerSilentText = "あいてを まっています…（右クリックで タイトルへ）";
void drawPeerSilentNotice();
