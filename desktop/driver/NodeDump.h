#pragma once
// The node dump of the trace and the node lookups of the script, both in the renderer's drawing order:
// a node, then its children sorted by z (negative first), equal z in order of arrival.
#include "engine/base/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace tb {
class Node;
}

namespace NodeDump {

// "node DEPTH CLASS tag=... pos=X,Y world=X,Y size=WxH anchor=X,Y scale=SX,SY rot=R z=Z visible=0|1
// opacity=O color=R,G,B flip=0|1 [tex=PATH] [text=...]", depth first, the root at depth 0.
std::vector<std::string> lines(const tb::Node& root);
std::string line(const tb::Node& node, int depth);
// The top-most drawn node with the tag that is visible along with all its ancestors, or null.
tb::Node* topmostVisibleWithTag(tb::Node& root, int tag);
// Every node that is visible along with all its ancestors, in drawing order: children with z < 0,
// the node, then its other children.
void forEachDrawn(tb::Node& root, const std::function<void(tb::Node&)>& visit);
// The axis-aligned bounds of the node's transformed content box, in world coordinates.
tb::Rect worldBox(const tb::Node& node);
// Centre of the node's content box in world coordinates (axis-aligned bounds of the transformed box).
tb::Vec2 worldCentre(const tb::Node& node);

} // namespace NodeDump
