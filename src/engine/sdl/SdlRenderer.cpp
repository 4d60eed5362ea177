#include "engine/sdl/SdlRenderer.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/sdl/GameWindow.h"
#include "engine/sdl/LargePages.h"
#include "engine/sdl/PngReader.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlDevice.h"
#include "engine/sdl/SdlTexture.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/sdl/TintedBlend.h"

namespace eng::sdl {

namespace {

SDL_Vertex vertex(const Affine& m, float x, float y, float u, float v, SDL_Color c) {
    Vec2 p = m.apply({x, y});
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{u, v}};
}

}  // namespace

SdlRenderer::SdlRenderer(std::shared_ptr<SdlDevice> device) : device_(std::move(device)) {
    SDL_SetRenderDrawBlendMode(device_->renderer(), SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int w, int h) {
    useLargePagesForPictures();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (r == nullptr) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto device = std::make_shared<SdlDevice>(nullptr, surface, r);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(device)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, int w, int h,
                                                       const std::string& iconFolder) {
    useLargePagesForPictures();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "log: no display: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* win = openGameWindow(title, w, h, iconFolder);
    if (win == nullptr) return nullptr;
    SDL_Renderer* r =
        SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r == nullptr) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (r == nullptr) {
        std::fprintf(stderr, "log: cannot draw in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(win);
        return nullptr;
    }
    showGameWindow(win, w, h);
    auto device = std::make_shared<SdlDevice>(win, nullptr, r);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(device)));
}

// A picture at least half the screen, loaded while the first scene is built, is one of its
// backdrops: drawn first, and the longest to decode, so its decoding starts at once instead of
// when it is first drawn (the rest of the scene is built meanwhile).
bool SdlRenderer::isBackdropBeforeFirstFrame(const SdlTexture& png) const {
    const long screen = long(pixelWidth()) * pixelHeight();
    return frame_ == 0 && 2L * png.width() * png.height() >= screen;
}

std::shared_ptr<Texture> SdlRenderer::loadTexture(const std::string& path) {
    if (auto png = SdlTexture::fromPngFile(device_, path)) {
        filePictures_.push_back(png);
        if (isBackdropBeforeFirstFrame(*png)) png->prefetch();
        return png;
    }
    SDL_Surface* surface = PngReader::decodeOther(path);
    if (surface == nullptr) return nullptr;
    std::shared_ptr<Texture> tex = SdlTexture::fromSurface(device_, surface);
    SDL_FreeSurface(surface);
    return tex;
}

std::shared_ptr<Texture> SdlRenderer::renderText(const TextRequest& req) {
    if (req.text.empty()) return nullptr;
    TextRasterizer raster(device_->fonts().fontFor(req.font, req.pixelSize, req.text));
    SDL_Surface* surface = raster.render(req);
    std::shared_ptr<Texture> tex = SdlTexture::fromSurface(device_, surface);
    if (surface != nullptr) SDL_FreeSurface(surface);
    return tex;
}

TextExtent SdlRenderer::measureText(const TextRequest& req) {
    if (req.text.empty()) return {};
    return TextRasterizer(device_->fonts().fontFor(req.font, req.pixelSize, req.text)).measure(req);
}

void SdlRenderer::setDrawArea(int x, int y, int w, int h) {
    drawArea_ = SDL_Rect{x, y, w, h};
}

void SdlRenderer::beginFrame() {
    deferred_.clear();
    ++frame_;
    drawn_ = false;
    collecting_ = isWindowed() && kept_ != KeptFrame::NotKept;
    if (collecting_) return;  // cleared when the frame's calls are drawn
    SDL_SetRenderDrawColor(device_->renderer(), 0, 0, 0, 255);
    SDL_RenderSetClipRect(device_->renderer(), nullptr);
    SDL_RenderClear(device_->renderer());
    if (drawArea_.w > 0 && drawArea_.h > 0) SDL_RenderSetClipRect(device_->renderer(), &drawArea_);
}

