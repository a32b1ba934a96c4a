// Enemy waves: the wave timer with its release rule, the wave groups turned into delayed
// spawns, the boss appearance, boss rush, the tutorial dialogs of waves 13 and 15, and the
// bonus flyovers. The data (level lists, groups, flyover columns) is in WaveTables.
#include <algorithm>
#include <cstdlib> // lrand48

#include "app/Flashes.h"
#include "battle/BattleEnv.h"
#include "battle/BossArt.h"
#include "battle/BossBattleScene.h"
#include "battle/EnemyPlane.h"
#include "battle/MyPlane.h"
#include "battle/WaveTables.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"

using namespace engine;

namespace {

// The keys must match those onEnemyCreate reads, where a missing one counts as 0. The coordinates
// stay in design units until then.
ValueMap spawnRecord(const waves::Spawn& s) {
    return ValueMap{{"iX", s.x}, {"iY", s.y}, {"iPlaneNo", s.planeNo}, {"iActionNo", s.actionNo}};
}

// The boss warning (the boss rush fades it in after half a second), the boss life bar and the
// boss rules of the scene.
void announceBoss(BossBattleScene* scene, bool rush) {
    const float W = winSize.width, H = winSize.height;
    playEffectSound("sound/warning.ogg", false);
    if (Sprite* warning = scene->m_pWarningSprite) {
        // Placed anew for each boss, because the closing move leaves the sign at 1.6 H, above the
        // screen.
        warning->setPosition(W / 2, 0.6f * H);
        warning->setVisible(true);
        if (rush) {
            warning->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.2f),
                                                Blink::create(1.5f, app::blinkTimes(4)), MoveBy::create(2.0f, Vec2(0, H))));
        } else {
            warning->runAction(Sequence::create(Blink::create(1.5f, app::blinkTimes(4)), MoveBy::create(2.0f, Vec2(0, H))));
        }
    }
    scene->m_iBossStage = 1;
    runStats().bossStage = 1;
    if (scene->m_pBossHPFrame) scene->m_pBossHPFrame->setVisible(true);
    scene->m_bBossMode = true;
}

} // namespace

// Releases at most one wave or boss per call. m_iWaveIndex (m_iBossIndex in the boss rush) is the
// place in the list, and the timer unschedules itself once the last entry is out.
void BossBattleScene::onTimerEnemyAppear(float) {
    const float W = winSize.width, H = winSize.height;
    if (g_bBossBattle) {
        // Both tests are needed: the enemy list can be empty between the delayed spawns of one
        // wave, and m_bWaveReady stays false until the last of them.
        if (!m_bWaveReady || !m_arrEnemies.empty()) return;
        const int n = m_iBossIndex++;
        const int power = m_pMyPlane ? m_pMyPlane->m_pMainPlane->m_iLevel : 1;
        if (n == 0 && power <= 2) {
            for (int i = 0; i < 2; ++i) {
                const long r5 = lrand48() % 5;
                const long r7 = lrand48() % 7;
                // The offsets run from -2 to 2 eighths of the width and from -3 to 3 fifteenths of
                // the height, so the items land between W/4 and 3W/4 and between 0.3 H and 0.7 H.
                addPowerUpItem(Vec2(W / 2 + W / 8 * static_cast<float>(r5 - 2),
                                    H / 2 + H / 15 * static_cast<float>(r7 - 3)));
            }
        }
        m_bStateLock = true;
        m_bFreeze = true;
        announceBoss(this, true);
        // m_iBossIndex is already raised here, so an index of 0 before the call gives plane 101.
        spawnEnemy(100 + m_iBossIndex, Vec2(W / 2, 1.5f * H), 1);
        m_bWaveReady = true;
        // A best level of 5 gives 4 bosses and 13 or more gives 12. The count is compared after
        // the spawn, so one boss comes even when this is 0.
        const int last = g_iBestBossWorldLevel > 12 ? 12 : g_iBestBossWorldLevel - 1;
        if (m_iBossIndex >= last) {
            m_bWavesDone = true;
            unschedule(&BossBattleScene::onTimerEnemyAppear);
        }
        return;
    }

    if (g_iAchievementItemFlag[1] == 0 && g_iBossWorldLevel == 2) {
        g_iAchievementItemFlag[1] = 1;
        appearNotification(1);
    }
    if (!m_bWaveReady || !m_arrEnemies.empty()) return;
    const auto& row =
        waves::kLevelWaves[static_cast<size_t>(std::clamp(g_iBossWorldLevel, 1, waves::kLevelCount) - 1)];
    if (m_iWaveIndex >= waves::kListLength) return;
    const int code = row[static_cast<size_t>(m_iWaveIndex)];
    // Raised before the wave is made, so the tests below look at the following entry.
    ++m_iWaveIndex;
    runStats().waveIndex = m_iWaveIndex;
    if (code <= 59) generateWaveGroup(code);
    // A boss next: its art comes in while this wave is fought.
    if (m_iWaveIndex < waves::kListLength && waves::isBossCode(row[static_cast<size_t>(m_iWaveIndex)]))
        battle::prepareBossArt(row[static_cast<size_t>(m_iWaveIndex)] + 70 - 100);
    if (m_iWaveIndex >= waves::kListLength || row[static_cast<size_t>(m_iWaveIndex)] == 0) {
        // Set when the last wave is released, not when it is beaten: its enemies may still be
        // flying or waiting for their delays.
        m_bWavesDone = true;
        unschedule(&BossBattleScene::onTimerEnemyAppear);
    }
}

