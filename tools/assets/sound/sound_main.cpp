// numcard-sound: composes the music and synthesises the effects of the asset kit.
//   numcard-sound music DIR     fifteen looping tracks as DIR/<name>.wav
//   numcard-sound effects DIR   the five effects as DIR/<name>.wav
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "sound/compose.h"

void writeEffects(const std::string& dir);

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: numcard-sound music|effects DIR\n");
        return 1;
    }
    const std::string what = argv[1], dir = argv[2];
    if (what == "effects") {
        writeEffects(dir);
        return 0;
    }
    if (what != "music") {
        std::fprintf(stderr, "numcard-sound: unknown kind '%s'\n", what.c_str());
        return 1;
    }
    const auto& styles = compose::trackStyles();
    // Two workers: the build machine has two cores.
    auto work = [&](size_t from) {
        for (size_t i = from; i < styles.size(); i += 2) {
            synth::Buffer b = compose::render(styles[i]);
            synth::writeWav(dir + "/" + styles[i].file + ".wav", b);
        }
    };
    std::thread other(work, 1);
    work(0);
    other.join();
    return 0;
}