void SdlRenderer::drawTexture(const Texture& tex, const Affine& toPixels, float w, float h,
                              Color4 color) {
    const auto* sdlTex = dynamic_cast<const SdlTexture*>(&tex);
    if (sdlTex == nullptr || sdlTex->device() != device_.get()) return;
    sdlTex->lastDrawn = frame_;
    if ((collecting_ && !drawn_) || !sdlTex->isDecoded() || !deferred_.empty()) {
        deferred_.push_back({sdlTex, toPixels, w, h, color});
        return;
    }
    if (SDL_Texture* handle = sdlTex->handle())
        drawQuad({handle, sdlTex->isOpaque(), sdlTex->shownRows()}, toPixels, w, h, color);
}

void SdlRenderer::drawRect(const Affine& toPixels, float w, float h, Color4 color) {
    if ((collecting_ && !drawn_) || !deferred_.empty()) {
        deferred_.push_back({nullptr, toPixels, w, h, color});
        return;
    }
    drawQuad({}, toPixels, w, h, color);
}

void SdlRenderer::releaseUndrawnPictures() {
    releaseAsked_ = true;
}

// Done before the frame's own pictures are decoded, so the old and the new scene's pictures are
// never held together.
void SdlRenderer::releasePicturesNotDrawn() {
    releaseAsked_ = false;
    auto gone = [this](const std::weak_ptr<SdlTexture>& w) {
        auto tex = w.lock();
        if (tex && tex->lastDrawn != frame_ && tex->release()) trimAfterFrame_ = true;
        return !tex;
    };
    filePictures_.erase(std::remove_if(filePictures_.begin(), filePictures_.end(), gone),
                        filePictures_.end());
}

// The workers decode a few pictures ahead of the one being drawn: side by side, but with only
// a few decoded pictures waiting at any time.
void SdlRenderer::drawDeferred(const SDL_Rect* only) {
    if (releaseAsked_) releasePicturesNotDrawn();
    constexpr size_t kDecodeAhead = 4;
    std::vector<Deferred> calls;
    calls.swap(deferred_);
    size_t ahead = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        for (ahead = std::max(ahead, i); ahead < calls.size() && ahead <= i + kDecodeAhead;
             ++ahead) {
            if (calls[ahead].texture != nullptr) calls[ahead].texture->prefetch();
        }
        const Deferred& d = calls[i];
        if (only != nullptr) {
            const SDL_Rect b = boundsOf(record(d));
            if (!SDL_HasIntersection(&b, only)) continue;
        }
        uploadWhileDecoding(d.texture, calls, i + 1, ahead);
        SDL_Texture* handle = d.texture != nullptr ? d.texture->handle() : nullptr;
        if (d.texture != nullptr && handle == nullptr) continue;
        const Picture pic = d.texture != nullptr
                                ? Picture{handle, d.texture->isOpaque(), d.texture->shownRows()}
                                : Picture{};
        drawQuad(pic, d.toPixels, d.w, d.h, d.color);
    }
}

// While a worker is still decoding `next`, the pictures of calls [from, to) that the workers
// finish meanwhile are uploaded: work the main thread would otherwise do after the wait.
void SdlRenderer::uploadWhileDecoding(const SdlTexture* next, const std::vector<Deferred>& calls,
                                      size_t from, size_t to) {
    if (next == nullptr || !next->isBeingDecoded()) return;
    next->prepareUpload();
    PictureDecoder& decoder = PictureDecoder::instance();
    while (next->isBeingDecoded()) {
        const uint64_t seen = decoder.finishedCount();
        bool uploaded = false;
        for (size_t k = from; k < to; ++k) {
            const SdlTexture* t = calls[k].texture;
            if (t == nullptr || !t->isWaitingForUpload()) continue;
            t->handle();
            uploaded = true;
        }
        if (!uploaded && next->isBeingDecoded()) decoder.waitForMoreThan(seen);
    }
}

// Corners counter-clockwise from the local origin; v runs down the picture, local y runs up.
void SdlRenderer::drawQuad(const Picture& pic, const Affine& m, float w, float h, Color4 color) {
    if (color.a == 0 || w <= 0 || h <= 0) return;
    SDL_Color c{color.r, color.g, color.b, color.a};
    const SDL_Vertex v[4] = {vertex(m, 0, 0, 0, 1, c), vertex(m, w, 0, 1, 1, c),
                             vertex(m, w, h, 1, 0, c), vertex(m, 0, h, 0, 0, c)};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Renderer* r = device_->renderer();
    if (m.b == 0 && m.c == 0) {
        drawUpright(pic, v[0].position, v[2].position, m, color);
        return;
    }
    SDL_Texture* tex = pic.texture;
    if (tex != nullptr) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // SDL's software renderer redraws a quad that looks axis-aligned as a plain copy and gets
    // the picture's orientation wrong when it is turned a quarter; single triangles avoid that.
    SDL_RenderGeometry(r, tex, v, 4, indices, 3);
    SDL_RenderGeometry(r, tex, v, 4, indices + 3, 3);
}

