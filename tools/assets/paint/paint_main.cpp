// numcard-paint: draws every picture of the asset kit.
//   numcard-paint OUTDIR FONT.ttf CREDITS.txt WORKDIR
// OUTDIR receives Graph/...; WORKDIR holds the frames of the animated pictures.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "paint/painters.h"

namespace paint {

namespace {
std::string gWork = ".";
}

void setWorkDir(const std::string& dir) {
    gWork = dir;
}

void writeGif(const std::string& relativePath, std::vector<Canvas>& frames, int delayCs) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(gWork) / "gif" / fs::path(relativePath).stem();
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string list;
    for (size_t i = 0; i < frames.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%02zu.png", i);
        save(frames[i], (dir / name).string());
        list += " '" + (dir / name).string() + "'";
    }
    std::string out = outPath(relativePath);
    fs::create_directories(fs::path(out).parent_path());
    // Full opaque frames, no frame optimisation: every frame stands on its own.
    std::string cmd = "convert -delay " + std::to_string(delayCs) + " -loop 0" + list +
                      " +dither -colors 255 '" + out + "'";
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "numcard-paint: ImageMagick failed for %s\n", out.c_str());
        std::exit(1);
    }
}

}  // namespace paint

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: numcard-paint OUTDIR FONT.ttf CREDITS.txt WORKDIR\n");
        return 1;
    }
    paint::setOutputRoot(argv[1]);
    paint::loadFont(argv[2]);
    paint::setWorkDir(argv[4]);

    paint::paintBackgrounds();
    paint::paintFrontPictures();
    paint::paintMenuButtons();
    paint::paintBattleButtons();
    paint::paintCards();
    paint::paintPortraits();
    paint::paintEffects();
    paint::paintIcons();
    paint::paintEndRoll(argv[3]);

    paint::unloadFont();
    return 0;
}
