// Scenes 7, 8 and 9: the network lobby is coming. Until it does, each shows
// the menu frame, and a right click goes back a screen.
#include "core/asset_ids.h"
#include "core/input.h"
#include "core/sound.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

void drawLobby(FrontEnd& fe, SceneId) {
    drawMenuFrame(fe);
}

SceneId updateLobby(FrontEnd&, SceneId scene) {
    if (!rightClicked()) return scene;
    playEffect(effect::Back);
    return scene == SceneRole ? SceneMode : SceneRole;
}
