// Every test program starts here before main: the GL programs a test links are cached in the
// build folder, never in the cache of the player who runs the tests.
#include <cstdlib>

namespace {
const bool kCacheInBuild = [] { return setenv("XDG_CACHE_HOME", LUNAMERE_TEST_CACHE_DIR, 1) == 0; }();
}  // namespace
