#include "content/AdScreens.hpp"

namespace content {
void BuildAdScreens(rt::Scene&, GameScene&) {}
}  // namespace content
