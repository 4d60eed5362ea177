#pragma once
// A drawing backend for engine tests: pictures have sizes chosen by the test, text has a size
// derived from the request, and every draw call is recorded in order.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Render.h"

namespace enginetest {

class FakeTexture : public eng::Texture {
  public:
    FakeTexture(std::string name, int w, int h) : name_(std::move(name)), w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    const std::string& name() const { return name_; }

  private:
    std::string name_;
    int w_;
    int h_;
};

struct DrawCall {
    std::string what;  // picture name, "text:<text>" or "rect"
    eng::Affine toPixels;
    float w = 0;
    float h = 0;
    eng::Color4 color;
};

class FakeRenderBackend : public eng::RenderBackend {
  public:
    // Pictures the backend can load, by file name, with their pixel sizes.
    std::map<std::string, std::pair<int, int>> sizes;
    std::vector<DrawCall> calls;
    std::vector<eng::TextRequest> textRequests;     // rendered
    std::vector<eng::TextRequest> measureRequests;  // measured only
    int frames = 0;

    std::shared_ptr<eng::Texture> loadTexture(const std::string& path) override {
        std::string name = std::filesystem::path(path).filename().string();
        auto it = sizes.find(name);
        if (it == sizes.end()) return nullptr;
        return std::make_shared<FakeTexture>(name, it->second.first, it->second.second);
    }
    // Every byte is 10 % of the pixel size wide; one pixel size per line.
    static eng::TextExtent extentOf(const eng::TextRequest& req) {
        if (req.text.empty()) return {};
        int lines = 1;
        for (char c : req.text) lines += c == '\n';
        int w = req.boxWidth > 0 ? req.boxWidth : int(req.text.size()) * req.pixelSize / 10;
        int h = req.boxHeight > 0 ? req.boxHeight : lines * req.pixelSize;
        return {w, h};
    }
    std::shared_ptr<eng::Texture> renderText(const eng::TextRequest& req) override {
        textRequests.push_back(req);
        if (req.text.empty()) return nullptr;
        eng::TextExtent e = extentOf(req);
        return std::make_shared<FakeTexture>("text:" + req.text, e.width, e.height);
    }
    eng::TextExtent measureText(const eng::TextRequest& req) override {
        measureRequests.push_back(req);
        return extentOf(req);
    }
    void beginFrame() override {
        calls.clear();
        ++frames;
    }
    void drawTexture(const eng::Texture& tex, const eng::Affine& m, float w, float h,
                     eng::Color4 color) override {
        calls.push_back({static_cast<const FakeTexture&>(tex).name(), m, w, h, color});
    }
    void drawRect(const eng::Affine& m, float w, float h, eng::Color4 color) override {
        calls.push_back({"rect", m, w, h, color});
    }
    void endFrame() override {}
    int releases = 0;  // times a new scene took the screen
    void releaseUndrawnPictures() override { ++releases; }
    bool saveScreenshot(const std::string&) override { return false; }
    int pixelWidth() const override { return 640; }
    int pixelHeight() const override { return 960; }

    std::vector<std::string> drawnNames() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.what);
        return out;
    }
};

class RecordingObserver : public eng::Observer {
  public:
    std::vector<std::string> scenes;
    std::vector<std::string> missing;
    std::vector<std::string> logs;
    void onSceneRunning(const std::string& name) override { scenes.push_back(name); }
    void onMissing(const std::string& name) override { missing.push_back(name); }
    void onLog(const std::string& text) override { logs.push_back(text); }
};

// An engine on a temporary resource root whose iphone/ folder holds (empty) files for the
// pictures the fake backend knows, at design size 320 x 480 on a 640 x 960 frame.
class TestEngine {
  public:
    explicit TestEngine(std::map<std::string, std::pair<int, int>> pictures,
                        bool withBackend = true, float contentScale = 1) {
        char tmpl[] = "/tmp/tidemew-engine-test-XXXXXX";
        root_ = mkdtemp(tmpl);
        std::filesystem::create_directories(root_ + "/iphone");
        for (auto& p : pictures) std::ofstream(root_ + "/iphone/" + p.first) << "x";
        backend.sizes = std::move(pictures);
        eng::EngineConfig cfg;
        cfg.storePath = root_ + "/store.sqlite3";
        cfg.resourceRoot = root_;
        cfg.render = withBackend ? &backend : nullptr;
        cfg.observer = &observer;
        engine = std::make_unique<eng::Engine>(cfg);
        engine->resources().setSearchPaths({"iphone"});
        engine->director().setFrameSize(640, 960);
        engine->director().setDesignResolution(320, 480);
        engine->director().setContentScaleFactor(contentScale);
    }
    ~TestEngine() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    eng::Director& director() { return engine->director(); }
    // Runs `n` frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0f / 60, false);
    }
    void draw() { engine->director().drawFrame(backend); }
    const std::string& root() const { return root_; }

    FakeRenderBackend backend;
    RecordingObserver observer;
    std::unique_ptr<eng::Engine> engine;

  private:
    std::string root_;
};

}  // namespace enginetest
