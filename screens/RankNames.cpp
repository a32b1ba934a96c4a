/*
 * Turns list indices into rival names, holds one rank-and-index pair in memory, and prepares names
 * for labels. RankUpLayer draws an index, files it through rememberRival under the player's rank
 * plus one, and gets its text from rivalName. A later rememberedRival with that same rank returns
 * the index until another call replaces the pair.
 */
#include "screens/RankNames.h"

#include "engine/base/Utf8.h"
#include "engine/scene/Label.h"
#include "engine/storage/SettingsStore.h"

namespace screens {
namespace {

constexpr const char* kDefaultPlayerName = "Alan";

// Keep the entries equal to kRivalNameCount: with fewer, the tail would be null pointers that
// rivalName hands out.
constexpr const char* kRivalNames[kRivalNameCount] = {
    "Alan", "Anita", "Antonia", "Andrew", "Annette", "Amber", "Alex", "Alexander", "Alvin", "Arthur",
    "Benjamin", "Beatrice", "Beth", "Brent", "Bernice", "Brenda", "Bernard", "Bruce", "Cathy", "Craig",
    "Christina", "Carolyn", "Connie", "Calvin", "Carrie", "Charlotte", "Chris", "Carmen", "Crystal", "Clifford",
    "Charles", "Dolores", "Dustin", "Dan", "Donald", "Don", "Dawn", "Debbie", "Debra", "Dale",
    "Derek", "Eugene", "Emma", "Elsie", "Esther", "Edwin", "Florence", "Fred", "Francisco", "Grace",
    "Gloria", "Gilbert", "George", "Glenn", "Hazel", "Herman", "Heather", "Jay", "Joel", "Judy",
    "Jesus", "Julie", "Jason", "Janet", "Josphe", "Jean", "Jose", "Jerry", "Jeff", "Kathryn",
    "Kristen", "Katie", "Kathleen", "Kyle", "Keith", "Loretta", "Luis", "Leroy", "Leo", "Martha",
    "Michelle", "Margaret", "Melvin", "Matthew", "Mark", "Martin", "Melissa", "Mildred", "Mike", "Marvin",
    "Maurice", "Philip", "Peter", "Pamela", "Roger", "Rick", "Robin", "Raymond", "Rose", "Rodney",
    "Ralph", "Randall", "Russell", "Richard", "Randy", "Ruby", "Ryan", "Ramon", "Sally", "Steve",
    "Sylvia", "Shirley", "Sharon", "Tina", "Todd", "Theresa", "Tray", "Vivian", "Veronica", "Valerie",
    "Wanda", "Warren",
};

struct RememberedRival {
    long long rank = 0;
    // Negative means nothing is remembered, so the initial rank 0 matches no query.
    int nameIndex = -1;
};
RememberedRival g_rival;

} // namespace

void rememberRival(long long rank, int nameIndex) {
    g_rival = RememberedRival{rank, nameIndex};
}

int rememberedRival(long long rank) {
    return g_rival.nameIndex >= 0 && g_rival.rank == rank ? g_rival.nameIndex : -1;
}

const char* rivalName(int index) {
    // The remainder keeps the sign of index, so negatives need the shift below: -1 stays -1 and
    // becomes 121, while 122 becomes 0.
    index %= kRivalNameCount;
    return kRivalNames[index < 0 ? index + kRivalNameCount : index];
}

std::string storedPlayerName() {
    // The default here covers a missing key; the check below covers text that printableLine leaves
    // empty.
    std::string name = engine::printableLine(engine::SettingsStore::shared().getString("PlayerName", kDefaultPlayerName));
    return name.empty() ? kDefaultPlayerName : name;
}

void showName(engine::Label* label, const std::string& name, float width) {
    // The text is measured before scaling, so 200 points at scale 2 leave room for 100; a scale of
    // zero or less counts as 1, which avoids dividing by zero.
    const float scale = label->getScaleX() > 0 ? label->getScaleX() : 1;
    label->setString(engine::Label::fitWidth(name, label->getFontName(), label->getFontSize(), width / scale,
                                             engine::Label::Keep::Start));
}

} // namespace screens
