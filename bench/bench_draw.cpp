// The cost of starting up, loading and drawing with the SDL kit, each against
// a floor measured in the same run: the kit alone for the first frame, the
// serial decode of the same files for the whole load, the decoded bytes held
// for resident memory, and the same draws replayed through bare SDL for the
// busy battle frame. Runs on SDL's dummy video driver, so it needs no display.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "battle_view/com_battle_view.h"
#include "bench/bench_support.h"
#include "core/asset_manifest.h"
#include "core/game_globals.h"
#include "core/input.h"
#include "core/load_queue.h"
#include "kit/kit.h"
#include "kit/platform/platform.h"
#include "kit/sdl/internal.h"
#include "scenes/front_end.h"
#include "sound/sound.h"

namespace {

std::unique_ptr<GameContext> gGame;
ComBattle gBusy;
std::vector<kit::sdl::TextureCopy> gBusyCopies;  // the busy frame's draws, as SDL got them

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Everything the battle screen can show at once.
void makeBusyBattle(ComBattle& b) {
    b.rules.playerHand = {1, 4, 7, 9, 0, 3, 5};
    b.rules.handCount = 7;
    const std::int32_t numbers[5] = {4, 7, 9, 3, 5};
    const std::int32_t codes[4] = {kCodePlus, kCodeTimes, kCodeMinus, kCodeDivide};
    const int handIndex[5] = {1, 2, 3, 5, 6};
    for (int k = 0; k < 5; ++k) {
        b.rules.exprNumbers[k] = numbers[k];
        b.rules.exprSlotCards[k] = {handIndex[k], 1};
        b.exprCardPos[k] = {b.layout.playerHandSlots[handIndex[k]].x,
                            b.layout.playerHandSlots[handIndex[k]].y};
    }
    for (int k = 0; k < 4; ++k) b.rules.exprOperators[k] = codes[k];
    b.rules.inputStep = 5;
    b.rules.attackValue = 58;
    b.rules.playerTurn = 1;
    b.opponentHitFlag = 1;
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

void drawBusyFrame() {
    gGame->com = gBusy;  // the animations step; start every frame from the same picture and hand
    kit::clearScreen();
    drawFrontEnd(gGame->frontEnd, SceneComBattle);
    drawComBattle(gGame->com);
    flush();
}

// The floor: the busy frame's texture copies replayed with bare SDL calls.
void replayBusyFrame() {
    SDL_Renderer* r = kit::sdl::renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const kit::sdl::TextureCopy& c : gBusyCopies) {
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_RenderCopyEx(r, c.texture, c.src.w > 0 ? &c.src : nullptr, &c.dst, c.angleDegrees,
                         nullptr, c.flip);
    }
    flush();
}

void BM_BusyBattleFrame(benchmark::State& state) {
    for (auto _ : state) drawBusyFrame();
}
BENCHMARK(BM_BusyBattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BusyFrameReplay(benchmark::State& state) {
    for (auto _ : state) replayBusyFrame();
    state.counters["copies"] = static_cast<double>(gBusyCopies.size());
}
BENCHMARK(BM_BusyFrameReplay)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The busy frame and its replay taken in turns, so both meet the machine in
// the same state (this machine's speed drifts by a third between runs);
// the medians of each are compared.
struct Interleaved {
    double busyUs = 0, replayUs = 0;
    int rounds = 0;
};

Interleaved interleavedMedians(int rounds) {
    std::vector<double> busy, replay;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        drawBusyFrame();
        auto t1 = std::chrono::steady_clock::now();
        replayBusyFrame();
        auto t2 = std::chrono::steady_clock::now();
        busy.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        replay.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {median(busy), median(replay), rounds};
}

// Where a frame's drawing goes: the pixels copied, how many of them blend,
// and the copies a later opaque copy hides completely.
struct CopyCost {
    double screens = 0, blendedScreens = 0;
    int hidden = 0;
};

CopyCost copyCost(const std::vector<kit::sdl::TextureCopy>& copies) {
    CopyCost cost;
    const double screen = 1.0 * kit::kScreenWidth * kit::kScreenHeight;
    const SDL_Rect whole{0, 0, kit::kScreenWidth, kit::kScreenHeight};
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SDL_Rect shown;
        if (!SDL_IntersectRect(&copies[i].dst, &whole, &shown)) continue;
        const double area = 1.0 * shown.w * shown.h / screen;
        cost.screens += area;
        if (copies[i].blend != SDL_BLENDMODE_NONE) cost.blendedScreens += area;
        for (std::size_t j = i + 1; j < copies.size(); ++j) {
            const kit::sdl::TextureCopy& later = copies[j];
            SDL_Rect both;
            if (later.blend == SDL_BLENDMODE_NONE && later.angleDegrees == 0 &&
                SDL_IntersectRect(&shown, &later.dst, &both) && SDL_RectEquals(&both, &shown)) {
                ++cost.hidden;
                break;
            }
        }
    }
    return cost;
}

// Every picture and clip of the asset list decoded one after another, as a
// program that loads everything before its first frame would.
double serialDecodeSeconds(long long& decodedBytes) {
    decodedBytes = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (const assets::AssetEntry& e : assets::allAssets()) {
        switch (e.kind) {
            case assets::AssetKind::Picture:
            case assets::AssetKind::Strip: {
                SDL_Surface* loaded = IMG_Load(e.path.c_str());
                SDL_Surface* argb =
                    loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)
                           : nullptr;
                if (argb) decodedBytes += 4LL * argb->w * argb->h;
                SDL_FreeSurface(argb);
                SDL_FreeSurface(loaded);
                break;
            }
            case assets::AssetKind::Animation: {
                IMG_Animation* anim = IMG_LoadAnimation(e.path.c_str());
                for (int i = 0; anim && i < anim->count; ++i) {
                    SDL_Surface* argb =
                        SDL_ConvertSurfaceFormat(anim->frames[i], SDL_PIXELFORMAT_ARGB8888, 0);
                    if (argb) decodedBytes += 4LL * argb->w * argb->h;
                    SDL_FreeSurface(argb);
                }
                if (anim) IMG_FreeAnimation(anim);
                break;
            }
            case assets::AssetKind::Effect:
            case assets::AssetKind::Voice: {
                Mix_Chunk* chunk = Mix_LoadWAV(e.path.c_str());
                if (chunk) decodedBytes += chunk->alen;
                if (chunk) Mix_FreeChunk(chunk);
                break;
            }
            default:
                break;
        }
    }
    return secondsSince(t0);
}