void BossBattleScene::generateWaveGroup(int code) {
    const float W = winSize.width, H = winSize.height;
    if (waves::isBossCode(code)) {
        Audio& audio = Audio::get();
        audio.stopBackgroundMusic();
        playBKGSound("sound/bgm_boss.ogg", true);
        if (!bOptionMusic) audio.pauseBackgroundMusic();
        announceBoss(this, false);
        m_bFreeze = true;
        EnemyPlane* boss = spawnEnemy(code + 70, Vec2(W / 2, 1.5f * H), 1);
        m_iBossScore = boss ? boss->m_iScore : 0;
        // The boss is the whole wave, so nothing more is awaited; its place in m_arrEnemies holds
        // the next wave back.
        m_bWaveReady = true;
        return;
    }

    // Only the group's last entry sets this again, through onFinalEnemyCreate, so a group needs at
    // least one entry.
    m_bWaveReady = false;
    const std::vector<waves::Spawn> group = waves::waveGroup(code);
    for (size_t i = 0; i < group.size(); ++i) {
        // Last in the list, not longest in delay: all delays count from now, so the last entry
        // must also have the longest one, or the next wave could be released with spawns still
        // pending.
        const bool final = i + 1 == group.size();
        ValueMap record = spawnRecord(group[i]);
        // The record is captured by value because the group is gone when the delay ends.
        runAction(Sequence::create(DelayTime::create(group[i].delay), CallFunc::create([this, record, final] {
                                       if (final)
                                           onFinalEnemyCreate(record);
                                       else
                                           onEnemyCreate(record);
                                   })));
    }

    // The hint dialogs of the shield and support buttons slide in from above the screen.
    const bool tutorial1 = code == 13 && !g_bTutorial1;
    const bool tutorial2 = code == 15 && !g_bTutorial2;
    if (!tutorial1 && !tutorial2) return;
    Sprite* dialog = makeCommanderDialog();
    Sprite* message =
        battle::makeSprite(tutorial1 ? "BattleScene/tutorial1_msg.png" : "BattleScene/tutorial2_msg.png");
    message->setAnchorPoint(Vec2(0, 0.5f));
    const Size size = dialog->getContentSize();
    message->setPosition(0.36f * size.width, 0.3f * size.height);
    dialog->addChild(message);
    // The dialog is in place after 1.8 s, before the hint freezes the battle at 3.0 s (shield) or
    // 2.5 s (support).
    dialog->runAction(
        Sequence::create(DelayTime::create(1.5f), MoveBy::create(0.3f, Vec2(0, -commanderDialogDrop(dialog)))));
    if (tutorial1) {
        m_pTutorial1Dlg = dialog;
        scheduleOnce(&BossBattleScene::onTutorial1, 3.0f);
    } else {
        m_pTutorial2Dlg = dialog;
        scheduleOnce(&BossBattleScene::onTutorial2, 2.5f);
    }
}

