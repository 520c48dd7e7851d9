// The front-end test fixture: the front end's record on the headless kit, with stub
// picture and sound files so every load gets a handle and every sound a trace line.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/state_reset.h"
#include "core/asset_ids.h"
#include "core/asset_manifest.h"
#include "core/input.h"
#include "core/trace.h"
#include "kit/headless/headless.h"
#include "scenes/deck_editor.h"
#include "scenes/front_end.h"
#include "sound/sound.h"
#include "tests/test_support.h"

class FrontEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dataDir());
        kit::headless::resetAll();
        resetProcessState();
        for (int i = 0; i < assets::kMusicCount; ++i) musicTracks[i] = 1000 + i;
        loadDeckEditor(fe);
        loadFrontEnd(fe);
        resetFrontEnd(fe);
        setTraceSink([this](const std::string& line) { trace.push_back(line); });
    }

    void TearDown() override {
        setTraceSink(nullptr);
        for (int& t : musicTracks) t = -1;
        resetProcessState();
        kit::headless::resetAll();
        std::filesystem::current_path(previousDir_);
    }

    // One frame of a front-end scene as the dispatcher runs it.
    SceneId frame(SceneId scene) {
        kit::clearScreen();
        drawFrontEnd(fe, scene);
        const SceneId next = updateFrontEnd(fe, scene);
        kit::present();
        return next;
    }

    // Runs frames with the mouse at (x, y) and these buttons held.
    SceneId frameWith(SceneId scene, int x, int y, int buttons) {
        kit::headless::setMouse(x, y);
        kit::headless::setButtons(buttons);
        return frame(scene);
    }

    // A press in one frame; the release comes with the next frameWith.
    SceneId click(SceneId scene, int x, int y, int buttons = kit::kMouseLeft) {
        const SceneId next = frameWith(scene, x, y, buttons);
        kit::headless::setButtons(0);
        return next;
    }

    // The values of one numeric field over the trace lines of an event.
    std::vector<long long> traced(const std::string& event, const std::string& key) const {
        std::vector<long long> out;
        for (const std::string& line : trace) {
            if (jsonText(line, "e") == event) out.push_back(jsonInt(line, key));
        }
        return out;
    }

    // The frames of an event's trace lines.
    std::vector<long long> tracedFrames(const std::string& event) const {
        std::vector<long long> out;
        for (const std::string& line : trace) {
            if (jsonText(line, "e") == event) out.push_back(jsonInt(line, "f"));
        }
        return out;
    }

    // This frame's draws of the picture loaded from path.
    std::vector<kit::headless::DrawCall> drawsOf(const char* path) const {
        std::vector<kit::headless::DrawCall> out;
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind != kit::headless::DrawCall::Kind::Text &&
                kit::headless::handlePath(d.handle) == path) {
                out.push_back(d);
            }
        }
        return out;
    }

    // This frame's texts, in drawing order.
    std::vector<kit::headless::DrawCall> texts() const {
        std::vector<kit::headless::DrawCall> out;
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind == kit::headless::DrawCall::Kind::Text) out.push_back(d);
        }
        return out;
    }

    const kit::headless::DrawCall* textDrawn(const std::string& text) const {
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind == kit::headless::DrawCall::Kind::Text && d.text == text) return &d;
        }
        return nullptr;
    }

    // The iris as the title leaves it when it has closed.
    void closeIrisFromOpen() {
        resetHandover(fe);
        for (int i = 0; i < 245; ++i) irisCloseStep(fe);
        fe.handover.titleIrisActive = 1;
    }

    static const std::string& dataDir() { return stubAssetKitDir(); }

    FrontEnd fe;
    std::vector<std::string> trace;

  private:
    std::filesystem::path previousDir_;
};

using Kind = kit::headless::DrawCall::Kind;
