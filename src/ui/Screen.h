#pragma once
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Node.h"

namespace tidemew::ui {

// Builds a new scene around `layer` and replaces the running scene with a fade through black.
void changeScene(std::shared_ptr<eng::Layer> layer, float fadeSeconds = 0.3f);

// Scale to 0, then after `delay` scale to 1.0 over 0.3 s with a back-out ease.
void popIn(eng::Node* node, float delay = 0.0f);

// A black colour layer of opacity 128 covering the visible area.
std::shared_ptr<eng::ColorLayer> makeDimLayer();

// Preloads and plays the click every button makes first.
void playClick();

// An image button that shows `offPicture`, and `onPicture` while it is pressed; calls back `cb`.
std::shared_ptr<eng::MenuItemImage> imageButton(const std::string& offPicture,
                                                const std::string& onPicture, eng::MenuCallback cb);

// The close button every window carries, in a menu of its own at (0, -145) in the window.
void addWindowCloseButton(eng::Node* window, const std::string& languageCode, eng::MenuCallback cb);

// "%s" in a picture name completed with the language code.
std::string withLanguage(const std::string& pattern, const std::string& languageCode);

// A picture that carries words but has no "%s" in its name: in English its "_en" form
// ("common_btn_yes_off.png" -> "common_btn_yes_off_en.png"); in Chinese the name itself, so
// the Chinese edition is the same. A name already completed with a code is kept.
std::string inLanguage(const std::string& picture, const std::string& languageCode);

// The text of the language: `english` for "en", else `chinese` (the "ja" form).
inline const char* localText(const std::string& languageCode, const char* chinese,
                             const char* english) {
    return languageCode == "en" ? english : chinese;
}

// Formats like printf into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The window size and the visible area (size and origin), which every screen reads first to
// place its content.
struct ScreenFrame {
    eng::Size winSize;
    eng::Size visibleSize;
    eng::Vec2 visibleOrigin;
};
ScreenFrame readFrame();

}  // namespace tidemew::ui