// Returns null, with nothing added or counted, when the enemy cannot be made. Otherwise the enemy
// joins m_arrEnemies, which keeps the wave timer waiting.
EnemyPlane* BossBattleScene::spawnEnemy(int planeNo, Vec2 at, int actionNo) {
    if (planeNo > 100) battle::prepareBossArt(planeNo - 100); // if not already coming in
    EnemyPlane* enemy = EnemyPlane::initEnemyPlane(planeNo, at, this);
    if (!enemy) return nullptr;
    addChild(enemy);
    enemy->runFlyingAction(actionNo);
    m_arrEnemies.emplace_back(enemy);
    ++runStats().enemiesSpawned;
    return enemy;
}

void BossBattleScene::onEnemyCreate(const ValueMap& record) {
    auto get = [&record](const char* key) {
        const auto it = record.find(key);
        return it == record.end() ? 0 : it->second.asInt();
    };
    spawnEnemy(get("iPlaneNo"), Vec2(getX(get("iX")), getY(get("iY"))), get("iActionNo"));
}

void BossBattleScene::onFinalEnemyCreate(const ValueMap& record) {
    onEnemyCreate(record);
    // Set even if the last spawn failed, so the waves go on.
    m_bWaveReady = true;
}

// Places all 25 columns at once outside the screen, each further out than the one before: 61 flies
// in from the left, 62 from the right, 63 from above. Other patterns do nothing.
void BossBattleScene::generateBonusWaveGroup(int pattern) {
    if (pattern < 61 || pattern > 63) return;
    const float W = winSize.width, H = winSize.height;
    const auto& columns = waves::kBonusColumns[static_cast<size_t>(pattern - 61)];
    for (int i = 0; i < 25; ++i) {
        const int n = columns[static_cast<size_t>(i)];
        const float fi = static_cast<float>(i);
        std::vector<Vec2> points;
        Vec2 move;
        float rotation = 0, speed = 2 * W / 3;
        // The way grows with the column's distance: row 0 travels 1.5 H in 2.25 s, and row 24
        // travels 5.1 H in 7.65 s.
        if (pattern == 63) {
            static constexpr int kRows[6][5] = {
                {}, {260}, {}, {200, 260, 320}, {}, {140, 200, 260, 320, 380}};
            for (int k = 0; k < n && n <= 5; ++k)
                points.emplace_back(getX(kRows[n][k]), getY(-40 - 120 * i));
            move = Vec2(0, -(1.5f * H + 120 * fi * H / 800));
            speed = 2 * H / 3;
        } else {
            static constexpr int kColumns[4][3] = {{}, {150}, {120, 180}, {90, 150, 210}};
            // Column 2 starts at design x -280 for pattern 61 and at 800 for 62.
            const int x = pattern == 61 ? -40 - 120 * i : 560 + 120 * i;
            // The count is also the table's row, so one above 3 places no planes instead of
            // reading past the end.
            for (int k = 0; k < n && n <= 3; ++k)
                points.emplace_back(getX(x), getY(kColumns[n][k]));
            const float distance = 1.5f * W + getX(120) * fi;
            move = Vec2(pattern == 61 ? distance : -distance, 0);
            rotation = pattern == 61 ? -90.0f : 90.0f;
        }
        for (const Vec2& at : points) {
            EnemyPlane* plane = EnemyPlane::create();
            plane->setDisplayFrameWithName("bonus_enemy_plane.png");
            CommonUtiles::setNormalScale(plane);
            plane->setRotation(rotation);
            plane->setPosition(at);
            m_pEnemyBatch->addChild(plane);
            // Kept apart from m_arrEnemies, so a flyover does not hold back the wave timer.
            m_arrBonusEnemies.emplace_back(plane);
            // Dividing the way by one common speed keeps the columns' spacing; each plane is
            // handed to removeBonusEnemyPlane when its move ends.
            plane->runAction(
                Sequence::create(MoveBy::create(move.length() / speed, move),
                                 CallFuncN::create(this, &BossBattleScene::removeBonusEnemyPlane)));
        }
    }
}