// When main() began. Children print moments on the steady clock, which every
// process on the machine shares, so they can be timed from their launch (as a
// player waits) and from their main() (the program's own work).
std::chrono::steady_clock::time_point gMainStarted;

double clockSeconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// Starts this program again to measure `what` in a fresh process, as a player
// starts the game. Returns the figures it prints, the first being when its
// main() began, and when it was launched; empty if it failed.
std::vector<double> childRun(const char* what, double& launched) {
    std::vector<double> figures;
    int out[2];
    if (pipe(out) != 0) return figures;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = platform::executablePath().string(), flag = "--child", mode = what;
    char* args[] = {self.data(), flag.data(), mode.data(), nullptr};
    pid_t child = -1;
    launched = clockSeconds(std::chrono::steady_clock::now());
    const bool spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, args, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; spawned && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    close(out[0]);
    int status = 0;
    if (!spawned || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return figures;
    }
    std::istringstream in(text);
    for (double v; in >> v;) figures.push_back(v);
    return figures;
}

// The serial decode as a bare program would run it: the same libraries with
// SDL's own memory functions (the kit replaces them). Prints seconds and bytes.
int childSerialDecode() {
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return 1;
    long long bytes = 0;
    const double seconds = serialDecodeSeconds(bytes);
    std::printf("%.9f %.9f %.9f %lld\n", clockSeconds(gMainStarted),
                clockSeconds(std::chrono::steady_clock::now()), seconds, bytes);
    return 0;
}

