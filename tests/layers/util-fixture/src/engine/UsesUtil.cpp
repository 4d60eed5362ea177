// The engine (like every other folder) may include util/: nothing here is reported.
#include "util/Utf8.h"
