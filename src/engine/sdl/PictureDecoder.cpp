/*
 * Decodes pictures on a small pool of threads, each request being a shared Job. submit() queues
 * it, a worker claims, runs and finishes it, and take() collects the result. A claim decides who
 * decodes: if take() comes before a worker, the calling thread does the work itself. Each job's
 * own mutex guards its state and result, while the decoder's mutex_ guards the queue, the finished
 * count and the stop flag.
 */
#include "engine/sdl/PictureDecoder.h"

#include <algorithm>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::sdl {

// Path and target fields are set before the job is queued and read without a lock; state,
// abandoned and picture are touched under `mutex`.
class PictureDecoder::Job {
  public:
    enum class State { Queued, Running, Done };
    explicit Job(std::string p) : path(std::move(p)) {}
    std::string path;
    void* target = nullptr;  // decoded into this memory when set
    int pitch = 0, width = 0, height = 0;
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
    // Runs without the lock, so isDone, isRunning and abandon are not held up by a decode.
    DecodedPicture run() const {
        if (target == nullptr) return PngReader::decode(path);
        DecodedPicture out;
        out.written =
            PngReader::decodeInto(path, target, pitch, width, height, out.opaque, &out.rows);
        if (!out.written) out.opaque = false;
        return out;
    }
    void finish(DecodedPicture&& decoded) {
        std::lock_guard<std::mutex> lock(mutex);
        state = State::Done;
        done.notify_all();
        // Nobody will collect an abandoned result, so its surface is freed here.
        if (abandoned) {
            SDL_FreeSurface(decoded.surface);
            return;
        }
        picture = std::move(decoded);
    }
};

PictureDecoder& PictureDecoder::instance() {
    static PictureDecoder decoder;
    return decoder;
}

// Workers end the decode they are on and are joined before the rest of the queue is abandoned, so
// none can touch it meanwhile.
PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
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
    // Must come before the first thread starts. The caller holds mutex_, so new workers wait in
    // next() until the first job is queued.
    shareOneHeap();
    // An unknown core count reads as 0 and counts as 2, giving 1 worker; 4 cores give 3, and 16
    // are capped at 6.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const unsigned count = std::min(6u, cores - 1);
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submit(const std::string& path) {
    auto job = std::make_shared<Job>(path);
    queue(job);
    return job;
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submitInto(const std::string& path,
                                                                void* pixels, int pitch, int width,
                                                                int height) {
    auto job = std::make_shared<Job>(path);
    job->target = pixels;
    job->pitch = pitch;
    job->width = width;
    job->height = height;
    queue(job);
    return job;
}

void PictureDecoder::queue(std::shared_ptr<Job> job) {
#if !defined(__EMSCRIPTEN__)  // no threads in the page: take() decodes it
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (workers_.empty()) startWorkers();
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
#else
    (void)job;
#endif
}

// SDL keeps per-thread data (the error text of a picture that failed) that only its own threads
// free by themselves.
void PictureDecoder::work() {
    while (std::shared_ptr<Job> job = next()) {
        // A job taken or abandoned while queued is still in queue_; the failed claim skips it, and
        // it is not counted as finished.
        if (!job->claim()) continue;
        job->finish(job->run());
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Counted after finish(), so whoever sees the new count also finds the job done.
            ++finishedCount_;
        }
        finished_.notify_all();
    }
    SDL_TLSCleanup();
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::next() {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Checked before the queue, so stopping does not wait for the remaining jobs to be decoded.
    if (stopping_) return nullptr;
    std::shared_ptr<Job> job = std::move(queue_.front());
    queue_.pop_front();
    return job;
}

DecodedPicture PictureDecoder::take(Job& job) {
    if (job.claim()) {
        DecodedPicture picture = job.run();
        std::lock_guard<std::mutex> lock(job.mutex);
        job.state = Job::State::Done;
        return picture;
    }
    std::unique_lock<std::mutex> lock(job.mutex);
    job.done.wait(lock, [&job] { return job.state == Job::State::Done; });
    DecodedPicture picture = job.picture;
    // Clears the job's pointer to the surface, which the caller now owns; a later abandon() would
    // otherwise free it too.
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

// Read finishedCount() first, then look at the jobs, then wait with that count: a decode that ends
// in between has already raised it, so the wait returns at once.
void PictureDecoder::waitForMoreThan(uint64_t seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this, seen] { return finishedCount_ > seen || stopping_; });
}

void PictureDecoder::abandon(Job& job) {
    std::unique_lock<std::mutex> lock(job.mutex);
    // Marking it done makes a worker's later claim fail, and the wait below passes at once.
    if (job.state == Job::State::Queued) job.state = Job::State::Done;
    if (job.target != nullptr)
        job.done.wait(lock, [&job] { return job.state == Job::State::Done; });
    // For a surface decode still running, this tells finish() to free the result.
    job.abandoned = true;
    SDL_FreeSurface(job.picture.surface);  // null unless done
    job.picture = {};
}

}  // namespace eng::sdl
