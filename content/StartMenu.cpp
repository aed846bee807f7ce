#include "content/StartMenu.hpp"

namespace content {
void BuildStartMenu(rt::Scene&, GameScene&) {}
}  // namespace content
