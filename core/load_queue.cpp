/*
 * Defers loads onto a queue, or runs them at once when none collects. collectLoads sets the queue
 * that loadLater and loadPictureLater feed. The game then drains it with run or runFor, and each
 * load is taken off the front before it runs.
 */
#include "core/load_queue.h"

#include <chrono>

#include "kit/kit.h"
#include "kit/platform/platform.h"

namespace {
// Null means that loadLater runs each load immediately.
LoadQueue* collecting = nullptr;
}  // namespace

LoadQueue::LoadQueue() : fileComing(platform::fileComing) {}

void LoadQueue::run(std::size_t n) {
    for (; n > 0 && !loads_.empty(); --n) {
        // Taken off first: a load may queue another behind the rest.
        std::function<void()> load = std::move(loads_.front().run);
        loads_.pop_front();
        load();
    }
}

void LoadQueue::runFor(double ms) {
    const auto start = std::chrono::steady_clock::now();
    // This check comes before each load. A front load whose file is still coming stops the loop
    // before anything runs, even on the first pass.
    while (!loads_.empty() &&
           (loads_.front().file == nullptr || !fileComing(loads_.front().file))) {
        run(1);
        // Time is checked only after a load, so a zero or negative ms still runs one load.
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count() >= ms) {
            break;
        }
    }
}

void collectLoads(LoadQueue* queue) {
    collecting = queue;
}

void loadLater(std::function<void()> load, const char* file) {
    if (collecting != nullptr) {
        collecting->add(std::move(load), file);
    } else {
        load();
    }
}

void loadPictureLater(std::int32_t& handle, const char* path, bool heldFromStart) {
    loadLater(
        [&handle, path, heldFromStart] {
            handle = kit::loadImage(path);
            if (!heldFromStart) kit::releaseImage(handle);
        },
        path);
}
