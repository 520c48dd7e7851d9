// Background loading: decoding jobs run on a couple of worker threads while
// the main thread keeps presenting frames. A job the main thread needs before
// a worker has picked it up is run right there, so waiting for exactly one
// picture or clip never waits behind the rest of the queue.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "kit/platform/platform.h"
#include "kit/sdl/internal.h"

namespace kit::sdl {

struct LoadJob {
    enum State { Queued, Running, Done };
    std::function<void()> work;
    std::atomic<int> state{Queued};
};

namespace {

struct Loaders {
    std::mutex lock;
    std::condition_variable queued;    // a job arrived or the workers must stop
    std::condition_variable finished;  // some job is done
    std::deque<LoadHandle> urgent;     // taken before the queue, in the order hurried
    std::deque<LoadHandle> queue;
    std::vector<std::thread> workers;
    bool stopping = false;
    // Until the first frame is shown the workers take only hurried jobs:
    // what the first screen needs is decoded on both cores, ahead of the rest.
    bool backgroundOpen = false;
    std::atomic<int> outstanding{0};  // jobs queued or running
};
Loaders gLoad;

// Takes a job for this thread; false when someone else already has it.
bool claim(LoadJob& job) {
    int expected = LoadJob::Queued;
    return job.state.compare_exchange_strong(expected, LoadJob::Running);
}

void run(LoadJob& job) {
    job.work();
    job.work = nullptr;  // lets go of what the job captured
    {
        std::lock_guard<std::mutex> hold(gLoad.lock);
        job.state = LoadJob::Done;
    }
    // The last job done: the decoders' scratch memory goes back to the system.
    if (gLoad.outstanding.fetch_sub(1) == 1) platform::releaseFreeMemory();
    gLoad.finished.notify_all();
}

// Workers run a little below the main thread, whose frames and start-up
// reading come first; they still get every moment it leaves. The main thread
// runs a job no worker has begun itself, so it waits on a worker only for a
// job already under way (on a machine busy with other programs that wait grows).
void workerLoop() {
    platform::lowerThisThread();
    for (;;) {
        LoadHandle job;
        {
            std::unique_lock<std::mutex> hold(gLoad.lock);
            gLoad.queued.wait(hold, [] {
                return gLoad.stopping || !gLoad.urgent.empty() ||
                       (gLoad.backgroundOpen && !gLoad.queue.empty());
            });
            if (gLoad.stopping) return;
            std::deque<LoadHandle>& from = gLoad.urgent.empty() ? gLoad.queue : gLoad.urgent;
            job = std::move(from.front());
            from.pop_front();
        }
        if (claim(*job)) run(*job);
    }
}

void startWorkers() {
    const unsigned count = platform::decodingThreads();
    gLoad.stopping = false;
    for (unsigned i = 0; i < count; ++i) gLoad.workers.emplace_back(workerLoop);
}

}  // namespace

LoadHandle startLoad(std::function<void()> work) {
    auto job = std::make_shared<LoadJob>();
    job->work = std::move(work);
    gLoad.outstanding.fetch_add(1);
    {
        std::lock_guard<std::mutex> hold(gLoad.lock);
        if (gLoad.workers.empty()) startWorkers();
        gLoad.queue.push_back(job);
    }
    gLoad.queued.notify_one();
    return job;
}

void finishLoad(const LoadHandle& job) {
    if (job == nullptr) return;
    if (claim(*job)) {
        run(*job);
        return;
    }
    std::unique_lock<std::mutex> hold(gLoad.lock);
    gLoad.finished.wait(hold, [&] { return job->state == LoadJob::Done; });
}

void hurryLoad(const LoadHandle& job) {
    if (job == nullptr || job->state != LoadJob::Queued) return;
    {
        std::lock_guard<std::mutex> hold(gLoad.lock);
        // Its place in the queue is left behind; whoever reaches it there finds it taken.
        gLoad.urgent.push_back(job);
    }
    gLoad.queued.notify_one();
}

void openBackgroundLoads() {
    {
        std::lock_guard<std::mutex> hold(gLoad.lock);
        if (gLoad.backgroundOpen) return;
        gLoad.backgroundOpen = true;
    }
    gLoad.queued.notify_all();
}

void runLoadsBetweenFrames(double budgetMs) {
    if (platform::decodingThreads() > 0) return;  // the workers take them
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(budgetMs);
    for (;;) {
        LoadHandle job;
        {
            std::lock_guard<std::mutex> hold(gLoad.lock);
            std::deque<LoadHandle>& from = gLoad.urgent.empty() ? gLoad.queue : gLoad.urgent;
            if (from.empty()) return;
            job = std::move(from.front());
            from.pop_front();
        }
        if (claim(*job)) run(*job);
        if (std::chrono::steady_clock::now() - start >= budget) return;
    }
}

bool loadDone(const LoadHandle& job) {
    return job == nullptr || job->state == LoadJob::Done;
}

void cancelLoad(const LoadHandle& job) {
    if (job != nullptr && claim(*job)) {
        job->work = nullptr;
        std::lock_guard<std::mutex> hold(gLoad.lock);
        job->state = LoadJob::Done;
        gLoad.outstanding.fetch_sub(1);
    }
}

int loadsOutstanding() {
    return gLoad.outstanding.load();
}

void stopLoaders() {
    abandonLoads();  // decodes under way give up rather than finish
    {
        std::lock_guard<std::mutex> hold(gLoad.lock);
        gLoad.stopping = true;
        gLoad.backgroundOpen = false;
        for (auto* jobs : {&gLoad.urgent, &gLoad.queue}) {
            for (const LoadHandle& job : *jobs) {
                // Jobs nobody waits for any more.
                if (claim(*job)) {
                    job->work = nullptr;
                    job->state = LoadJob::Done;
                    gLoad.outstanding.fetch_sub(1);
                }
            }
            jobs->clear();
        }
    }
    gLoad.queued.notify_all();
    for (std::thread& t : gLoad.workers) t.join();
    gLoad.workers.clear();
    resumeLoads();
}

}  // namespace kit::sdl
