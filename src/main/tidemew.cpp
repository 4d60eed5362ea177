// tidemew: the game in a window. The window loop is being written; until then this program
// only says so, so that the build tree configures.
#include <cstdio>

int main() {
    std::fprintf(stderr, "tidemew: the window program is not built yet; use tidemew-sim\n");
    return 1;
}
