/*
 * Builds screens through ScreenFactory::make and checks what comes back. The fixture points the
 * engine at the test resources, makes recorder_ its host and runs nativeInit after the base
 * set-up, so each test starts from an initialised app. One test checks the concrete class made for
 * each listed id. The other reads the commands recorded by the host to see that the integer
 * argument arrived.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/NativeEntry.h"
#include "core/ScreenFactory.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Host.h"
#include "extras/Character.h"
#include "extras/Contact.h"
#include "extras/HowTo.h"
#include "extras/HowToTop.h"
#include "extras/MoreApps.h"
#include "extras/Setting.h"
#include "extras/Wallpaper.h"
#include "fishing/Index.h"
#include "items/Book.h"
#include "items/Can.h"
#include "items/SelectEsa.h"
#include "items/SelectSao.h"
#include "items/Shop.h"
#include "items/Special.h"
#include "story/Story.h"
#include "story/StoryEnd.h"
#include "story/StoryTop.h"

namespace tidemew {
namespace {

class ScreenFactoryTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check nativeInit would still run on a half-built fixture.
        if (HasFatalFailure()) return;
        nativeInit(320, 480);
    }
    void configure(eng::EngineConfig& config) override {
        config.resourceRoot = TIDEMEW_TEST_RESOURCES;
        config.host = &recorder_;
    }
};

// The cast gives null for a null layer as well as for another class, so both yield false. A class
// derived from T also counts as T.
template <typename T>
bool is(const std::shared_ptr<eng::Layer>& layer) {
    return dynamic_cast<T*>(layer.get()) != nullptr;
}

TEST_F(ScreenFactoryTest, EveryDestinationIsItsOwnScreen) {
    struct Case {
        ScreenId id;
        int argument;
        const char* name;
        std::function<bool(const std::shared_ptr<eng::Layer>&)> isRight;
    };
    // Only Story, StoryEnd and HowTo get a nonzero argument here.
    const std::vector<Case> cases = {
        {ScreenId::Index, 0, "Index", is<Index>},
        {ScreenId::StoryTop, 0, "StoryTop", is<StoryTop>},
        {ScreenId::Story, 3, "Story", is<Story>},
        {ScreenId::StoryEnd, 2, "StoryEnd", is<StoryEnd>},
        {ScreenId::Book, 0, "Book", is<Book>},
        {ScreenId::Shop, 0, "Shop", is<Shop>},
        {ScreenId::Special, 0, "Special", is<Special>},
        {ScreenId::Can, 0, "Can", is<Can>},
        {ScreenId::SelectEsa, 0, "SelectEsa", is<SelectEsa>},
        {ScreenId::SelectSao, 0, "SelectSao", is<SelectSao>},
        {ScreenId::Setting, 0, "Setting", is<Setting>},
        {ScreenId::HowToTop, 0, "HowToTop", is<HowToTop>},
        {ScreenId::HowTo, 4, "HowTo", is<HowTo>},
        {ScreenId::Character, 0, "Character", is<Character>},
        {ScreenId::Wallpaper, 0, "Wallpaper", is<Wallpaper>},
        {ScreenId::MoreApps, 0, "MoreApps", is<MoreApps>},
        {ScreenId::Contact, 0, "Contact", is<Contact>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<eng::Layer> screen = ScreenFactory::make(c.id, c.argument);
        // A null screen ends the whole test, while a wrong class is reported and the loop goes on
        // to the next id.
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(c.isRight(screen));
    }
}

// The argument reaches the screen: the view report names the character or the guide.
TEST_F(ScreenFactoryTest, TheArgumentReachesTheScreen) {
    const struct {
        ScreenId id;
        int argument;
        const char* view;
    } cases[] = {
        {ScreenId::Story, 4, "gaView@story_4"},
        {ScreenId::StoryEnd, 2, "gaView@story_end_2"},
        {ScreenId::HowTo, 3, "gaView@howto_3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        // Commands from nativeInit or the previous case must go, because front() below has to be
        // the first one this screen sends.
        recorder_.commands.clear();
        ScreenFactory::make(c.id, c.argument);
        // front() on an empty list is undefined, so the test stops here if nothing was recorded.
        ASSERT_FALSE(recorder_.commands.empty());
        EXPECT_EQ(recorder_.commands.front(), c.view);
    }
}

}  // namespace
}  // namespace tidemew
