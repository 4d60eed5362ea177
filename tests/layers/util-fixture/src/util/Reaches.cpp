// util/ is the lowest layer: each include of another folder of ours or of a platform header
// here must be reported, its own headers and the standard library's not.
#include <SDL.h>

#include <string>

#include "engine/Node.h"
#include "util/Utf8.h"
