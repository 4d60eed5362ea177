#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Render.h"
#include "engine/sdl/BackendOnly.h"  // game code stops here
#include "engine/sdl/PngReader.h"

namespace eng::sdl {

class SdlDevice;
class SdlTexture;

// The drawing backend on SDL2: a real window, or an offscreen surface drawn by SDL's software
// renderer (needs no display). Both draw through the same code: textured triangles with the
// colour and opacity in the vertex colours (SDL_RenderGeometry ignores texture colour mods).
//
// In a window whose back buffer still holds the presented frame after presenting (learnt from
// the first frames that change), a frame redraws only the band that differs from the last one:
// its draw calls are compared with the last frame's, and every call that touches the pixels of
// the calls that changed is drawn again there, over black, in order. The same pixels as a whole
// frame, for a fraction of the work when little moves (a slow fade, a cat's frame).
//
// Quads: the local rectangle (0,0)-(w,h) is in the node's own space with y up, so its corner
// (0,0) shows the picture's bottom-left pixel; `toPixels` maps it to target pixels, y down.
class SdlRenderer : public RenderBackend {
  public:
    static std::unique_ptr<SdlRenderer> createOffscreen(int w, int h);
    // The game's window (see GameWindow.h): w x h, or fitted to the screen when either is 0.
    // Null (with SDL's reason on stderr) when no window can be opened.
    static std::unique_ptr<SdlRenderer> createWindow(const std::string& title, int w, int h,
                                                     const std::string& iconFolder = "");
    ~SdlRenderer() override;

    // Drawing stays inside this area of the target, in pixels (the frame inside its letterbox
    // bars); w or h of 0 or less = the whole target. The bars stay black.
    void setDrawArea(int x, int y, int w, int h);

    std::shared_ptr<Texture> loadTexture(const std::string& path) override;
    std::shared_ptr<Texture> renderText(const TextRequest& req) override;
    TextExtent measureText(const TextRequest& req) override;
    void beginFrame() override;
    void drawTexture(const Texture& tex, const Affine& toPixels, float w, float h,
                     Color4 color) override;
    void drawRect(const Affine& toPixels, float w, float h, Color4 color) override;
    void endFrame() override;
    void releaseUndrawnPictures() override;
    // The frame drawn so far, as a PNG (call before endFrame in a window: presenting may
    // discard the back buffer).
    bool saveScreenshot(const std::string& path) override;
    int pixelWidth() const override;
    int pixelHeight() const override;

    // The frame drawn so far, one 0xAARRGGBB word per pixel, row by row from the top.
    std::vector<uint32_t> readPixels() const;
    bool isWindowed() const;
    // The window keeps its presented frame, so frames redraw only what changed.
    bool keepsFrames() const { return kept_ == KeptFrame::Kept; }
    SDL_Window* window() const;
    SDL_Renderer* renderer() const;

  private:
    // A texture to draw, whether every pixel of it is opaque, and the rows that can show anything.
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        ShownRows rows;
    };
    // A draw call kept until the pictures it needs are decoded.
    struct Deferred {
        const SdlTexture* texture;  // null for a filled rectangle
        Affine toPixels;
        float w, h;
        Color4 color;
    };
    // A draw call of a window's frame, as the kept frame compares them.
    struct Drawn {
        uint64_t texture;  // the picture's serial; 0 for a filled rectangle
        Affine toPixels;
        float w, h;
        Color4 color;
        int pictureW, pictureH;  // the picture's size in pixels, when `known`
        bool known;              // decoded: its size, opacity and shown parts are known
        bool opaque;
        ShownRows rows;
    };
    // Whether the window's back buffer keeps the presented frame: not known until the first
    // frames that change were read back before and after presenting.
    enum class KeptFrame { Unknown, Kept, NotKept };
    explicit SdlRenderer(std::shared_ptr<SdlDevice> device);
    // Draws what was deferred, in order, once its pictures are decoded; with `only`, only the
    // calls that can touch it.
    void drawDeferred(const SDL_Rect* only = nullptr);
    // Draws the frame's calls into the window: all of them, or only the band that differs from
    // the last frame. True when the frame differs from the last one.
    bool drawWindowFrame();
    void learnWhetherKept(const std::vector<uint32_t>& drawn);
    SDL_Rect frameArea() const;
    static bool coveredByFirstCall(const std::vector<Drawn>& calls, const SDL_Rect& part);
    Drawn record(const Deferred& d) const;
    static bool atOwnSize(const Drawn& d, float& left, float& top);
    static SDL_Rect boundsOf(const Drawn& d);
    static void partsOf(const Drawn& d, std::vector<SDL_Rect>& out);
    static bool sameCall(const Drawn& x, const Drawn& y);
    // The parts of the frame in which this frame's calls differ from the last frame's.
    std::vector<SDL_Rect> changedParts(const std::vector<Drawn>& now, const SDL_Rect& area) const;
    void releasePicturesNotDrawn();
    void uploadWhileDecoding(const SdlTexture* next, const std::vector<Deferred>& calls,
                             size_t from, size_t to);
    void drawQuad(const Picture& pic, const Affine& toPixels, float w, float h, Color4 color);
    void drawUpright(const Picture& pic, SDL_FPoint a, SDL_FPoint c, const Affine& m, Color4 color);
    bool isBackdropBeforeFirstFrame(const SdlTexture& png) const;
    bool blendTinted(SDL_Texture* tex, const SDL_FRect& dst, Color4 color, const SDL_Rect* part);
    std::shared_ptr<SdlDevice> device_;
    // From the first draw of a picture not yet decoded until the frame ends, draw calls are
    // kept here (in order) while the workers decode, so the pictures of a frame decode together.
    std::vector<Deferred> deferred_;
    // Pictures read from files, which may give back their pixels when a new scene is shown.
    std::vector<std::weak_ptr<SdlTexture>> filePictures_;
    uint64_t frame_ = 0;
    bool releaseAsked_ = false;
    bool trimAfterFrame_ = false;  // pictures were released in this frame
    SDL_Rect drawArea_{0, 0, 0, 0};
    // The window's frames: every draw call waits for the frame's end, then is drawn there.
    bool collecting_ = false;
    bool drawn_ = false;  // this frame's calls were drawn (a read of the pixels draws them)
#if defined(__EMSCRIPTEN__)
    // A page's canvas is handed to the browser after the task that drew it and may be cleared
    // then, which no read within the task can see: the page always draws whole frames.
    KeptFrame kept_ = KeptFrame::NotKept;
#else
    KeptFrame kept_ = KeptFrame::Unknown;
#endif
    int keptChecks_ = 0;
    std::vector<Drawn> shown_;  // the last presented frame's calls
    SDL_Rect shownArea_{0, 0, 0, 0};
    int shownWidth_ = 0, shownHeight_ = 0;
};

}  // namespace eng::sdl
