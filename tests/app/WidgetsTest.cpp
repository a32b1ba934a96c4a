// Message boxes: the label's box is W*0.5 x H*0.1 of the screen while its text takes the box
// picture's scale, so a text wraps as it does on the design screen whatever the screen's width.
#include "app/Widgets.h"

#include "app/CommonUtiles.h"
#include "app/GameGlobals.h"
#include "engine/scene/Label.h"
#include "tests/app/GameTestSupport.h"

namespace {

using engine::Size;

using MessageBoxTest = gametest::GameTest;

TEST_F(MessageBoxTest, TextsWrapAsOnTheDesignScreen) {
    struct Message {
        const char* text;
        app::MessageBoxStyle style;
    };
    app::MessageBoxStyle video;
    video.designY = 490;
    video.boxScale = 1.5f;
    video.fontSize = 23;
    video.labelScale = 0.7f;
    const Message messages[] = {
        {"Purchase Success!", {}}, {"Purchase Failed!", {}},
        {"Diamond Shortage!", {}}, {"Upgrade Success!", {}},
        {"Complete Level 6!", {}}, {"Congrats! You've received 1000 diamonds!", video},
    };
    auto linesOn = [](Size screen, const Message& m) {
        app::setScreenMetrics(screen, screen);
        engine::RefPtr<engine::Node> parent(engine::Node::create());
        engine::Sprite* box = app::showMessageBox(parent.get(), m.text, 3, m.style);
        auto* label = dynamic_cast<engine::Label*>(box->getChildren().front());
        return label ? label->getLines().size() : 0u;
    };
    for (const Message& m : messages) {
        const size_t design = linesOn({520, 800}, m);
        EXPECT_GE(design, 1u) << m.text;
        // The desktop's default window, the narrowest and the widest screen shapes the game keeps.
        for (Size screen : {Size(405, 720), Size(360, 800), Size(450, 600), Size(1080, 1920)})
            EXPECT_EQ(linesOn(screen, m), design) << m.text << " on " << screen.width << "x" << screen.height;
    }
}

} // namespace
