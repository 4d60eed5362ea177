#pragma once
#include "extras/ChoiceScreen.h"
