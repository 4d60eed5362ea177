#include "engine/sdl/PictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::sdl {

namespace {

bool isOneOf(Uint32 format, const std::vector<Uint32>& formats) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// The format SDL_CreateTextureFromSurface would convert a plain surface to: the renderer's first
// with alpha when the surface has alpha, else its first without. Paletted and colour-keyed
// surfaces are left to it.
SDL_Surface* convertForUpload(SDL_Surface* s, const std::vector<Uint32>& formats) {
    if (s == nullptr || s->format->palette != nullptr || SDL_HasColorKey(s)) return s;
    if (isOneOf(s->format->format, formats)) return s;
    const bool alpha = s->format->Amask != 0;
    for (Uint32 f : formats) {
        if (SDL_ISPIXELFORMAT_FOURCC(f) || SDL_ISPIXELFORMAT_ALPHA(f) != alpha) continue;
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, f, 0);
        if (converted == nullptr) return s;
        SDL_FreeSurface(s);
        return converted;
    }
    return s;
}

}  // namespace

SDL_Surface* PictureDecoder::decode(const std::string& path, const std::vector<Uint32>& formats) {
    return convertForUpload(IMG_Load(path.c_str()), formats);
}

class PictureDecoder::Job {
  public:
    enum class State { Queued, Running, Done };
    Job(std::string p, std::vector<Uint32> f) : path(std::move(p)), formats(std::move(f)) {}
    std::string path;
    std::vector<Uint32> formats;
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Queued;
    bool abandoned = false;
    SDL_Surface* surface = nullptr;

    // Claims a queued decode for the calling thread; false when another has it or it is done.
    bool claim() {
        std::lock_guard<std::mutex> lock(mutex);
        if (state != State::Queued) return false;
        state = State::Running;
        return true;
    }
    void finish(SDL_Surface* decoded) {
        std::lock_guard<std::mutex> lock(mutex);
        state = State::Done;
        if (abandoned) {
            SDL_FreeSurface(decoded);
            return;
        }
        surface = decoded;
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
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const unsigned count = std::min(6u, cores - 1);
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submit(const std::string& path,
                                                            std::vector<Uint32> formats) {
    auto job = std::make_shared<Job>(path, std::move(formats));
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

void PictureDecoder::work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        if (job->claim()) job->finish(decode(job->path, job->formats));
    }
}

SDL_Surface* PictureDecoder::take(Job& job) {
    if (job.claim()) return decode(job.path, job.formats);
    std::unique_lock<std::mutex> lock(job.mutex);
    job.done.wait(lock, [&job] { return job.state == Job::State::Done; });
    SDL_Surface* s = job.surface;
    job.surface = nullptr;
    return s;
}

void PictureDecoder::abandon(Job& job) {
    std::lock_guard<std::mutex> lock(job.mutex);
    if (job.state == Job::State::Queued) job.state = Job::State::Done;
    job.abandoned = true;
    SDL_FreeSurface(job.surface);  // null unless done
    job.surface = nullptr;
}

}  // namespace eng::sdl
