/*
 * Holds the cat's lines in two tables of the same shape, one Chinese and one English, and looks
 * one up by period and line number. Both tables share their indexes, so a line must keep its place
 * in each for the two languages to match. Every row needs all ten entries: a shorter one would
 * still compile but leave null pointers, which must not be turned into a std::string. The line
 * breaks are part of the texts.
 */
#include "fishing/CatLines.h"

namespace tidemew::rules {

namespace {

// Ten lines per time of day: morning, day, evening, night.
const char* const kCatLines[kCatPeriods][kCatLinesPerPeriod] = {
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
const char* const kCatLinesEnglish[kCatPeriods][kCatLinesPerPeriod] = {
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

}  // namespace

std::string catLine(int period, int line, const std::string& languageCode) {
    // Checked before either table is touched, since an index outside them would read beyond the
    // arrays. The caller gets an empty string instead of an error.
    if (period < 0 || period >= kCatPeriods || line < 0 || line >= kCatLinesPerPeriod) return "";
    return languageCode == "en" ? kCatLinesEnglish[period][line] : kCatLines[period][line];
}

}  // namespace tidemew::rules
