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
    // `file`, when given, is the file the load reads (it must outlive the
    // queue): a load whose file is still on its way waits in runFor.
    void add(std::function<void()> load, const char* file = nullptr) {
        loads_.push_back({std::move(load), file});
    }
    // Runs up to n queued loads, oldest first (one whose file is on its way
    // waits for it there).
    void run(std::size_t n);
    // Runs queued loads, oldest first, until `ms` milliseconds have gone (at
    // least one, so the queue always empties), or until the next one's file
    // is still on its way: the frame goes on, and the load waits for a later one.
    void runFor(double ms);
    void runAll() { run(loads_.size()); }
    bool empty() const { return loads_.empty(); }
    std::size_t size() const { return loads_.size(); }

    // Whether a file is still on its way; the browser's page fetches some
    // behind the title. Tests put their own here.
    bool (*fileComing)(const char* file);

    LoadQueue();

  private:
    struct Load {
        std::function<void()> run;
        const char* file;
    };
    std::deque<Load> loads_;
};

// The queue the loads below go to from now on; nullptr: they run at once.
void collectLoads(LoadQueue* queue);
// Runs `load` at once, or queues it while a queue collects; `file` as in add().
void loadLater(std::function<void()> load, const char* file = nullptr);
// Loads a picture into `handle` (at once or queued). A picture shown only
// in a game (`heldFromStart` false) gives its pixels back as soon as it is
// loaded, until the screen before it prepares it.
void loadPictureLater(std::int32_t& handle, const char* path, bool heldFromStart = true);
