#include "engine/Render.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "engine/Resources.h"

namespace eng {

namespace {

// Stands in for a picture when there is no drawing backend: it knows only its size, read from
// the PNG header, so layouts come out the same with and without a window.
class SizeOnlyTexture : public Texture {
  public:
    SizeOnlyTexture(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }

  private:
    int w_;
    int h_;
};

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

std::shared_ptr<Texture> readPngSize(const std::string& path) {
    int w = 0, h = 0;
    if (!pngPixelSize(path, w, h)) return nullptr;
    return std::make_shared<SizeOnlyTexture>(w, h);
}

}  // namespace

bool pngPixelSize(const std::string& path, int& width, int& height) {
    // A plain read of the 24 bytes: a stream would set itself up and fill a whole buffer for
    // them, for each of the many pictures a scene names.
    unsigned char head[24] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    ::close(fd);
    if (got != ssize_t(sizeof head)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char ihdr[4] = {'I', 'H', 'D', 'R'};
    if (!std::equal(sig, sig + 8, head) || !std::equal(ihdr, ihdr + 4, head + 12)) return false;
    uint32_t w = bigEndian32(head + 16);
    uint32_t h = bigEndian32(head + 20);
    if (w > 1u << 16 || h > 1u << 16) return false;
    width = int(w);
    height = int(h);
    return true;
}

TextureCache::TextureCache(RenderBackend* backend, Resources* resources)
    : backend_(backend), resources_(resources) {}

std::shared_ptr<Texture> TextureCache::load(const std::string& picture) {
    Resources* res = resources_;
    if (res == nullptr || picture.empty()) return nullptr;
    std::string path = res->fullPath(picture);
    std::shared_ptr<Texture> tex;
    if (!path.empty()) tex = backend_ != nullptr ? backend_->loadTexture(path) : readPngSize(path);
    if (!tex) res->reportMissing(picture);
    return tex;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& picture) {
    for (auto& e : entries_) {
        if (e.first == picture) return e.second;
    }
    auto tex = load(picture);
    if (tex) entries_.emplace_back(picture, tex);
    return tex;
}

void TextureCache::purgeUnused() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return e.second.use_count() == 1; }),
                   entries_.end());
}

size_t TextureCache::size() const {
    return entries_.size();
}

}  // namespace eng
