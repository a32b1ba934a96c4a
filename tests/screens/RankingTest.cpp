// The ranking screens: the rank step, the rank-up screen's boards, the table around the player,
// and the one-time name entry with its keyboard and its edge cases.
#include <cstdlib> // srand48
#include <set>

#include "app/DigitStrip.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/IME.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextField.h"
#include "screens/RankUpLayer.h"
#include "screens/SetRankNameScene.h"
#include "screens/ShowRankScene.h"
#include "tests/screens/SceneFixture.h"

namespace {

using engine::Label;

class RankingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (const char* name : {"menu", "level"})
            standIn(name);
    }
    // Runs the scene and returns its first child, which has to be the layer of type T: the cast is
    // unchecked, so a scene that adds another node first would give a pointer of the wrong type.
    template <class T> T* start(engine::Scene* scene) { return static_cast<T*>(run(scene)->getChildren().front()); }
    // Waits for pending writes before reading the file, since a value just set may not have
    // reached the disk yet.
    nlohmann::json stored() {
        engine::SettingsStore::shared().waitForWrites();
        return settingsOnDisk();
    }
    // The labels of a node's children, top to bottom.
    static std::vector<std::string> labelsOf(engine::Node* node) {
        std::vector<std::string> texts;
        for (engine::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) texts.push_back(label->getString());
        return texts;
    }
    // The number the rank digits on `board` spell, read from the cells their sprites show.
    static long long digitsOn(engine::Node* board) {
        engine::Texture2D* strip = engine::TextureCache::getInstance().addImage("RankScene/rank_number.png");
        const float cell = strip->getContentSize().width / 10;
        std::vector<std::pair<float, int>> digits; // x, digit
        for (engine::Node* child : board->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getTexture() == strip)
                digits.emplace_back(sprite->getPositionX(), static_cast<int>(sprite->getTextureRect().origin.x / cell + 0.5f));
        std::sort(digits.begin(), digits.end());
        long long value = 0;
        for (auto [x, digit] : digits)
            value = value * 10 + digit;
        return value;
    }
};

TEST_F(RankingTest, TheRankStepDependsOnTheRankAndStopsAtEight) {
    struct Row {
        int ranking;
        long draw;
        int next;
    };
    // The draw is reduced to the step's range first: from 499 a draw of 99 counts as 9 and gives
    // 490, while from 500 it counts in full and gives 401. The floor comes last: 12 - 9 would be 3
    // and becomes 8, but 18 - 9 = 9 stays.
    const Row rows[] = {
        {5000, 0, 5000}, {5000, 99, 4901}, {5000, 100, 5000}, // above 499: 0..99
        {500, 99, 401},  {499, 99, 490},  {499, 9, 490},      // below 500: 0..9
        {12, 9, 8},      {17, 9, 8},      {18, 9, 9},  {8, 7, 8},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RankUpLayer::nextRanking(row.ranking, row.draw), row.next) << row.ranking << " - " << row.draw;

    // The screen takes its step at once and stores it.
    for (int i = 0; i < 20; ++i) {
        g_iRanking = 500;
        start<RankUpLayer>(RankUpLayer::scene());
        EXPECT_GE(g_iRanking, 401);
        EXPECT_LE(g_iRanking, 500);
    }
    // Nine is one above the floor, so any step of 1 or more has to end at 8.
    g_iRanking = 9;
    start<RankUpLayer>(RankUpLayer::scene());
    EXPECT_GE(g_iRanking, 8);
    EXPECT_EQ(stored().value("KEY_RANKING", 0), g_iRanking);
}

