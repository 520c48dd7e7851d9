// The cost of drawing a busy battle frame with the SDL renderer, against a
// frame that draws only the battle background; and the cost of starting up.
// Runs on SDL's dummy video driver, so it needs no display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game.h"
#include "battle_view/com_battle_view.h"
#include "bench/bench_support.h"
#include "core/asset_manifest.h"
#include "core/input.h"
#include "core/sound.h"
#include "kit/kit.h"
#include "kit/kit_sdl_internal.h"
#include "scenes/front_end.h"

namespace {

std::unique_ptr<GameContext> gGame;
ComBattle gBusy;

long long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    }
    return -1;
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Everything the battle screen can show at once.
void makeBusyBattle(ComBattle& b) {
    b.playerHand = {1, 4, 7, 9, 0, 3, 5};
    b.rules.handCount = 7;
    const std::int32_t numbers[5] = {4, 7, 9, 3, 5};
    const std::int32_t codes[4] = {kCodePlus, kCodeTimes, kCodeMinus, kCodeDivide};
    const int handIndex[5] = {1, 2, 3, 5, 6};
    for (int k = 0; k < 5; ++k) {
        b.rules.exprNumbers[k] = numbers[k];
        b.rules.exprSlotCards[k] = {handIndex[k], 1};
        b.rules.exprCardPos[k] = {b.layout.playerHandSlots[handIndex[k]].x,
                                  b.layout.playerHandSlots[handIndex[k]].y};
    }
    for (int k = 0; k < 4; ++k) b.rules.exprOperators[k] = codes[k];
    b.rules.inputStep = 5;
    b.rules.attackValue = 58;
    b.rules.playerTurn = 1;
    b.rules.opponentHitFlag = 1;
    b.rules.recoverMode = 1;
    b.rules.opponentRecovering = 1;
    b.opponent.handCount = 7;
    b.rules.lastDrawCount = 1;
    b.anims.drawCardX = 700;
    b.rules.drawReturnPhase = DrawReturnAttack;
    b.anims.bannerAnim.playerBannerX = 300;
    b.anims.drawAnim.badgeFlipping = 1;
    b.opponent.defenseShown[0] = b.opponent.defenseShown[1] = 1;
    b.rules.damageToOpponent = 29;
    b.rules.playerHp = 8;
    b.rules.opponentHp = 42;
    b.anims.hpBar.playerBarEnd = 100 + 14 * b.rules.playerHp;
    b.anims.hpBar.opponentBarEnd = 700 - 14 * b.rules.opponentHp;
}

void flush() {
    SDL_RenderFlush(kit::sdl::renderer());
}

void BM_BackgroundOnlyFrame(benchmark::State& state) {
    for (auto _ : state) {
        kit::clearScreen();
        drawFrontEnd(gGame->frontEnd, SceneComBattle);
        flush();
    }
}
BENCHMARK(BM_BackgroundOnlyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BusyBattleFrame(benchmark::State& state) {
    for (auto _ : state) {
        gGame->com =
            gBusy;  // the animations step; start every frame from the same picture and hand
        kit::clearScreen();
        drawFrontEnd(gGame->frontEnd, SceneComBattle);
        drawComBattle(gGame->com);
        flush();
    }
}
BENCHMARK(BM_BusyBattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::error_code ec;
    if (!std::filesystem::is_directory(NUMCARD_BENCH_DATA_DIR, ec)) {
        std::fprintf(stderr, "bench: no asset kit at %s (build the 'assets' target)\n",
                     NUMCARD_BENCH_DATA_DIR);
        return 1;
    }
    std::filesystem::current_path(NUMCARD_BENCH_DATA_DIR);

    // Baseline: the kit alone, one empty frame.
    auto t0 = std::chrono::steady_clock::now();
    if (kit::initialise() != 0) return 1;
    kit::clearScreen();
    kit::present();
    const double bareSeconds = secondsSince(t0);
    const long long bareKiB = residentKiB();
    kit::shutdown();

    // The game's start-up in its order, then its first frame.
    gGame = std::make_unique<GameContext>();
    GameContext& g = *gGame;
    t0 = std::chrono::steady_clock::now();
    if (kit::initialise() != 0) return 1;
    loadGame(g);
    currentScene = SceneReset;
    kit::clearScreen();
    currentScene = dispatchScene(g);
    kit::present();
    const double startSeconds = secondsSince(t0);
    const long long startKiB = residentKiB();

    // A battle against type 2 on the first background, the mouse over a hand card.
    selectedOpponent = 2;
    g.frontEnd.battleBackgroundIndex = 3;
    comBattleReset(g.com);
    gBusy = g.com;
    makeBusyBattle(gBusy);
    input.mouseX = gBusy.layout.playerHandSlots[0].x;
    input.mouseY = gBusy.layout.playerHandSlots[0].y;
    kit::setFontSize(40);

    const auto results = runBenchmarks(argc, argv);
    const auto bg = results.find("BM_BackgroundOnlyFrame");
    const auto busy = results.find("BM_BusyBattleFrame");
    std::printf("\n== start-up (SDL kit, dummy video driver)\n");
    std::printf("kit alone to its first frame:   %8.1f ms, %7lld KiB resident\n", bareSeconds * 1e3,
                bareKiB);
    std::printf("game start-up to first frame:   %8.1f ms, %7lld KiB resident\n",
                startSeconds * 1e3, startKiB);
    std::printf("start-up / kit alone:           %8.2f x\n", startSeconds / bareSeconds);
    if (bg != results.end() && busy != results.end()) {
        std::printf("\n== drawing a battle frame with the SDL renderer (software)\n");
        std::printf("background only:                %8.1f us\n",
                    bg->second.realNsPerIteration / 1e3);
        std::printf("busy battle frame:              %8.1f us\n",
                    busy->second.realNsPerIteration / 1e3);
        std::printf("busy / background:              %8.2f x\n",
                    busy->second.realNsPerIteration / bg->second.realNsPerIteration);
    }
    kit::shutdown();
    return 0;
}
