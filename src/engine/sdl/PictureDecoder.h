#pragma once
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdl/BackendOnly.h"  // game code stops here
#include "engine/sdl/PngReader.h"

namespace eng::sdl {

// Has every thread allocate from the main thread's heap; called before the backend starts a
// thread. What the workers decode is freed by the main thread, and a heap per thread would keep
// that memory from the system after a trim.
void shareOneHeap();

// Decodes picture files into surfaces on worker threads, so the pictures a frame needs are
// decoded side by side while the frame is still being laid out. Uploading to a renderer stays
// on the main thread.
class PictureDecoder {
  public:
    // One decode: queued, then running, then done with its surface (null when the file could
    // not be decoded).
    class Job;

    static PictureDecoder& instance();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    std::shared_ptr<Job> submit(const std::string& path);
    // A decode straight into `pixels` (see PngReader::decodeInto): its result is marked
    // `written`, or has neither surface nor mark when the file could not be decoded so. The
    // memory must stay until the job is taken or abandoned.
    std::shared_ptr<Job> submitInto(const std::string& path, void* pixels, int pitch, int width,
                                    int height);
    // The decoded surface, now owned by the caller: waits for a running decode, decodes on this
    // thread one that no worker has begun.
    static DecodedPicture take(Job& job);
    // True once a worker has finished the decode: take() then returns at once.
    static bool isDone(Job& job);
    // True while a worker is decoding it.
    static bool isRunning(Job& job);
    // How many decodes the workers have finished so far.
    uint64_t finishedCount();
    // Waits until the workers have finished more than `seen` decodes.
    void waitForMoreThan(uint64_t seen);
    // The surface is not wanted any more; freed now or when its decode ends. A decode into the
    // caller's memory that a worker is running is waited for, so the memory can go.
    static void abandon(Job& job);

  private:
    PictureDecoder() = default;
    void startWorkers();
    void work();
    // The next queued decode; null when the decoder stops.
    std::shared_ptr<Job> next();
    void queue(std::shared_ptr<Job> job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    uint64_t finishedCount_ = 0;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace eng::sdl
