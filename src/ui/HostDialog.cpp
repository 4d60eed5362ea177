/*
 * Shows dialogs one at a time as the director's overlay. showMessage and ask append to one queue
 * and call showNext, which builds the front dialog only while no overlay is up. A button or the
 * back key goes through close, which takes the overlay down, runs the answer and calls showNext
 * again, so the queue empties itself as the player answers. The queue has no lock, which is why
 * calls belong on the engine's thread.
 */
#include "ui/HostDialog.h"

#include <deque>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "ui/Screen.h"

namespace tidemew::ui {

namespace {

// One dialog waiting its turn. The field order matters: showMessage and ask fill it by position.
// For a message both answers stay empty.
struct Pending {
    std::string title;
    std::string text;
    bool question = false;
    std::function<void()> yes;
    std::function<void()> no;
    std::string languageCode;
};

std::deque<Pending>& queue() {
    static std::deque<Pending> pending;
    return pending;
}

const eng::Color3 kTitleColor(139, 90, 43);
const eng::Color3 kTextColor(0, 0, 0);
// Room for text inside the message window (264 x 248) above its buttons.
constexpr float kTextWidth = 232;
constexpr float kTextHeight = 150;
constexpr float kButtonY = -106;

// Declared ahead because close calls it, while it needs build, whose buttons call close.
void showNext();

// Takes the dialog down, then runs the answer: an answer may show the next dialog itself.
void close(const std::function<void()>& answer) {
    playClick();
    // The reference points into a closure held by the dialog's own button or key layer, which may
    // be destroyed with the overlay, so the answer is copied first.
    auto done = answer;
    // Cleared before the answer runs: a dialog the answer asks for would otherwise find the
    // overlay taken and only be queued.
    eng::director().setOverlay(nullptr);
    if (done) done();
    // Does nothing if the answer has already brought up a dialog.
    showNext();
}

// The back key: closes a message, answers No to a question.
class DialogKeys : public eng::Layer {
  public:
    explicit DialogKeys(std::function<void()> back) : back_(std::move(back)) {
        setKeypadEnabled(true);
    }
    void keyBackClicked() override { back_(); }

  private:
    std::function<void()> back_;
};

std::shared_ptr<eng::Scene> build(const Pending& d) {
    const ScreenFrame frame = readFrame();
    auto scene = eng::Scene::create();
    scene->add(makeDimLayer());
    auto window = scene->add(eng::Node::create());
    window->setPosition(frame.visibleOrigin.x + frame.visibleSize.width / 2,
                        frame.visibleOrigin.y + frame.visibleSize.height / 2 + 32);
    window->add(eng::Sprite::create("common_message_bg.png"));
    // Without a title the text starts at 150 / 2 + 20 = 95. A title 22 high centred at 92 reaches
    // down to 81, so the text then starts at 78.
    float textTop = kTextHeight / 2 + 20;
    if (!d.title.empty()) {
        auto title = eng::Label::create(d.title, "Arial", 16, eng::Size(kTextWidth, 22),
                                        eng::TextAlign::Center, eng::VerticalAlign::Center);
        title->setColor(kTitleColor);
        title->setPosition(0, 92);
        window->add(std::move(title));
        textTop = 78;
    }
    // The text ends at -106 + 26 = -80, above the buttons: 175 high without a title, 158 with one.
    // Its centre is then 7.5 or -1.
    const float textHeight = textTop - (kButtonY + 26);
    // size() counts bytes, not characters: at three bytes each in UTF-8, 31 Chinese characters (93
    // bytes) already take the smaller type.
    const float size = d.text.size() > 90 ? 12 : 14;
    auto text = eng::Label::create(d.text, "Arial", size, eng::Size(kTextWidth, textHeight),
                                   eng::TextAlign::Center, eng::VerticalAlign::Center);
    text->setColor(kTextColor);
    text->setPosition(0, textTop - textHeight / 2);
    window->add(std::move(text));
    auto menu = eng::Menu::create();
    std::function<void()> back;
    if (d.question) {
        auto yes = imageButton(inLanguage("common_btn_yes_off.png", d.languageCode),
                               inLanguage("common_btn_yes_on.png", d.languageCode),
                               [answer = d.yes](eng::MenuItem*) { close(answer); });
        yes->setPosition(64, kButtonY);
        auto no = imageButton(inLanguage("common_btn_no_off.png", d.languageCode),
                              inLanguage("common_btn_no_on.png", d.languageCode),
                              [answer = d.no](eng::MenuItem*) { close(answer); });
        no->setPosition(-64, kButtonY);
        menu->add(std::move(yes));
        menu->add(std::move(no));
        // Holds the same answer as the No button, so both ways out act alike.
        back = [answer = d.no] { close(answer); };
    } else {
        auto ok = imageButton(inLanguage("common_btn_window_close_off.png", d.languageCode),
                              inLanguage("common_btn_window_close_on.png", d.languageCode),
                              [](eng::MenuItem*) { close({}); });
        ok->setPosition(0, kButtonY);
        menu->add(std::move(ok));
        back = [] { close({}); };
    }
    window->add(std::move(menu));
    scene->add(std::make_shared<DialogKeys>(back));
    // Only the window grows; the dim layer covers the screen from the start.
    popIn(window, 0.0f);
    return scene;
}

void showNext() {
    if (eng::director().overlay() != nullptr || queue().empty()) return;
    // Taken off the queue before it is built. The buttons copy their answers from it, so it may go
    // when this function returns.
    Pending next = std::move(queue().front());
    queue().pop_front();
    eng::director().setOverlay(build(next));
}

}  // namespace

void showMessage(const std::string& title, const std::string& text,
                 const std::string& languageCode) {
    queue().push_back({title, text, false, {}, {}, languageCode});
    showNext();
}

void ask(const std::string& text, std::function<void()> yes, std::function<void()> no,
         const std::string& languageCode) {
    // The empty title leaves out the title label. An empty `no` is allowed, since close skips an
    // answer that is not set.
    queue().push_back({"", text, true, std::move(yes), std::move(no), languageCode});
    showNext();
}

}  // namespace tidemew::ui