// The kit alone: initialised, one empty frame. Prints when it was on screen.
int childKitAlone() {
    if (kit::initialise() != 0) return 1;
    kit::clearScreen();
    kit::present();
    std::printf("%.9f %.9f\n", clockSeconds(gMainStarted),
                clockSeconds(kit::sdl::lastFrameShown()));
    kit::shutdown();
    return 0;
}

// What the title's frames cost while the rest loads behind them.
struct TitleRun {
    double longestIntervalMs = 0;  // between frames put on screen, while loading
    double longestWorkMs = 0;      // a frame's own work: from its start until on screen
    int missedFrames = 0;          // intervals over one and a half frames
    int framesWhileLoading = 0;
};

// The loads the game queues behind its first frame.
LoadQueue gLater;

bool stillLoading() {
    return !gLater.empty() || kit::sdl::loadsOutstanding() > 0 || kit::sdl::picturesPending() > 0;
}

// One frame of the game's loop (without its keys and help).
void gameFrame(GameContext& g) {
    loadDueLater(gLater);
    kit::clearScreen();
    currentScene = dispatchScene(g);
    kit::present();
}

constexpr double kFrameMs = 1000.0 / 60;

// Presents title frames as the game's loop does, until `seconds` after t0.
TitleRun runTitle(GameContext& g, std::chrono::steady_clock::time_point t0, double seconds) {
    using Ms = std::chrono::duration<double, std::milli>;
    TitleRun run;
    auto lastShown = kit::sdl::lastFrameShown();
    while (secondsSince(t0) < seconds && kit::processMessages() == 0) {
        const bool loading = stillLoading();
        const auto start = std::chrono::steady_clock::now();
        gameFrame(g);
        const auto shown = kit::sdl::lastFrameShown();
        if (loading) {
            const double interval = Ms(shown - lastShown).count();
            run.longestIntervalMs = std::max(run.longestIntervalMs, interval);
            run.longestWorkMs = std::max(run.longestWorkMs, Ms(shown - start).count());
            if (interval > 1.5 * kFrameMs) ++run.missedFrames;
            ++run.framesWhileLoading;
        }
        lastShown = shown;
    }
    return run;
}

// The game's start-up as its loop runs it: the kit, the loads, the reset
// frame, then the title's first frame, the first that shows anything.
bool startGame(GameContext& g) {
    if (kit::initialise() != 0) return false;
    loadGame(g, &gLater);
    currentScene = SceneReset;
    for (int i = 0; i < 2; ++i) {
        kit::processMessages();
        gameFrame(g);
    }
    return true;
}