TEST_F(RankingTest, ThePlayersBoardOvertakesTheRivalsAndContinueLeadsToLevelSelection) {
    g_iScore = 123456;
    bOptionMusic = true;
    engine::SettingsStore::shared().setString("PlayerName", "Ilsa");
    RankUpLayer* layer = start<RankUpLayer>(RankUpLayer::scene());
    engine::Sprite* rival = layer->rivalBoard();
    engine::Sprite* player = layer->playerBoard();
    EXPECT_TRUE(player->isFlipX());
    EXPECT_FALSE(rival->isFlipX());
    // g_iRanking already holds the new rank here, as the step was taken when the screen started.
    // The rival stands one rank behind it with 100 points less: 123456 becomes 123356.
    EXPECT_EQ(digitsOn(player), g_iRanking);
    EXPECT_EQ(digitsOn(rival), g_iRanking + 1);
    EXPECT_EQ(labelsOf(player)[0], "Ilsa");
    EXPECT_EQ(labelsOf(player)[1], "Score\uFF1A 123456");
    EXPECT_EQ(labelsOf(rival)[1], "Score\uFF1A 123356");
    EXPECT_FLOAT_EQ(rival->getPositionY(), getY(221));
    EXPECT_FLOAT_EQ(player->getPositionY(), getY(451));

    // The moves end at 2.0 s, and the extra 0.05 s lets the last one finish. By then the boards
    // have swapped heights, 221 and 451.
    seconds(2.05f); // 1 s still, then two half-second moves
    EXPECT_NEAR(player->getPositionY(), getY(221), 0.01f);
    EXPECT_NEAR(rival->getPositionY(), getY(451), 0.01f);
    EXPECT_NEAR(player->getPositionX(), W / 2, 0.01f);
    EXPECT_EQ(audio().calls(), std::vector<std::string>{"playEffect sound/qing.ogg"}); // on arrival
    ASSERT_NE(layer->continueButton(), nullptr);
    EXPECT_NEAR(layer->continueButton()->getPositionY(), getY(640), 0.01f);

    // Showing the rank-up screen is not enough to count as passed. The flag, which puts the player
    // into the ranking table, is set and stored only by the continue button.
    EXPECT_FALSE(g_bOncePass);
    tap(layer->continueButton());
    EXPECT_TRUE(g_bOncePass);
    EXPECT_EQ(stored().value("OncePass", false), true);
    EXPECT_EQ(shownName(), "level");
}

// On the rank-up board a name is shown whole where it fits the well of the board that holds it,
// and cut with an ellipsis, on one line inside that well, only where it does not.
TEST_F(RankingTest, ANameOnTheRankUpBoardIsCutWithAnEllipsisOnlyWhereItDoesNotFit) {
    engine::Director::getInstance()->setViewSize({405, 720}, {405, 720}); // the narrowest default window
    app::setScreenMetrics({405, 720}, {405, 720});
    struct Row {
        std::string name;
        bool whole;
    };
    const Row rows[] = {
        {"Ilsa", true},         {"Alexander", true}, {"Christina", true}, {"Francisco", true},
        {"Alexandrina", true},  {std::string(40, 'W'), false},            {"Maximilian Alexander the Third", false},
    };
    for (const Row& row : rows) {
        engine::SettingsStore::shared().setString("PlayerName", row.name);
        RankUpLayer* layer = start<RankUpLayer>(RankUpLayer::scene());
        engine::Sprite* board = layer->playerBoard();
        Label* name = nullptr;
        for (engine::Node* child : board->getChildren())
            if (auto* label = dynamic_cast<Label*>(child); label && !name) name = label;
        ASSERT_NE(name, nullptr);
        ASSERT_EQ(name->getLines().size(), 1u) << row.name;
        const std::string shown = name->getString();
        if (row.whole) {
            EXPECT_EQ(shown, row.name);
        } else {
            ASSERT_GE(shown.size(), 3u);
            EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
            EXPECT_EQ(row.name.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown;
        }
        // Inside the board's name well: under half the board's width, on the board.
        const engine::Rect box = name->boundingBox();
        EXPECT_LE(name->getLines()[0].width, name->getContentSize().width) << row.name;
        EXPECT_LE(box.size.width, 0.45f * board->getContentSize().width);
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxX(), board->getContentSize().width);
    }
}

// The rival the rank-up screen shows just behind the player is the one the ranking table then
// shows on the row behind the player's, with the same rank and score; no name shows twice.
TEST_F(RankingTest, TheRankUpBoardsRivalIsTheTablesRivalBehindThePlayer) {
    g_iScore = 45600;
    engine::SettingsStore::shared().setString("PlayerName", "Ilsa");
    for (long seed : {1L, 2L, 3L, 7L, 11L}) {
        srand48(seed);
        g_iRanking = 4000;
        RankUpLayer* layer = start<RankUpLayer>(RankUpLayer::scene());
        const std::string rival = labelsOf(layer->rivalBoard())[0];
        const long long rivalRank = g_iRanking + 1;
        seconds(2.1f);
        tap(layer->continueButton()); // the rank-up screen left once: the table shows the player
        ShowRankScene* table = start<ShowRankScene>(ShowRankScene::scene());
        const ShowRankScene::Row& behind = table->row(ShowRankScene::kPlayerRow - 1);
        EXPECT_EQ(behind.name, rival) << "seed " << seed;
        EXPECT_EQ(behind.rank, rivalRank);
        EXPECT_EQ(behind.score, g_iScore - 100);
        std::set<std::string> names;
        for (int i = 0; i < ShowRankScene::kRows; ++i)
            if (i != ShowRankScene::kPlayerRow) names.insert(table->row(i).name);
        EXPECT_EQ(names.size(), static_cast<size_t>(ShowRankScene::kRows - 1));
    }
}

