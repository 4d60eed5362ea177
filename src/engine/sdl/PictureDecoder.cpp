/*
 * Runs picture decodes on a small pool of threads fed from one queue. submit() queues a job, a
 * worker pops it in next(), claims it and stores the surface with finish(), and take() hands that
 * surface over, or decodes on the calling thread if no worker has claimed the job. The decoder's
 * mutex guards the queue, the stop flag and the finished count; each job's own mutex guards its
 * state and picture.
 */
#include "engine/sdl/PictureDecoder.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::sdl {

class PictureDecoder::Job {
  public:
    enum class State { Queued, Running, Done };
    explicit Job(std::string p) : path(std::move(p)) {}
    std::string path;
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Queued;
    bool abandoned = false;
    DecodedPicture picture;

    // Claims a queued decode for the calling thread; false when another has it or it is done.
    bool claim() {
        std::lock_guard<std::mutex> lock(mutex);
        if (state != State::Queued) return false;
        state = State::Running;
        return true;
    }
    void finish(DecodedPicture decoded) {
        std::lock_guard<std::mutex> lock(mutex);
        state = State::Done;
        // Nobody will take an abandoned picture, so its surface is freed here, on the decoding
        // thread.
        if (abandoned) {
            SDL_FreeSurface(decoded.surface);
            return;
        }
        picture = decoded;
        done.notify_all();
    }
};

PictureDecoder& PictureDecoder::instance() {
    static PictureDecoder decoder;
    return decoder;
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that a worker between testing the wait condition and falling
        // asleep cannot miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    for (auto& job : queue_) abandon(*job);
}

void shareOneHeap() {
#if defined(__GLIBC__)
    static const bool once = (mallopt(M_ARENA_MAX, 1), true);
    (void)once;
#endif
}

// A few workers, leaving a core to the main thread; started with the first picture.
void PictureDecoder::startWorkers() {
    shareOneHeap();
    // hardware_concurrency() may return 0, so the floor of 2 keeps at least one worker: 0 gives 1,
    // 4 gives 3, and 16 is capped at 6.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const unsigned count = std::min(6u, cores - 1);
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submit(const std::string& path) {
    auto job = std::make_shared<Job>(path);
#if !defined(__EMSCRIPTEN__)  // no threads in the page: take() decodes it
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (workers_.empty()) startWorkers();
        queue_.push_back(job);
    }
    wake_.notify_one();
#endif
    return job;
}

// SDL keeps per-thread data (the error text of a picture that failed) that only its own threads
// free by themselves.
void PictureDecoder::work() {
    while (std::shared_ptr<Job> job = next()) {
        if (!job->claim()) continue;
        // Decoded with no lock held, and counted only after finish(), so a thread woken by the
        // count already finds the job done.
        job->finish(PngReader::decode(job->path));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++finishedCount_;
        }
        finished_.notify_all();
    }
    SDL_TLSCleanup();
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::next() {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return nullptr;
    std::shared_ptr<Job> job = std::move(queue_.front());
    queue_.pop_front();
    return job;
}

DecodedPicture PictureDecoder::take(Job& job) {
    if (job.claim()) return PngReader::decode(job.path);
    std::unique_lock<std::mutex> lock(job.mutex);
    job.done.wait(lock, [&job] { return job.state == Job::State::Done; });
    DecodedPicture picture = job.picture;
    // Cleared so that a later abandon() does not free the surface the caller now owns.
    job.picture = {};
    return picture;
}

bool PictureDecoder::isDone(Job& job) {
    std::lock_guard<std::mutex> lock(job.mutex);
    return job.state == Job::State::Done;
}

bool PictureDecoder::isRunning(Job& job) {
    std::lock_guard<std::mutex> lock(job.mutex);
    return job.state == Job::State::Running;
}

uint64_t PictureDecoder::finishedCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return finishedCount_;
}

void PictureDecoder::waitForMoreThan(uint64_t seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A decode that ends between the caller's finishedCount() and this wait has already raised the
    // count, so the wait returns at once.
    finished_.wait(lock, [this, seen] { return finishedCount_ > seen || stopping_; });
}

void PictureDecoder::abandon(Job& job) {
    std::lock_guard<std::mutex> lock(job.mutex);
    // Makes claim() fail, so a worker that pops this job skips the decode.
    if (job.state == Job::State::Queued) job.state = Job::State::Done;
    job.abandoned = true;
    SDL_FreeSurface(job.picture.surface);  // null unless done
    job.picture = {};
}

}  // namespace eng::sdl
