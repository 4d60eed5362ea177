#pragma once
#include "transfer/SaveKeyRules.h"

namespace tidemew::transfer {

// The key rules for this build's compiled-in tables.
save::SaveKeyRules gameKeyRules();

}  // namespace tidemew::transfer