// The game's start-up, its first frames, and its loading to the end. Prints
// when the title frame was on screen and when the load was done.
int childGameStart() {
    auto game = std::make_unique<GameContext>();
    const auto t0 = std::chrono::steady_clock::now();
    if (!startGame(*game)) return 1;
    // On screen, that is before the frame limiter's wait.
    const double shown = clockSeconds(kit::sdl::lastFrameShown());
    while (stillLoading() && secondsSince(t0) < 4.0 && kit::processMessages() == 0) {
        gameFrame(*game);
    }
    const bool loaded = !stillLoading();
    const double done = clockSeconds(std::chrono::steady_clock::now());
    kit::shutdown();
    if (!loaded) return 1;
    std::printf("%.9f %.9f %.9f\n", clockSeconds(gMainStarted), shown, done);
    return 0;
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    gMainStarted = std::chrono::steady_clock::now();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::error_code ec;
    if (!std::filesystem::is_directory(NUMCARD_BENCH_DATA_DIR, ec)) {
        std::fprintf(stderr, "bench: no asset kit at %s (build the 'assets' target)\n",
                     NUMCARD_BENCH_DATA_DIR);
        return 1;
    }
    std::filesystem::current_path(NUMCARD_BENCH_DATA_DIR);
    if (argc == 3 && std::string(argv[1]) == "--child") {
        const std::string what = argv[2];
        return what == "kit"      ? childKitAlone()
               : what == "game"   ? childGameStart()
               : what == "serial" ? childSerialDecode()
                                  : 2;
    }

    // Start-up first, each in a fresh program: the kit alone, the game, and a
    // program decoding the same files one after another, in turns, so that all
    // three meet the machine in the same state.
    constexpr int kStarts = 5;
    // Each figure from the program's launch and from its main().
    struct Timed {
        std::vector<double> launch, main;
        void add(double launched, double mainStarted, double at) {
            launch.push_back(at - launched);
            main.push_back(at - mainStarted);
        }
    };
    Timed bare, start, full, serialProgram;
    std::vector<double> serialRuns;  // the decoding alone
    long long serialBytes = 0;
    for (int i = 0; i < kStarts; ++i) {
        double launched = 0;
        const auto kitRun = childRun("kit", launched);
        if (kitRun.size() != 2) return 1;
        bare.add(launched, kitRun[0], kitRun[1]);
        const auto gameRun = childRun("game", launched);
        if (gameRun.size() != 3) return 1;
        start.add(launched, gameRun[0], gameRun[1]);
        full.add(launched, gameRun[0], gameRun[2]);
        const auto serialRun = childRun("serial", launched);
        if (serialRun.size() != 4) return 1;
        serialProgram.add(launched, serialRun[0], serialRun[1]);
        serialRuns.push_back(serialRun[2]);
        serialBytes = static_cast<long long>(serialRun[3]);
    }

    // Then in this process: the kit alone's memory, and the game on its title
    // for four seconds (its frames while loading, its memory after).
    if (kit::initialise() != 0) return 1;
    kit::clearScreen();
    kit::present();
    const long long bareKiB = platform::residentKiB();
    kit::shutdown();

    gGame = std::make_unique<GameContext>();
    GameContext& g = *gGame;
    const auto t0 = std::chrono::steady_clock::now();
    if (!startGame(g)) return 1;
    const long long startKiB = platform::residentKiB();
    const TitleRun title = runTitle(g, t0, 4.0);
    const long long titleKiB = platform::residentKiB();
    const long long heldBytes = kit::sdl::heldPictureBytes() + kit::sdl::heldClipBytes();
    long long kitMemoryBytes = 0;
    const double kitMemorySeconds = serialDecodeSeconds(kitMemoryBytes);

    // A battle against type 2 on the first background, the mouse over a hand card.
    selectedOpponent = 2;
    g.frontEnd.backdrop.backgroundIndex = 3;
    comBattleReset(g.com);
    gBusy = g.com;
    makeBusyBattle(gBusy);
    input.mouseX = gBusy.layout.playerHandSlots[0].x;
    input.mouseY = gBusy.layout.playerHandSlots[0].y;
    kit::setFontSize(40);

    // One busy frame through the kit, its copies logged for the replay.
    gGame->com = gBusy;
    kit::clearScreen();
    drawFrontEnd(g.frontEnd, SceneComBattle);
    kit::sdl::setCopyLog(&gBusyCopies);
    drawComBattle(g.com);
    kit::sdl::setCopyLog(nullptr);
    gBusyCopies.clear();
    kit::sdl::setCopyLog(&gBusyCopies);
    kit::clearScreen();
    drawFrontEnd(g.frontEnd, SceneComBattle);
    drawComBattle(g.com);
    kit::sdl::setCopyLog(nullptr);

    const Interleaved turns = interleavedMedians(3000);
    const auto results = runBenchmarks(argc, argv);
    const auto bg = results.find("BM_BackgroundOnlyFrame");
    const auto busy = results.find("BM_BusyBattleFrame");
    const auto replay = results.find("BM_BusyFrameReplay");
    const double mib = 1024.0 * 1024.0;
    auto ms = [](const std::vector<double>& v) { return median(v) * 1e3; };
    auto ratio = [](const std::vector<double>& a, const std::vector<double>& b) {
        return median(a) / median(b);
    };
    std::printf(
        "\n== start-up and loading (SDL kit, dummy video driver): medians of %d programs "
        "started afresh\n",
        kStarts);
    std::printf("                                from launch   from main()\n");
    std::printf("kit alone to its first frame:   %8.1f ms   %8.1f ms   (%lld KiB resident)\n",
                ms(bare.launch), ms(bare.main), bareKiB);
    std::printf(
        "serial decode, whole program:   %8.1f ms   %8.1f ms   (the decoding alone "
        "%.1f ms, %.1f MiB)\n",
        ms(serialProgram.launch), ms(serialProgram.main), ms(serialRuns), serialBytes / mib);
    std::printf("game start-up to title frame:   %8.1f ms   %8.1f ms   (%lld KiB resident)\n",
                ms(start.launch), ms(start.main), startKiB);
    std::printf("  / kit alone:                  %8.2f x    %8.2f x    (target <= 3)\n",
                ratio(start.launch, bare.launch), ratio(start.main, bare.main));
    std::printf("  / serial decode program:      %8.2f x    %8.2f x    (target <= 0.2)\n",
                ratio(start.launch, serialProgram.launch), ratio(start.main, serialProgram.main));
    std::printf("full load done:                 %8.1f ms   %8.1f ms\n", ms(full.launch),
                ms(full.main));
    std::printf("  / serial decode program:      %8.2f x    %8.2f x    (target <= 0.6)\n",
                ratio(full.launch, serialProgram.launch), ratio(full.main, serialProgram.main));
    std::printf("the serial decode through the kit's memory functions: %.1f ms\n",
                kitMemorySeconds * 1e3);
    std::printf("title frames while loading:     %8d (a frame is %.1f ms)\n",
                title.framesWhileLoading, kFrameMs);
    std::printf("  longest frame's own work:     %8.1f ms (from its start until on screen)\n",
                title.longestWorkMs);
    std::printf("  longest between two frames:   %8.1f ms\n", title.longestIntervalMs);
    std::printf("  frames missed:                %8d   (target 0: two frames over %.0f ms apart)\n",
                title.missedFrames, 1.5 * kFrameMs);
    std::printf("\n== memory after 4 s on the title\n");
    std::printf("resident:                       %8.1f MiB (target <= 64)\n", titleKiB / 1024.0);
    std::printf(
        "decoded bytes held:             %8.1f MiB (pictures' textures and pixels, clips)\n",
        heldBytes / mib);
    std::printf("  resident / held:              %8.2f x\n", titleKiB * 1024.0 / heldBytes);
    std::printf("  (resident - kit alone) / held:%8.2f x\n",
                (titleKiB - bareKiB) * 1024.0 / heldBytes);
    if (bg != results.end() && busy != results.end() && replay != results.end()) {
        std::printf("\n== drawing a battle frame with the SDL renderer (software)\n");
        std::printf("background only:                %8.1f us\n",
                    bg->second.realNsPerIteration / 1e3);
        std::printf("busy battle frame:              %8.1f us\n",
                    busy->second.realNsPerIteration / 1e3);
        std::printf("same draws replayed, bare SDL:  %8.1f us (%zu copies)\n",
                    replay->second.realNsPerIteration / 1e3, gBusyCopies.size());
        std::printf("  busy / replay:                %8.2f x\n",
                    busy->second.realNsPerIteration / replay->second.realNsPerIteration);
        std::printf("taken in turns, medians of %d:  %8.1f us busy, %.1f us replayed\n",
                    turns.rounds, turns.busyUs, turns.replayUs);
        std::printf("  busy / replay:                %8.2f x   (target <= 1.3)\n",
                    turns.busyUs / turns.replayUs);
        const CopyCost cost = copyCost(gBusyCopies);
        std::printf(
            "  the copies cover %.2f screens, %.2f of them blended; %d copies wholly "
            "hidden by later opaque ones\n",
            cost.screens, cost.blendedScreens, cost.hidden);
        std::printf("  busy / background:            %8.2f x\n",
                    busy->second.realNsPerIteration / bg->second.realNsPerIteration);
    }
    kit::shutdown();
    return 0;
}