TEST_F(RankingTest, TheTableShowsTheRivalsAroundThePlayerOnceARankUpWasPassed) {
    struct Case {
        bool oncePass;
        int ranking, score;
        long long top, bottom;           // ranks of rows 13 and 0
        long long topScore, bottomScore; // scores of rows 13 and 0
    };
    // Row 0 is the bottom and ranks fall by one per row upwards. The player sits in row 6, with 7
    // rivals above and 6 below, and scores differ by 100 per row: 50000 gives 50000 + 700 at the
    // top and 50000 - 600 at the bottom. With a score of 250 the bottom would be -350 and is held
    // at 0. Rank 8 is the smallest that works, since 8 - 7 puts rank 1 in the top row.
    const Case cases[] = {
        {false, 4321, 50000, 4987, 5000, 2300, 1000}, // no player yet: the rivals from 5000 down
        {true, 8, 50000, 1, 14, 50700, 49400},
        {true, 5000, 50000, 4993, 5006, 50700, 49400},
        {true, 300, 250, 293, 306, 950, 0},                      // never below zero
        {true, 300, 2147483647, 293, 306, 2147484347LL, 2147483047LL}, // no overflow
    };
    engine::SettingsStore::shared().setString("PlayerName", "Ilsa");
    for (const Case& c : cases) {
        g_bOncePass = c.oncePass;
        g_iRanking = c.ranking;
        g_iScore = c.score;
        ShowRankScene* table = start<ShowRankScene>(ShowRankScene::scene());
        EXPECT_EQ(table->row(13).rank, c.top) << c.ranking;
        EXPECT_EQ(table->row(0).rank, c.bottom) << c.ranking;
        EXPECT_EQ(table->row(13).score, c.topScore) << c.ranking;
        EXPECT_EQ(table->row(0).score, c.bottomScore) << c.ranking;
        std::set<std::string> rivals;
        for (int i = 0; i < ShowRankScene::kRows; ++i) {
            EXPECT_EQ(table->row(i).rank, table->row(0).rank - i);
            if (c.oncePass && i == ShowRankScene::kPlayerRow) {
                EXPECT_EQ(table->row(i).name, "Ilsa");
                EXPECT_EQ(table->row(i).rank, c.ranking);
                EXPECT_EQ(table->row(i).score, c.score);
            } else {
                rivals.insert(table->row(i).name);
            }
        }
        // A set drops duplicates, so its size equals the number of rival rows only if all their
        // names differ: 13 beside the player, 14 without one.
        EXPECT_EQ(rivals.size(), c.oncePass ? 13u : 14u) << "a rival's name shows twice";
    }
}

TEST_F(RankingTest, ALongPlayerNameStopsShortOfTheScoreColumn) {
    g_bOncePass = true;
    g_iScore = 5000000; // wide scores move the column left
    const std::string name(500, 'M');
    engine::SettingsStore::shared().setString("PlayerName", name);
    ShowRankScene* table = start<ShowRankScene>(ShowRankScene::scene());
    EXPECT_EQ(table->row(ShowRankScene::kPlayerRow).name, name);
    // The row keeps the full name and only the drawn label may be shortened, so the label is found
    // by how it begins. Its right edge is its x plus the line's width after scaling.
    for (engine::Node* child : table->getChildren()) {
        auto* label = dynamic_cast<Label*>(child);
        if (!label || label->getString().rfind("MM", 0) != 0) continue;
        ASSERT_EQ(label->getLines().size(), 1u);
        EXPECT_LE(label->getPositionX() + label->getLines()[0].width * label->getScaleX(), 0.6f * W);
    }
}

class NameEntryTest : public RankingTest {
protected:
    // The scene type decides where OK leads, so it is set before the scene is built.
    SetRankNameScene* open(int sceneType) {
        standIn("rankup");
        g_iSceneType = sceneType;
        return start<SetRankNameScene>(SetRankNameScene::scene());
    }
    // Taps the text field (the keyboard shows), types, and presses return (it hides).
    static void type(SetRankNameScene* entry, const std::string& text) {
        engine::TextField* field = entry->textField();
        tap(field->convertToWorldSpace(engine::Vec2(10, field->getContentSize().height / 2)));
        engine::IMEDispatcher::getInstance().insertText(text);
        engine::IMEDispatcher::getInstance().insertText("\n");
    }
    // Empties the field one deletion at a time, then closes the keyboard so that a following
    // type() opens it anew.
    static void clear(SetRankNameScene* entry) {
        tap(entry->textField()->convertToWorldSpace(engine::Vec2(10, 10)));
        while (!entry->textField()->getString().empty()) engine::IMEDispatcher::getInstance().deleteBackward();
        engine::IMEDispatcher::getInstance().insertText("\n");
    }
};

