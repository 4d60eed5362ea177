/*
 * Gives the screens their shared helpers for changing scenes, popping in and dimming windows,
 * making buttons, choosing pictures by language and formatting text. Positions and sizes come from
 * the director through readFrame at each call, so no layout is remembered here. Picture names are
 * completed for the language first and then handed to imageButton, as addWindowCloseButton does.
 */
#include "ui/Screen.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/Action.h"
#include "engine/Engine.h"

namespace tidemew::ui {

namespace {
constexpr const char* kClickSound = "sound/se_click.mp3";
}  // namespace

void changeScene(std::shared_ptr<eng::Layer> layer, float fadeSeconds) {
    auto scene = eng::Scene::create();
    scene->addChild(std::move(layer));
    eng::director().replaceSceneWithFade(std::move(scene), fadeSeconds);
}

void popIn(eng::Node* node, float delay) {
    if (node == nullptr) return;
    // Set at once rather than by the action, so the node does not show at full size during the
    // delay.
    node->setScale(0.0f);
    node->runAction(eng::act::sequence(
        {eng::act::delay(delay), eng::act::easeBackOut(eng::act::scaleTo(0.3f, 1.0f))}));
}

std::shared_ptr<eng::ColorLayer> makeDimLayer() {
    const ScreenFrame frame = readFrame();
    auto dim = eng::ColorLayer::create(eng::Color4(0, 0, 0, 128), frame.visibleSize.width,
                                       frame.visibleSize.height);
    // A colour layer is placed by its bottom-left corner.
    dim->setPosition(frame.visibleOrigin);
    return dim;
}

void playClick() {
    eng::audio().preloadEffect(kClickSound);
    eng::audio().playEffect(kClickSound);
}

std::shared_ptr<eng::MenuItemImage> imageButton(const std::string& offPicture,
                                                const std::string& onPicture,
                                                eng::MenuCallback cb) {
    return eng::MenuItemImage::create(offPicture, onPicture, std::move(cb));
}

void addWindowCloseButton(eng::Node* window, const std::string& languageCode,
                          eng::MenuCallback cb) {
    auto close =
        imageButton(inLanguage("common_btn_window_close_off.png", languageCode),
                    inLanguage("common_btn_window_close_on.png", languageCode), std::move(cb));
    close->setPosition(0, -145);
    auto menu = eng::Menu::create();
    menu->add(std::move(close));
    window->addChild(std::move(menu));
}

std::string withLanguage(const std::string& pattern, const std::string& languageCode) {
    const size_t at = pattern.find("%s");
    // A name without "%s" comes back unchanged; otherwise only the first one is replaced, so
    // "a_%s.png" with "en" gives "a_en.png".
    if (at == std::string::npos) return pattern;
    std::string out = pattern;
    out.replace(at, 2, languageCode);
    return out;
}

std::string inLanguage(const std::string& picture, const std::string& languageCode) {
    static const std::string kPng = ".png";
    if (languageCode != "en") return picture;
    // The length is tested first: for a shorter name size() - 4 would wrap around and compare
    // would throw.
    if (picture.size() < kPng.size() || picture.compare(picture.size() - 4, 4, kPng) != 0)
        return picture;
    const std::string stem = picture.substr(0, picture.size() - kPng.size());
    // Keeps a second pass harmless: "a_en.png" has the stem "a_en" and does not become
    // "a_en_en.png".
    if (stem.size() >= 3 && stem.compare(stem.size() - 3, 3, "_en") == 0) return picture;
    return stem + "_en" + kPng;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures. It uses up the copy, because a va_list cannot be read again after
    // vsnprintf, and `args` stays fresh for the writing pass.
    const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // Negative is a formatting error, zero an empty result; both give an empty string.
    if (needed <= 0) {
        va_end(args);
        return {};
    }
    // One more for the terminating null that vsnprintf writes; the returned string leaves it out.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    va_end(args);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

ScreenFrame readFrame() {
    eng::Director& d = eng::director();
    return ScreenFrame{d.winSize(), d.visibleSize(), d.visibleOrigin()};
}

}  // namespace tidemew::ui
