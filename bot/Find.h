// Finding what the pilots tap: the menu items a tap would press now, and an item by the image
// it shows.
#pragma once
#include <string>
#include <vector>

namespace engine {
class MenuItem;
class Node;
} // namespace engine

namespace bot {

// Every item under `root` that a tap on its centre would press now (bot/Fingers.h), in
// drawing order.
std::vector<engine::MenuItem*> pressableItems(engine::Node* root);
// Whether a node (a sprite, or an item through its normal image) shows the named sprite frame
// or image file.
bool showsImage(const engine::Node* node, const std::string& image);
// The last pressable item under `root` in drawing order (the topmost) that shows `image`, or
// nullptr.
engine::MenuItem* findItem(engine::Node* root, const std::string& image);
// The same for the item with node tag `tag` (screens that tell their buttons by tags).
engine::MenuItem* findItemByTag(engine::Node* root, int tag);

} // namespace bot