// With the keyboard up, picking a face (a tap anywhere on it, or in the gap beside it, with a
// finger that rolls a little) keeps the keyboard and what was typed, and so does a tap on the
// big face; only a tap outside the field and the faces puts the keyboard away.
TEST_F(NameEntryTest, ATapOnAFaceKeepsTheKeyboardAndATapElsewhereHidesIt) {
    SetRankNameScene* entry = open(1);
    engine::TextField* field = entry->textField();
    engine::IMEDispatcher& keyboard = engine::IMEDispatcher::getInstance();
    const auto openKeyboard = [&] {
        tap(field->convertToWorldSpace(engine::Vec2(10, field->getContentSize().height / 2)));
        ASSERT_TRUE(field->isAttached());
    };
    openKeyboard();
    keyboard.insertText("Ro");
    for (int face = 1; face <= SetRankNameScene::kFaces; ++face) {
        engine::MenuItemSprite* button = entry->button(SetRankNameScene::kFirstFaceTag + face - 1);
        const engine::Rect box = button->boundingBox();
        // The middle, a corner, and the gap beside the face (still the face grid).
        for (engine::Vec2 at : {engine::Vec2(box.getMidX(), box.getMidY()), engine::Vec2(box.getMinX() + 2, box.getMaxY() - 2),
                                engine::Vec2(box.getMaxX() + 4, box.getMidY())}) {
            touch(at, at + engine::Vec2(1, -1));
            step(1);
            EXPECT_TRUE(field->isAttached()) << "face " << face << " at " << at.x << "," << at.y;
        }
        EXPECT_EQ(g_iFaceNum, face);
    }
    tap(entry->getChildByTag(SetRankNameScene::kTextFieldTag)->getParent()->convertToWorldSpace(
        engine::Vec2(getX(260), getY(148)))); // the big face
    EXPECT_TRUE(field->isAttached());
    keyboard.insertText("sa");
    EXPECT_EQ(field->getString(), "AlanRosa");
    // Beside the faces and the field: the keyboard goes, and comes back with what was typed.
    for (engine::Vec2 outside : {engine::Vec2(W * 0.5f, H * 0.95f), engine::Vec2(8, H * 0.3f), engine::Vec2(W - 8, H * 0.45f)}) {
        tap(outside);
        EXPECT_FALSE(field->isAttached()) << outside.x << "," << outside.y;
        openKeyboard();
        EXPECT_EQ(field->getString(), "AlanRosa");
    }
}

TEST_F(NameEntryTest, OkStoresNameAndFaceOnceAndLeadsBackWhereTheEntryWasOpenedFrom) {
    for (auto [sceneType, next] : {std::pair{1, "menu"}, std::pair{4, "rankup"}, std::pair{10, "rankup"}}) {
        // Needed on each pass: the OK of the pass before stored a name as set, and with a name set
        // OK no longer stores anything.
        useSettings(nlohmann::json::object()); // a fresh profile
        app::loadGameState(engine::SettingsStore::shared());
        SetRankNameScene* entry = open(sceneType);
        EXPECT_EQ(entry->textField()->getString(), "Alan");
        tap(entry->button(SetRankNameScene::kFirstFaceTag + 4)); // face 5
        EXPECT_EQ(g_iFaceNum, 5);
        EXPECT_FALSE(stored().contains("PlayerNum")); // only OK stores it
        tap(entry->button(SetRankNameScene::kMakeNameTag));
        const std::string madeUp = entry->textField()->getString();
        EXPECT_NE(madeUp, "");
        // Opening the keyboard on the made-up name keeps it.
        type(entry, "!");
        EXPECT_EQ(entry->textField()->getString(), madeUp + "!");
        tap(entry->button(SetRankNameScene::kOkTag));
        EXPECT_EQ(shownName(), next) << sceneType;
        EXPECT_TRUE(g_bShowRank);
        const nlohmann::json disk = stored();
        EXPECT_EQ(disk.value("PlayerName", ""), madeUp + "!");
        EXPECT_EQ(disk.value("PlayerNum", 0), 5);
        EXPECT_EQ(disk.value("ShowName", false), true);
    }
    // One showing and one hiding for each of the three passes, from the single type() call in
    // each.
    EXPECT_EQ(logLinesWith("keyboardWillShow"), 3);
    EXPECT_EQ(logLinesWith("keyboardWillHide"), 3);
}