namespace {

// The rows of `pic` worth copying to `dst`: null for the whole picture. A picture drawn at its own
// size at a whole pixel row, whose top and bottom rows are fully transparent, is copied without
// them: the same pixels (a blend with alpha 0 leaves what is below), and a large overlay that is
// mostly clear costs only its shown band. `dst` is moved to that band; a picture with no shown
// row is given an empty part.
const SDL_Rect* shownPart(SDL_Texture* tex, bool opaque, const ShownRows& rows, SDL_FRect& dst,
                          SDL_Rect& part) {
    int w = 0, h = 0;
    if (opaque || SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) return nullptr;
    if (rows.top == 0 && rows.bottom >= uint32_t(h)) return nullptr;
    if (dst.w != float(w) || dst.h != float(h) || dst.y != std::floor(dst.y)) return nullptr;
    const int top = int(std::min<uint32_t>(rows.top, uint32_t(h)));
    const int bottom = int(std::min<uint32_t>(rows.bottom, uint32_t(h)));
    part = SDL_Rect{0, top, w, std::max(0, bottom - top)};
    dst.y += float(top);
    dst.h = float(part.h);
    return &part;
}

}  // namespace

// An upright quad is a plain copy. SDL's software renderer maps the texture of a triangle that
// reaches past the surface's edge wrongly (a picture larger than the screen shows a seam), and
// its copy path clips correctly.
//
// An opaque picture drawn untinted and fully visible is copied without blending: the same
// pixels, and SDL's software copy is a plain one instead of a blend per pixel. Only a mirrored
// picture goes through SDL's copy with flips, which makes a temporary copy of the picture.
void SdlRenderer::drawUpright(const Picture& pic, SDL_FPoint a, SDL_FPoint c, const Affine& m,
                              Color4 color) {
    SDL_Renderer* r = device_->renderer();
    SDL_Texture* tex = pic.texture;
    SDL_FRect dst{std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x),
                  std::fabs(c.y - a.y)};
    if (tex == nullptr) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(r, &dst);
        return;
    }
    // Local y runs up and pixel y down, so an unmirrored picture has a negative d.
    const bool mirrorX = m.a < 0;
    const bool mirrorY = m.d > 0;
    int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    const bool tinted = (color.r & color.g & color.b & color.a) != 255;
    SDL_SetTextureBlendMode(tex, pic.opaque && !tinted ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
    SDL_Rect shown;
    const SDL_Rect* part = flip == 0 ? shownPart(tex, pic.opaque, pic.rows, dst, shown) : nullptr;
    if (part != nullptr && part->h == 0) return;
    if (flip == 0 && tinted && blendTinted(tex, dst, color, part)) return;
    if (flip == 0) {
        SDL_RenderCopyF(r, tex, part, &dst);
        return;
    }
    SDL_RenderCopyExF(r, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// An unscaled picture with a tint or an opacity on the offscreen surface: SDL's software blit
// for that case works a pixel at a time; TintedBlend gives the same pixels faster. Draws
// queued before it are done first. False when the case is not one it takes.
bool SdlRenderer::blendTinted(SDL_Texture* tex, const SDL_FRect& dst, Color4 color,
                              const SDL_Rect* part) {
    SDL_Surface* target = device_->surface();
    Uint32 format = 0;
    int w = 0, h = 0;
    if (target == nullptr || SDL_QueryTexture(tex, &format, nullptr, &w, &h) != 0) return false;
    // SDL's software renderer truncates the rectangle and copies unscaled when the sizes match.
    const SDL_Point at{int(dst.x), int(dst.y)};
    if (part != nullptr) h = part->h;
    if (int(dst.w) != w || int(dst.h) != h || !TintedBlend::takes(format, target)) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, part, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(device_->renderer());
    const SDL_Rect clip =
        drawArea_.w > 0 && drawArea_.h > 0 ? drawArea_ : SDL_Rect{0, 0, target->w, target->h};
    TintedBlend::blend(pixels, pitch, format, w, h, target, at, clip,
                       SDL_Color{color.r, color.g, color.b, color.a});
    SDL_UnlockTexture(tex);
    return true;
}

// The first frame of a new scene decodes most of its pictures; what the decoding and the old
// scene's pictures used is handed back to the system once the frame is drawn.
void SdlRenderer::endFrame() {
    const bool changed = collecting_ && !drawn_ ? drawWindowFrame() : (drawDeferred(), true);
    drawn_ = true;
#if defined(__GLIBC__)
    if (trimAfterFrame_) malloc_trim(0);
#endif
    trimAfterFrame_ = false;
    if (!isWindowed()) {
        SDL_RenderFlush(device_->renderer());
        return;
    }
    // Whether presenting keeps the back buffer is learnt from frames that differ from the one
    // before: one that was kept only by chance would show its older content there.
    const bool check = collecting_ && kept_ == KeptFrame::Unknown && changed;
    std::vector<uint32_t> drawn;
    if (check) drawn = readPixels();
    SDL_RenderPresent(device_->renderer());
    if (check) learnWhetherKept(drawn);
}

void SdlRenderer::learnWhetherKept(const std::vector<uint32_t>& drawn) {
    constexpr int kChecks = 3;
    const std::vector<uint32_t> after = readPixels();
    if (drawn.empty() || after != drawn) {
        kept_ = KeptFrame::NotKept;
        shown_.clear();
    } else if (++keptChecks_ >= kChecks) {
        kept_ = KeptFrame::Kept;
    }
}

SDL_Rect SdlRenderer::frameArea() const {
    if (drawArea_.w > 0 && drawArea_.h > 0) return drawArea_;
    return SDL_Rect{0, 0, pixelWidth(), pixelHeight()};
}

SdlRenderer::Drawn SdlRenderer::record(const Deferred& d) const {
    Drawn out{d.texture != nullptr ? d.texture->serial() : 0,
              d.toPixels,
              d.w,
              d.h,
              d.color,
              0,
              0,
              false,
              false,
              {}};
    if (d.texture != nullptr && d.texture->isDecoded()) {
        out.pictureW = d.texture->width();
        out.pictureH = d.texture->height();
        out.known = true;
        out.opaque = d.texture->isOpaque();
        out.rows = d.texture->shownRows();
    }
    return out;
}

// Where the top-left pixel of a picture copied at its own size lands: only such a copy leaves
// out its clear rows and blocks.
bool SdlRenderer::atOwnSize(const Drawn& d, float& left, float& top) {
    const Affine& m = d.toPixels;
    if (!d.known || d.opaque || m.b != 0 || m.c != 0 || m.a < 0 || m.d > 0) return false;
    const Vec2 p = m.apply({0, 0}), q = m.apply({d.w, d.h});
    left = std::min(p.x, q.x), top = std::min(p.y, q.y);
    return std::fabs(q.x - p.x) == float(d.pictureW) && std::fabs(q.y - p.y) == float(d.pictureH) &&
           top == std::floor(top);
}

namespace {

// The pixels from x0, y0 to x1, y1, a pixel wider on each side.
SDL_Rect widened(float x0, float y0, float x1, float y1) {
    const int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
    return SDL_Rect{left, top, int(std::ceil(x1)) + 1 - left, int(std::ceil(y1)) + 1 - top};
}

}  // namespace

// The pixels a call's quad covers, a pixel wider on each side. A picture whose top and bottom
// rows are clear and that is copied at its own size touches only its shown rows.
SDL_Rect SdlRenderer::boundsOf(const Drawn& d) {
    float left = 0, top = 0;
    if (atOwnSize(d, left, top)) {
        const float first = float(std::min<uint32_t>(d.rows.top, uint32_t(d.pictureH)));
        const float end = float(std::min<uint32_t>(d.rows.bottom, uint32_t(d.pictureH)));
        if (end <= first) return SDL_Rect{0, 0, 0, 0};
        return widened(left, top + first, left + float(d.pictureW), top + end);
    }
    const Affine& m = d.toPixels;
    const Vec2 p[4] = {m.apply({0, 0}), m.apply({d.w, 0}), m.apply({d.w, d.h}), m.apply({0, d.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return widened(x0, y0, x1, y1);
}

// The parts of the frame a call can change: its bounds, or for a picture copied at its own size
// whose blocks are known, the runs of blocks that show something, row by row.
void SdlRenderer::partsOf(const Drawn& d, std::vector<SDL_Rect>& out) {
    const SDL_Rect bounds = boundsOf(d);
    if (SDL_RectEmpty(&bounds)) return;
    float left = 0, top = 0;
    if (d.rows.blocks == nullptr || !atOwnSize(d, left, top)) {
        out.push_back(bounds);
        return;
    }
    constexpr int kBlock = int(ShownRows::kShownBlock);
    const std::vector<uint64_t>& rows = *d.rows.blocks;
    for (size_t y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < 64;) {
            if ((rows[y] >> x & 1u) == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end < 64 && (rows[y] >> end & 1u) != 0) ++end;
            const float x0 = left + float(x * kBlock), y0 = top + float(int(y) * kBlock);
            const SDL_Rect run =
                widened(x0, y0, std::min(x0 + float((end - x) * kBlock), left + float(d.pictureW)),
                        std::min(y0 + float(kBlock), top + float(d.pictureH)));
            SDL_Rect part;
            if (SDL_IntersectRect(&run, &bounds, &part)) out.push_back(part);
            x = end;
        }
    }
}

bool SdlRenderer::sameCall(const Drawn& x, const Drawn& y) {
    const Affine &a = x.toPixels, &b = y.toPixels;
    return x.texture == y.texture && a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d &&
           a.tx == b.tx && a.ty == b.ty && x.w == y.w && x.h == y.h && x.color.r == y.color.r &&
           x.color.g == y.color.g && x.color.b == y.color.b && x.color.a == y.color.a;
}

namespace {

long area(const SDL_Rect& r) {
    return long(r.w) * long(r.h);
}

SDL_Rect united(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Fewer, larger parts: any two that cost no more drawn together than apart (overlapping, or
// side by side) become one, then the two whose union adds the least, until at most `most` are
// left. Each part is drawn in a pass of its own.
void merge(std::vector<SDL_Rect>& parts, size_t most) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < parts.size() && !merged; ++i) {
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const SDL_Rect u = united(parts[i], parts[j]);
                if (area(u) > area(parts[i]) + area(parts[j]) &&
                    !SDL_HasIntersection(&parts[i], &parts[j]))
                    continue;
                parts[i] = u;
                parts.erase(parts.begin() + long(j));
                merged = true;
                break;
            }
        }
    }
    while (parts.size() > most) {
        size_t bi = 0, bj = 1;
        long least = -1;
        for (size_t i = 0; i < parts.size(); ++i) {
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const long added =
                    area(united(parts[i], parts[j])) - area(parts[i]) - area(parts[j]);
                if (least < 0 || added < least) least = added, bi = i, bj = j;
            }
        }
        parts[bi] = united(parts[bi], parts[bj]);
        parts.erase(parts.begin() + long(bj));
    }
}

}  // namespace

// The calls the two frames share at their start and at their end are left out; what is between
// (changed, added or gone) is the damage, in both frames' places, inside `area`.
std::vector<SDL_Rect> SdlRenderer::changedParts(const std::vector<Drawn>& now,
                                                const SDL_Rect& area) const {
    constexpr size_t kMostParts = 8;
    size_t head = 0;
    while (head < now.size() && head < shown_.size() && sameCall(now[head], shown_[head])) ++head;
    size_t tail = 0;
    while (tail < now.size() - head && tail < shown_.size() - head &&
           sameCall(now[now.size() - 1 - tail], shown_[shown_.size() - 1 - tail]))
        ++tail;
    std::vector<SDL_Rect> parts;
    for (size_t i = head; i + tail < now.size(); ++i) partsOf(now[i], parts);
    for (size_t i = head; i + tail < shown_.size(); ++i) partsOf(shown_[i], parts);
    std::vector<SDL_Rect> inside;
    for (const SDL_Rect& p : parts) {
        SDL_Rect in;
        if (SDL_IntersectRect(&p, &area, &in)) inside.push_back(in);
    }
    merge(inside, kMostParts);
    return inside;
}

// The first call that touches `part` is an opaque picture, drawn untinted and upright over the
// whole of it: every pixel there is then replaced, and black under it would change nothing.
bool SdlRenderer::coveredByFirstCall(const std::vector<Drawn>& calls, const SDL_Rect& part) {
    for (const Drawn& d : calls) {
        const SDL_Rect b = boundsOf(d);
        if (!SDL_HasIntersection(&b, &part)) continue;
        const Color4 c = d.color;
        const Affine& m = d.toPixels;
        if (d.texture == 0 || !d.known || !d.opaque || (c.r & c.g & c.b & c.a) != 255 || m.b != 0 ||
            m.c != 0)
            return false;
        const Vec2 p = m.apply({0, 0}), q = m.apply({d.w, d.h});
        return std::min(p.x, q.x) <= float(part.x) && std::min(p.y, q.y) <= float(part.y) &&
               std::max(p.x, q.x) >= float(part.x + part.w) &&
               std::max(p.y, q.y) >= float(part.y + part.h);
    }
    return false;
}

bool SdlRenderer::drawWindowFrame() {
    SDL_Renderer* r = device_->renderer();
    const std::vector<Deferred> calls = deferred_;
    std::vector<Drawn> now;
    now.reserve(calls.size());
    for (const Deferred& d : calls) now.push_back(record(d));
    const SDL_Rect area = frameArea();
    const bool sameSize = pixelWidth() == shownWidth_ && pixelHeight() == shownHeight_;
    const bool sameTarget = !shown_.empty() && SDL_RectEquals(&area, &shownArea_) && sameSize;
    // A new size may bring another way of presenting (a full screen flipped instead of copied):
    // whether the back buffer is kept is learnt again.
    if (!sameSize && kept_ == KeptFrame::Kept) {
        kept_ = KeptFrame::Unknown;
        keptChecks_ = 0;
    }
    const std::vector<SDL_Rect> changed =
        sameTarget ? changedParts(now, area) : std::vector<SDL_Rect>{area};
    if (kept_ != KeptFrame::Kept || !sameTarget) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderClear(r);
        if (drawArea_.w > 0 && drawArea_.h > 0) SDL_RenderSetClipRect(r, &drawArea_);
        drawDeferred();
    } else {
        // Each part is drawn whole: over black, every call that touches it, in order.
        for (const SDL_Rect& part : changed) {
            deferred_ = calls;
            SDL_RenderSetClipRect(r, &part);
            if (!coveredByFirstCall(now, part)) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
                SDL_RenderFillRect(r, &part);
            }
            drawDeferred(&part);
        }
        deferred_.clear();
        SDL_RenderSetClipRect(r, drawArea_.w > 0 && drawArea_.h > 0 ? &drawArea_ : nullptr);
    }
    // Pictures decoded in this frame know their shown rows and blocks only now.
    for (size_t i = 0; i < now.size(); ++i) now[i] = record(calls[i]);
    shown_ = std::move(now);
    shownArea_ = area;
    shownWidth_ = pixelWidth();
    shownHeight_ = pixelHeight();
    return !changed.empty();
}

std::vector<uint32_t> SdlRenderer::readPixels() const {
    auto* self = const_cast<SdlRenderer*>(this);
    if (self->collecting_ && !self->drawn_) {
        self->drawWindowFrame();
        self->drawn_ = true;
    }
    self->drawDeferred();
    int w = pixelWidth(), h = pixelHeight();
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (pixels.empty()) return pixels;
    if (SDL_RenderReadPixels(device_->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             w * 4) != 0)
        return {};
    return pixels;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    int w = pixelWidth(), h = pixelHeight();
    std::vector<uint32_t> pixels = readPixels();
    if (pixels.empty()) return false;
    for (uint32_t& p : pixels) p |= 0xFF000000u;  // the frame is opaque; drop blending leftovers
    return PngWriter::write(path, pixels.data(), w, h);
}

int SdlRenderer::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(device_->renderer(), &w, &h);
    return w;
}

int SdlRenderer::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(device_->renderer(), &w, &h);
    return h;
}

bool SdlRenderer::isWindowed() const {
    return device_->window() != nullptr;
}
SDL_Window* SdlRenderer::window() const {
    return device_->window();
}
SDL_Renderer* SdlRenderer::renderer() const {
    return device_->renderer();
}

}  // namespace eng::sdl
