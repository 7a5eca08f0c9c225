// A mission added the way the README says: a row of its own after the nine, here a harder
// pair matching on the pairs mini-game and the Game4 controller. It opens, plays and pays
// through the same code as the nine, which keep every component where it was.
#include "mission_game.hpp"

#include <cmath>
#include <vector>

#include "minigames/G4Logic.hpp"
#include "missions/MissionTable.hpp"
#include "missions/VzlomOn.hpp"
#include "scene/mission_card_layout.hpp"
#include "scene/scene.hpp"

namespace vzlom::test {
namespace {

using namespace mission_table;
constexpr auto VB = VerdictBand::very_bad;
constexpr auto NB = VerdictBand::not_bad;
constexpr auto EX = VerdictBand::excellent;

// The test's own table: the shipped nine, then the tenth. It outlives every scene built from it.
const std::vector<Mission>& with_a_tenth() {
    static const std::vector<Mission> table = [] {
        std::vector<Mission> t(missions.begin(), missions.end());
        Mission tenth = mission(4);
        tenth.name = "pair matching, the hard way";
        tenth.launch_money = 500;
        tenth.launch_power = 900;
        tenth.price = 250;
        tenth.bands = {{{VB, lowest, 299, coins_share(10), 0},
                        {NB, 300, 449, coins_share(3), 15},
                        {EX, 450, highest, coins_fixed(777), 30}}};
        t.push_back(tenth);
        return t;
    }();
    return table;
}

struct AddedMission : MissionGame {
    void SetUp() override {
        const MissionsLent lent(with_a_tenth());  // read while the scene is built
        MissionGame::SetUp();
    }
    Game4& tenth() { return h->get<Game4>(1); }
};

TEST_F(AddedMission, TheNineKeepTheirComponentsAndTheTenthComesAfterThem) {
    ASSERT_EQ(h->all<Game4>().size(), 2u);
    EXPECT_EQ(&h->get<Game4>(0).object(), &at("Missions/Game4"));
    EXPECT_EQ(&h->get<Game4>(0).mission(), &mission(4));
    EXPECT_EQ(&tenth().object(), &at("Missions/Game10"));
    EXPECT_EQ(&tenth().mission(), &with_a_tenth()[9]);
    ASSERT_EQ(h->all<G4Logic>().size(), 2u);
    EXPECT_EQ(h->get<G4Logic>(0).gg, &h->get<Game4>(0));
    EXPECT_EQ(h->get<G4Logic>(1).gg, &tenth());
    ASSERT_EQ(h->all<VzlomOn>().size(), 10u);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(h->get<VzlomOn>(static_cast<std::size_t>(n - 1)).NMoney, mission(n).launch_money) << n;
    EXPECT_EQ(h->get<VzlomOn>(9).NMoney, 500);
    EXPECT_EQ(h->get<VzlomOn>(9).NPower, 900);
}

// The list pages: the nine keep their places on the first page, the tenth takes the first
// place of the second, and every card lies on the canvas between the title row and the hint.
TEST_F(AddedMission, TheListPagesAndEveryCardLiesOnTheScreen) {
    using namespace mission_card_layout;
    tap("Main/Missions");
    EXPECT_EQ(text("MissionMenu/More/Page"), "1/2");
    EXPECT_FALSE(shown("MissionMenu/More/Mission10"));
    const Vec2 first = at("MissionMenu/Mission1").local_position();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        if (n == 10) tap("MissionMenu/More/PageNext");
        SceneObject& card = at(n == 10 ? "MissionMenu/More/Mission10" : "MissionMenu/Mission" + std::to_string(n));
        EXPECT_TRUE(h->pointer_blocked(card).empty()) << h->pointer_blocked(card);
        const Vec2 c = card.local_position();
        EXPECT_LE(std::abs(c.x) + card_w / 2, layout_width / 2);
        EXPECT_LE(c.y + card_h / 2, at("MissionMenu/Title").local_position().y - 27);
        EXPECT_GE(c.y - card_h / 2, at("MissionMenu/Hint").local_position().y + 18);
    }
    EXPECT_EQ(at("MissionMenu/More/Mission10").local_position(), first);
    // Without a picture of its own it shows its mini-game's, as its start panel does.
    EXPECT_EQ(at("MissionMenu/More/Mission10/Icon").component<Image>()->sprite(), Sprite("mission4"));
    EXPECT_EQ(at("Missions/Game10/StartPanel/Box/Icon").component<Image>()->sprite(), Sprite("mission4"));
    EXPECT_EQ(text("MissionMenu/More/Page"), "2/2");
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(shown("MissionMenu/Mission" + std::to_string(n))) << n;
    // The last page goes no further; back on the first the nine are there again.
    tap("MissionMenu/More/PageNext");
    EXPECT_EQ(text("MissionMenu/More/Page"), "2/2");
    tap("MissionMenu/More/PagePrev");
    EXPECT_EQ(text("MissionMenu/More/Page"), "1/2");
    EXPECT_TRUE(shown("MissionMenu/Mission9"));
    EXPECT_FALSE(shown("MissionMenu/More/Mission10"));
}

TEST_F(AddedMission, TheTenthOpensPlaysAndPaysByItsOwnRow) {
    tap("Main/Missions");
    tap("MissionMenu/More/PageNext");
    tap("MissionMenu/More/Mission10");
    // While its launch plays, the animation lies over every card, the added one too.
    EXPECT_EQ(h->pointer_blocked(at("MissionMenu/More/Mission10")), "covered by MissionMenu/Launch");
    h->advance(1.05);
    ASSERT_TRUE(shown("Missions/Game10/StartPanel"));
    EXPECT_EQ(text("Missions/Game10/StartPanel/Box/Price"), "Price 250");
    EXPECT_EQ(text("Missions/Game10/StartPanel/Box/Band0/Needs"), "up to 299 points");
    EXPECT_EQ(text("Missions/Game10/StartPanel/Box/Band0/Pays"), "coins: points / 10 + power, fine 3 min");
    EXPECT_EQ(text("Missions/Game10/StartPanel/Box/Band2/Pays"), "coins: 777 + power, rep. +30");

    const std::int32_t money = mm().Money, reputation = mm().Autoritate;
    tap("Missions/Game10/StartPanel/Box/Start");
    EXPECT_EQ(mm().Money, money - 250);
    h->advance(5.0);
    // Its own board plays: the covers are up in its play area.
    EXPECT_TRUE(shown("Missions/Game10/Play/Pairs/0"));
    EXPECT_FALSE(shown("Missions/Game4"));
    h->advance(59.5);  // the score is set just before the 65 s from the start are up
    tenth().PointCounter = 460;
    h->advance(0.6);
    ASSERT_TRUE(shown("Missions/Game10/EndPanel"));
    EXPECT_EQ(mm().Money, money - 250 + 777 + mm().Power);
    EXPECT_EQ(mm().Autoritate, reputation + 30);
    EXPECT_EQ(tenth().EndText[0]->text(), " - Excellent result! Great job!");
    EXPECT_EQ(text("Missions/Game10/EndPanel/Box/VerdictWord"), "Excellent");
    // The shipped pair matching still grades by its own row.
    EXPECT_EQ(h->get<Game4>(0).grade(460).moneyko, mission(4).grade(460).moneyko);
    EXPECT_NE(h->get<Game4>(0).grade(460).moneyko, 777);
}

// Without a lent table the scene is the shipped one: nine missions, eight monitor pictures.
TEST_F(MissionGame, TheShippedSceneKeepsItsNineMissions) {
    EXPECT_EQ(h->all<VzlomOn>().size(), 9u);
    EXPECT_EQ(h->all<Game4>().size(), 1u);
    EXPECT_EQ(h->find("Missions/Game10"), nullptr);
    EXPECT_EQ(h->find("MissionMenu/More"), nullptr) << "one page holds the nine";
    int monitors = 0;
    for (int n = 1; n <= 9; ++n) {
        if (SceneObject* root = h->find("Missions/Game" + std::to_string(n))) monitors += root->find_child("Monitor") ? 1 : 0;
    }
    EXPECT_EQ(monitors, 8);
}

}  // namespace
}  // namespace vzlom::test
