// The cat: its talk, its poses and the first-run prompt's buttons.
#include "app/ScreenFactory.h"
#include "engine/Action.h"
#include "engine/Engine.h"
#include "fishing/FishingRules.h"
#include "fishing/Index.h"
#include "ui/Random.h"
#include "ui/Screen.h"

namespace tidemew {

namespace {
constexpr int kTalkTag = 0;
constexpr float kTalkSeconds = 4.0f;

// Ten lines per time of day: morning, day, evening, night.
const char* const kCatLines[4][10] = {
    {"早起的猫儿有鱼钓喵！", "在早晨的海边散步\n真舒服喵。", "今天也要努力一整天喵！",
     "今天能钓到什么喵〜", "朝阳好刺眼喵。", "早啊", "睡得好喵？", "早饭吃了什么喵？",
     "今天休息喵？", "呼啊···\n好困喵···"},
    {"我替你钓鱼，\n你去玩喵！", "你好", "天气真好喵！", "今天真适合钓鱼喵！", "午饭吃了什么喵？",
     "今天要出门喵？", "给你钓条大的喵！", "海水真美喵〜", "大〜海〜好〜蓝〜喵〜♪\n好〜大喵〜♪",
     "偶尔也要休息一下喵。"},
    {"今天一天也结束了喵〜", "悠闲地看看夕阳喵！", "一边看夕阳一边钓鱼\n真不错喵。",
     "作业也要好好做喵。", "马上就要下山了喵〜", "夕阳好刺眼喵〜", "欢迎回来喵！",
     "今天晚饭吃什么喵〜", "太阳下山了喵〜", "夕阳好漂亮喵！"},
    {"明天一定也是\n不错的一天喵〜", "星星好漂亮喵〜", "不可以熬夜到\n很晚喵！",
     "呼啊〜…\n开始犯困了喵…", "我替你钓鱼，\n好好休息喵！", "悠闲地泡个澡，\n解除疲劳喵！",
     "作业做好了喵？", "晚饭吃了什么喵？", "晚上好！", "今天一天\n也辛苦了喵！"},
};
// The same ten in English, drawn the same way.
const char* const kCatLinesEnglish[4][10] = {
    {"The early cat\ncatches the fish, meow!", "A morning stroll by\nthe sea is lovely, meow.",
     "Let's do our best\ntoday too, meow!", "What will we catch\ntoday, meow?",
     "The morning sun\nis so bright, meow.", "Morning!", "Did you sleep well,\nmeow?",
     "What did you have\nfor breakfast, meow?", "A day off today,\nmeow?",
     "Yawn...\nSo sleepy, meow..."},
    {"I'll do the fishing,\nyou go and play, meow!", "Hello!", "What lovely weather,\nmeow!",
     "A perfect day\nfor fishing, meow!", "What did you have\nfor lunch, meow?",
     "Going out today,\nmeow?", "I'll catch you\na big one, meow!", "The sea is\nso pretty, meow~",
     "The sea~ is~ so~ blue~ ♪\nSo~ big~, meow~ ♪", "Take a break\nnow and then, meow."},
    {"Another day is\nnearly done, meow~", "Let's watch the\nsunset a while, meow!",
     "Fishing at sunset\nis the best, meow.", "Don't forget\nyour homework, meow.",
     "The sun is about\nto go down, meow~", "The sunset is\nso dazzling, meow~",
     "Welcome back, meow!", "What's for dinner\ntonight, meow~?", "The sun has\ngone down, meow~",
     "What a pretty\nsunset, meow!"},
    {"Tomorrow will be\nanother good day, meow~", "The stars are\nso pretty, meow~",
     "Don't stay up\ntoo late, meow!", "Yawn...\nI'm getting sleepy, meow...",
     "I'll keep fishing,\nyou get some rest, meow!", "A nice long bath\nmelts the day away, meow!",
     "Is your homework\ndone, meow?", "What did you have\nfor dinner, meow?", "Good evening!",
     "You worked hard\ntoday, meow!"},
};

eng::FiniteActionPtr frames(std::initializer_list<int> numbers, float seconds) {
    std::vector<std::string> pictures;
    for (int n : numbers) pictures.push_back(ui::format("index_cat_%d.png", n));
    return eng::act::animate(std::move(pictures), seconds);
}
}  // namespace

void Index::initFunction() {
    timerLabel->setVisible(false);
    talkLabel->setVisible(false);
    bubbleSettingButton->setVisible(true);
    bubble->setVisible(false);
    presetPanel->setVisible(false);
    customPanel->setVisible(false);
    fishButton->setVisible(false);
}

void Index::catScriptFunction() {
    if (period < 0 || period > 3) {
        talkLabel->setString("");
        return;
    }
    const int line = ui::indexBelow(10, ui::randomFraction());
    talkLabel->setString(languageCode == "en" ? kCatLinesEnglish[period][line]
                                              : kCatLines[period][line]);
}

void Index::btnCatCallback(eng::MenuItem*) {
    ui::playClick();
    stopActionByTag(kTalkTag);
    catButton->setEnabled(false);
    auto talk =
        eng::act::sequence({eng::act::delay(kTalkSeconds),
                            eng::act::callFuncN([this](eng::Node* n) { endScriptCallback(n); })});
    talk->setTag(kTalkTag);
    runAction(talk);
    initFunction();
    talkLabel->setVisible(true);
    bubble->setVisible(true);
    bubbleSettingButton->setVisible(false);
    catScriptFunction();
    ui::popIn(bubble);
}

void Index::endScriptCallback(eng::Node*) {
    catButton->setEnabled(true);
    initFunction();
    if (remainingSeconds != 0) {
        showTimerBubble();
        return;
    }
    fishButton->setVisible(true);
    ui::popIn(fishButton);
}

void Index::replaceCat(const std::string& picture) {
    if (catSprite != nullptr) catSprite->removeFromParent();
    auto cat = eng::Sprite::create(picture);
    cat->setPosition(rules::catPosition(visibleSize));
    catSprite = add(cat, 1);
}

void Index::catIdle() {
    replaceCat("index_cat_1.png");
}

void Index::catResting() {
    replaceCat("index_cat_7.png");
}

void Index::catCasting() {
    replaceCat("index_cat_2.png");
    catSprite->runAction(eng::act::sequence(
        {frames({6, 10, 10}, 0.4f),
         eng::act::callFuncN([this](eng::Node* n) { catAnimationFunction(n, nullptr); })}));
}

void Index::catHooking() {
    replaceCat("index_cat_8.png");
    catSprite->runAction(eng::act::sequence(
        {frames({9, 10, 10, 10}, 0.1f),
         eng::act::callFuncN([this](eng::Node* n) { catAnimationFunction(n, nullptr); })}));
}

void Index::catAnimationFunction(eng::Node*, void* data) {
    replaceCat("index_cat_2.png");
    if (data != nullptr) return;
    catSprite->runAction(eng::act::repeatForever(frames({2, 3, 2, 4}, 0.5f)));
}

void Index::btnHowtoOkCallback(eng::MenuItem*) {
    ui::playClick();
    ui::changeScene(ScreenFactory::make(ScreenId::HowToTop), 0.3f);
}

void Index::btnHowtoXCallback(eng::MenuItem*) {
    ui::playClick();
    howtoPrompt->setVisible(false);
    dimLayer->setVisible(false);
}

}  // namespace tidemew
