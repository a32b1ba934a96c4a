// Overlays over a stand-in host (a layer with a menu of its own that records what it was handed
// back and enables its menu again, as a real host does), and reading the numbers a screen drew.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/screens/SceneFixture.h"

namespace screentest {

using gametest::StandInHost;

class OverlayTest : public SceneTest {
protected:
    // Runs a scene named "host" holding a stand-in host and opens the overlay over it as the
    // host's own button would (its menu disabled first).
    engine::Node* openOverStandIn(const std::string& overlay, int z) {
        engine::Scene* scene = engine::Scene::create();
        scene->setName("host");
        m_host = engine::createNode<StandInHost>();
        scene->addChild(m_host);
        run(scene);
        m_host->menu->setEnabled(false);
        return app::openOverlay(overlay, m_host, z);
    }

    // The number drawn under `root` from the digit strip `strip` with its digits at screen
    // height y (read from left to right), or -1 when no digit is there.
    static long long shownNumber(engine::Node* root, const std::string& strip, float y) {
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(strip);
        std::vector<std::pair<float, int>> digits;
        for (engine::Node* child : root->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite || sprite->getTexture() != texture || std::fabs(sprite->getPositionY() - y) > 0.01f)
                continue;
            const float cell = static_cast<float>(texture->getPixelsWide()) / 10;
            digits.emplace_back(
                sprite->getPositionX(),
                static_cast<int>(std::lround(sprite->getTextureRectInPixels().origin.x / cell)));
        }
        if (digits.empty()) return -1;
        std::sort(digits.begin(), digits.end());
        long long value = 0;
        for (const auto& d : digits)
            value = value * 10 + d.second;
        return value;
    }

    StandInHost* m_host = nullptr;
};

} // namespace screentest
