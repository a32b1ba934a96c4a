/*
 * Walks a node tree for the menu items a tap would press, then picks one by its image or its tag.
 * Both searches go through pressableItems, so they see the same items in the same order and keep
 * the last match.
 */
#include "bot/Find.h"

#include "bot/Fingers.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace bot {
namespace {

void collect(Node* node, std::vector<MenuItem*>& out) {
    // Stops at a hidden node, since nothing below it can be pressed either.
    if (!node->isVisible()) return;
    if (auto* item = dynamic_cast<MenuItem*>(node); item && isPressable(item)) out.push_back(item);
    for (Node* child : node->getChildren())
        collect(child, out);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

std::vector<MenuItem*> pressableItems(Node* root) {
    std::vector<MenuItem*> items;
    if (root) collect(root, items);
    return items;
}

bool showsImage(const Node* node, const std::string& image) {
    if (const auto* item = dynamic_cast<const MenuItemSprite*>(node)) node = item->getNormalImage();
    const auto* sprite = dynamic_cast<const Sprite*>(node);
    if (!sprite) return false;
    // The cache may not know the name as a frame; then it is compared with the texture's path.
    if (const SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(image))
        if (sprite->isFrameDisplayed(frame)) return true;
    const Texture2D* texture = sprite->getTexture();
    // The slash makes the whole file name count: "close.png" fits "ui/close.png" but not
    // "ui/need_close.png".
    return texture && (texture->getPath() == image || endsWith(texture->getPath(), "/" + image));
}

MenuItem* findItem(Node* root, const std::string& image) {
    MenuItem* found = nullptr;
    for (MenuItem* item : pressableItems(root))
        if (showsImage(item, image)) found = item;
    return found;
}

MenuItem* findItemByTag(Node* root, int tag) {
    MenuItem* found = nullptr;
    for (MenuItem* item : pressableItems(root))
        if (item->getTag() == tag) found = item;
    return found;
}

} // namespace bot
