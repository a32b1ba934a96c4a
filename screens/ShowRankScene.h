// The ranking table from the main menu: fourteen rows of rivals with made-up names. Once a
// rank-up screen has been passed, the player sits on the highlighted seventh row among the
// rivals around their rank; before that the table shows the rivals from rank 5000 down.
#pragma once
#include <array>
#include <string>

#include "engine/scene/Scene.h"
#include "screens/RankNames.h"

class ShowRankScene : public engine::Layer {
public:
    static constexpr int kRows = 14;
    static constexpr int kPlayerRow = 6; // counted from the bottom row, 0

    // A scene (named "rank") holding a new table.
    static engine::Scene* scene();
    static ShowRankScene* create();
    bool init() override;
    void initBackground();

    // A random order of the first `n` entries of the name list (n at most the list's length).
    void makeRandNames(int n);
    // Tag 10 (OK): back to the main menu; other tags do nothing.
    void backCallback(engine::Ref* sender);

    // Row i (0 = bottom) as shown: rank, name and score.
    struct Row {
        long long rank;
        std::string name;
        long long score;
    };
    const Row& row(int i) const { return m_rows[i]; }

private:
    void addRow(int i, const Row& row, int face, float scoreX);

    std::array<int, screens::kRivalNameCount> m_names{}; // the permutation of the name list
    std::array<Row, kRows> m_rows{};
};
