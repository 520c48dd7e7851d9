#include "core/load_queue.h"

#include <chrono>

#include "kit/kit.h"

namespace {
LoadQueue* collecting = nullptr;
}  // namespace

void LoadQueue::run(std::size_t n) {
    for (; n > 0 && !loads_.empty(); --n) {
        // Taken off first: a load may queue another behind the rest.
        std::function<void()> load = std::move(loads_.front());
        loads_.pop_front();
        load();
    }
}

void LoadQueue::runFor(double ms) {
    const auto start = std::chrono::steady_clock::now();
    do {
        run(1);
    } while (!loads_.empty() &&
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count() < ms);
}

void collectLoads(LoadQueue* queue) {
    collecting = queue;
}

void loadLater(std::function<void()> load) {
    if (collecting != nullptr) {
        collecting->add(std::move(load));
    } else {
        load();
    }
}

void loadPictureLater(std::int32_t& handle, const char* path, bool heldFromStart) {
    loadLater([&handle, path, heldFromStart] {
        handle = kit::loadImage(path);
        if (!heldFromStart) kit::releaseImage(handle);
    });
}
