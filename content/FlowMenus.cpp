#include "content/FlowMenus.hpp"

namespace content {
void BuildFlowMenus(rt::Scene&, GameScene&) {}
}  // namespace content
