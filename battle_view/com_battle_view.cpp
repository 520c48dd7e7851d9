// The battle against the computer on the shared battle screen: the hero
// bottom left, the chosen personality framed top right.
#include "battle_view/com_battle_view.h"

#include <utility>

#include "battle/com_opponent.h"
#include "battle/com_steps.h"
#include "battle_view/battle_input.h"
#include "battle_view/battle_screen.h"
#include "core/game_globals.h"
#include "sound/sound.h"

namespace {

OpponentView comOpponentView(ComBattle& b) {
    const BattleImages& im = b.images;
    OpponentView view;
    for (int k = 0; k < kPosesPerCharacter; ++k) view.player.poses[k] = im.heroImages[k];
    const int type = selectedOpponent;
    // Outside the personality range the corner is not shown and its poses stay -1.
    view.opponent.shown = type >= OpponentPlain && type <= OpponentDeft;
    view.opponent.framed = true;
    if (view.opponent.shown) {
        for (int k = 0; k < kPosesPerCharacter; ++k) {
            // Each personality owns kPosesPerCharacter consecutive images, counted from type 1:
            // type 2 reads indices 3, 4 and 5.
            view.opponent.poses[k] = im.opponentImages[(type - 1) * kPosesPerCharacter + k];
        }
    }
    // The opponent's defence line gets its second operator and number only when the computer's
    // mind chose two steps.
    view.twoStepDefense = b.mind.comDefenseTwoSteps == 1;
    view.strips = &b.strips;
    return view;
}

}  // namespace

void drawComBattle(ComBattle& b) {
    drawBattleScreen(b, b.images, comOpponentView(b), b.playerHand);
}

void comBattleFrame(ComBattle& b) {
    comBattleUpdate(b, frameCommand(b));
    // Cues are played only after the update, so those it queued this frame are heard in the same
    // frame.
    playCues(std::move(b.cues));
}
