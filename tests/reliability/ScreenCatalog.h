#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace tidemew::reliability {

struct ScreenBuilder {
    std::string name;
    std::function<std::shared_ptr<eng::Layer>()> build;
};

// Every screen the game has, each with the constructor arguments it can be given (the how-to
// categories, the story characters), so a test can build each one directly.
const std::vector<ScreenBuilder>& screenCatalog();

}  // namespace tidemew::reliability