TEST_F(NameEntryTest, NamesOkTakesOrRefuses) {
    struct Row {
        std::string typed;
        bool taken;
        std::string stored;
    };
    // Cleaning drops bytes and characters but keeps what surrounds them: "Jo", a tab and "se" join
    // to "Jose", and the space inside the sixth name stays while those at the ends of the fourth
    // go. That sixth literal is split after \xfe because a hex escape would otherwise take in the
    // following "e".
    const Row rows[] = {
        {"", false, ""},
        {"    ", false, ""},                       // spaces alone are no name
        {"\t\x1b\x7f", false, ""},                 // nor are control characters
        {"  Zoë  ", true, "Zoë"},                  // the spaces around go
        {"Jo\tse\x1b", true, "Jose"},              // control characters never get in
        {"Ren\xff\xfe" "e \xe6\x97\xa5", true, "Rene \xe6\x97\xa5"}, // nor broken bytes
        {std::string(10000, 'x'), true, std::string(10000, 'x')},  // no length limit
    };
    for (const Row& row : rows) {
        // A row that was taken leaves this true, so it is reset for the check below to speak of
        // the current row only.
        g_bShowRank = false;
        engine::SettingsStore::shared().remove("PlayerName");
        SetRankNameScene* entry = open(4);
        // The field can open with a name in it, and typing would add to that name.
        clear(entry);
        type(entry, row.typed);
        tap(entry->button(SetRankNameScene::kOkTag));
        EXPECT_EQ(g_bShowRank, row.taken) << row.typed.substr(0, 20);
        EXPECT_EQ(shownName(), row.taken ? "rankup" : "name") << row.typed.substr(0, 20);
        if (row.taken) {
            EXPECT_EQ(stored().value("PlayerName", ""), row.stored);
            EXPECT_EQ(g_strPlayerName, row.stored);
        }
    }
    // The field showed the long name on one line inside its box.
    SetRankNameScene* entry = open(4);
    // Sets the text directly, without the keyboard, to check the drawing alone.
    entry->textField()->setString(std::string(10000, 'x'));
    const Label* shown = entry->textField()->getLabel();
    ASSERT_EQ(shown->getLines().size(), 1u);
    EXPECT_LE(shown->getLines()[0].width, shown->getContentSize().width);
}

// Cleaning changes what is shown, not what is stored: the bell and the line break vanish from the
// field, yet the file still holds them after OK. When cleaning leaves nothing, the default name
// appears.
TEST_F(NameEntryTest, AStoredNameIsShownCleanedAndANameSetAlreadyIsKept) {
    useSettings({{"PlayerName", "An\u0007n\ne"}, {"ShowName", true}});
    app::loadGameState(engine::SettingsStore::shared());
    SetRankNameScene* entry = open(4);
    EXPECT_EQ(entry->textField()->getString(), "Anne");
    // Opened again with a name set, OK goes on without storing anything.
    type(entry, "-Marie");
    tap(entry->button(SetRankNameScene::kOkTag));
    EXPECT_EQ(shownName(), "rankup");
    EXPECT_EQ(stored().value("PlayerName", ""), "An\u0007n\ne");

    useSettings({{"PlayerName", "\u0001\u0002"}});
    EXPECT_EQ(open(4)->textField()->getString(), "Alan");
}

// A fresh profile: the name entry from the main menu returns there; the table has no player
// until a rank-up screen has been left once.
TEST_F(NameEntryTest, AFreshProfileMeetsTheRankingScreensInTheirOrder) {
    SetRankNameScene* entry = open(1);
    tap(entry->button(SetRankNameScene::kOkTag));
    EXPECT_EQ(shownName(), "menu");
    // Without a player the rows run down from 5000, so row 6 holds a rival at 5000 - 6 = 4994.
    EXPECT_EQ(start<ShowRankScene>(ShowRankScene::scene())->row(ShowRankScene::kPlayerRow).rank, 4994);

    RankUpLayer* rankUp = start<RankUpLayer>(RankUpLayer::scene());
    // The continue button is there to tap only after the boards have moved, which takes 2 s.
    seconds(2.1f);
    tap(rankUp->continueButton());
    ShowRankScene* table = start<ShowRankScene>(ShowRankScene::scene());
    EXPECT_EQ(table->row(ShowRankScene::kPlayerRow).rank, g_iRanking);
    EXPECT_EQ(table->row(ShowRankScene::kPlayerRow).name, "Alan");
}

} // namespace
