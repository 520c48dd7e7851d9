// Loading that can wait until the first frame is on screen. While a queue
// collects, the loads below are queued on it and the game runs them a few
// per frame; with no queue collecting they run at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

class LoadQueue {
  public:
    void add(std::function<void()> load) { loads_.push_back(std::move(load)); }
    // Runs up to n queued loads, oldest first.
    void run(std::size_t n);
    // Runs queued loads, oldest first, until `ms` milliseconds have gone
    // (at least one, so the queue always empties).
    void runFor(double ms);
    void runAll() { run(loads_.size()); }
    bool empty() const { return loads_.empty(); }
    std::size_t size() const { return loads_.size(); }

  private:
    std::deque<std::function<void()>> loads_;
};

// The queue the loads below go to from now on; nullptr: they run at once.
void collectLoads(LoadQueue* queue);
// Runs `load` at once, or queues it while a queue collects.
void loadLater(std::function<void()> load);
// Loads a picture into `handle` (at once or queued). A picture shown only
// in a game (`heldFromStart` false) gives its pixels back as soon as it is
// loaded, until the screen before it prepares it.
void loadPictureLater(std::int32_t& handle, const char* path, bool heldFromStart = true);
