// Card order: the keyed shuffle, the deal, the phases and their countdowns, right and wrong
// cards, and the single end of the attempt.
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/G7Logic.hpp"
#include "missions/Game7.hpp"
#include "support/controller_stand_in.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

TEST(KeyedShuffle, SortsByKeyKeepingTiesInOrder) {
    const std::vector<std::int32_t> numbers{1, 2, 3, 4, 5, 6};
    struct Case {
        std::vector<std::int32_t> keys, expected;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6}},
        {{2, 1, 1, 1, 1, 1}, {2, 3, 4, 5, 6, 1}},
        {{5, 4, 3, 2, 1, 1}, {5, 6, 4, 3, 2, 1}},
        {{0, 4, 0, 4, 0, 4}, {1, 3, 5, 2, 4, 6}},
    };
    for (const Case& c : cases) EXPECT_EQ(G7Logic::keyed_order(numbers, c.keys), c.expected);
}

TEST(KeyedShuffle, KeysDrawnOncePerElementInRange) {
    Random r(7);
    for (int i = 0; i < 200; ++i) {
        const auto n = G7Logic::Keys::number_key(r);
        const auto p = G7Logic::Keys::picture_key(r);
        EXPECT_TRUE(n >= 1 && n <= 5);
        EXPECT_TRUE(p >= 0 && p <= 4);
    }
    // Keys are drawn in list order: the shuffle matches ordering by the same draws.
    Random a(3), b(3);
    const std::vector<std::int32_t> list{1, 2, 3, 4, 5, 6};
    std::vector<std::int32_t> keys;
    for (int i = 0; i < 6; ++i) keys.push_back(G7Logic::Keys::number_key(b));
    EXPECT_EQ(G7Logic::keyed_shuffle(list, a, &G7Logic::Keys::number_key), G7Logic::keyed_order(list, keys));
}

struct Cards {
    test::ControllerStandIn stand_in;  // outlives the scene that points to it
    test::World w;
    Game7* ctrl = nullptr;
    G7Logic* logic = nullptr;
    Text* count = nullptr;
    SceneObject* end_panel = nullptr;

    explicit Cards(std::uint64_t seed = 1) {
        w.random.reseed(seed);
        ctrl = &w.scene.add_object("Ctrl").add<Game7>();
        end_panel = &w.scene.add_object("End");
        end_panel->set_active(false);
        ctrl->EndPanel = end_panel;
        stand_in.wire(w.scene, *ctrl);
        count = &w.scene.add_object("Count").add<Text>();
        SceneObject& root = w.scene.add_object("Cards");
        logic = &root.add<G7Logic>();
        logic->gg = ctrl;
        logic->CountText = count;
        logic->Number = {1, 2, 3, 4, 5, 6};
        G7Logic* l = logic;
        for (int i = 0; i < 6; ++i) {
            SceneObject& card = root.add_child(std::to_string(i));
            card.add<Image>("c" + std::to_string(i));
            card.add<Button>([l](SceneObject& o) { l->Click(o); });
            SceneObject& number = card.add_child("Number");
            number.add<Text>();
            SceneObject& shutter = card.add_child("Shutter");
            auto& img = shutter.add<Image>("shutter");
            img.set_fill(0.0f);
            logic->Cards.push_back(&card);
            logic->NumberText.push_back(&number);
            logic->Closed.push_back(&img);
            logic->Sprites.push_back("c" + std::to_string(i));
        }
        ctrl->Obj = logic->Cards;
        w.start();
    }
    SceneObject& card(int i) { return *logic->Cards[static_cast<std::size_t>(i)]; }
    const Sprite& picture(int i) { return card(i).component<Image>()->sprite(); }
    bool open(int i) { return card(i).component<Button>()->interactable(); }
    std::string number(int i) { return logic->NumberText[static_cast<std::size_t>(i)]->component<Text>()->text(); }
    // Memorize (11 s), closing (20 steps), 0.1 s, opening (20 steps): to the first frame of
    // the answer phase, when the cards open.
    void to_answer_phase() {
        for (int f = 0; f < 60 * 15 && count->text() != "30 sec"; ++f) w.frame();
        ASSERT_EQ(count->text(), "30 sec");
        ASSERT_TRUE(open(0));
    }
    // The card that now shows the picture that had number n.
    int card_with_number(int n) {
        for (int i = 0; i < 6; ++i)
            if (picture(i) == logic->Sprites[static_cast<std::size_t>(n - 1)] && card(i).active()) return i;
        return -1;
    }
};

TEST(G7Logic, DealWritesEachNumberOnceAndMapsNumbersToPictures) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Cards c(seed);
        c.logic->index = 4;
        c.logic->Generation();
        EXPECT_EQ(c.logic->index, 0);
        std::vector<std::string> labels;
        for (int i = 0; i < 6; ++i) {
            labels.push_back(c.number(i));
            EXPECT_TRUE(c.logic->NumberText[static_cast<std::size_t>(i)]->active());
            // Card i showed number sorted[i], so that number's picture is card i's.
            EXPECT_EQ(c.logic->Sprites[static_cast<std::size_t>(c.logic->sorted[static_cast<std::size_t>(i)] - 1)], c.picture(i));
        }
        std::sort(labels.begin(), labels.end());
        EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"})) << "seed " << seed;
    }
}

TEST(G7Logic, PhasesCountDownAndCardsWaitForTheAnswerPhase) {
    Cards c;
    c.logic->Generation();
    EXPECT_EQ(c.count->text(), "10 sec");
    for (int i = 0; i < 6; ++i) c.w.tap(c.card(i));
    EXPECT_EQ(c.logic->index, 0) << "no taps while memorizing";
    EXPECT_EQ(c.ctrl->PointCounter, 0);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(c.card(i).active());
    c.w.advance(1.0);
    EXPECT_EQ(c.count->text(), "9 sec");
    c.w.advance(9.0);
    EXPECT_EQ(c.count->text(), "0 sec");
    c.w.advance(1.0);  // 11 s: the shutters start closing, one step a frame
    EXPECT_FLOAT_EQ(c.logic->Closed[0]->fill(), 0.05f);
    c.w.advance(19.0 / 60.0);
    EXPECT_FLOAT_EQ(c.logic->Closed[0]->fill(), 1.0f);
    EXPECT_TRUE(c.logic->NumberText[0]->active());
    c.w.frame();  // closed: the shuffle hides the numbers
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(c.logic->NumberText[static_cast<std::size_t>(i)]->active());
    c.w.tap(c.card(c.card_with_number(1)));
    EXPECT_EQ(c.logic->index, 0) << "nor while the shutters move";
    c.w.advance(26.0 / 60.0);  // 0.1 s, then 20 opening steps
    EXPECT_EQ(c.logic->Closed[0]->fill(), 0.0f);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(c.open(i));
    EXPECT_EQ(c.count->text(), "30 sec");
    // The pictures were only reordered.
    std::vector<Sprite> now, before = c.logic->Sprites;
    for (int i = 0; i < 6; ++i) now.push_back(c.picture(i));
    std::sort(now.begin(), now.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(now, before);
}

TEST(G7Logic, SixRightCardsScoreThreeHundredAndEndOnce) {
    Cards c;
    c.ctrl->PointCounter = 40;  // carried over from an earlier attempt
    c.logic->Generation();
    c.to_answer_phase();
    for (int n = 1; n <= 6; ++n) {
        const int i = c.card_with_number(n);
        ASSERT_GE(i, 0);
        ASSERT_TRUE(c.w.tap(c.card(i)));
        EXPECT_FALSE(c.card(i).active());
        EXPECT_EQ(c.logic->index, n);
    }
    EXPECT_EQ(c.ctrl->PointCounter, 340);
    EXPECT_TRUE(c.end_panel->active()) << "the sixth card ends the attempt at once";
    c.end_panel->set_active(false);
    c.w.advance(40.0);
    EXPECT_FALSE(c.end_panel->active()) << "the countdown does not end it again";
}

TEST(G7Logic, WrongCardLocksFiveSecondsAndScoresNothing) {
    Cards c;
    c.logic->Generation();
    c.to_answer_phase();
    const int wrong = c.card_with_number(2);
    ASSERT_TRUE(c.w.tap(c.card(wrong)));
    EXPECT_EQ(c.ctrl->PointCounter, 0);
    EXPECT_EQ(c.logic->index, 0);
    EXPECT_TRUE(c.card(wrong).active());
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(c.open(i));
    c.w.advance(299.0 / 60.0);
    EXPECT_FALSE(c.open(0));
    c.w.frame();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(c.open(i));
    ASSERT_TRUE(c.w.tap(c.card(c.card_with_number(1))));
    EXPECT_EQ(c.ctrl->PointCounter, 50);
}

TEST(G7Logic, AnswerCountdownEndsTheAttemptOneSecondAfterZero) {
    Cards c;
    c.logic->Generation();
    c.to_answer_phase();
    ASSERT_TRUE(c.w.tap(c.card(c.card_with_number(1))));
    c.w.advance(30.0);
    EXPECT_EQ(c.count->text(), "0 sec");
    EXPECT_FALSE(c.end_panel->active());
    c.w.advance(1.0);
    EXPECT_TRUE(c.end_panel->active());
    EXPECT_EQ(c.ctrl->PointCounter, 50);
}

TEST(G7Logic, NextDealShowsNumbersAgainAndStartsClean) {
    Cards c;
    c.logic->Generation();
    c.to_answer_phase();
    ASSERT_TRUE(c.w.tap(c.card(c.card_with_number(1))));
    ASSERT_TRUE(c.w.tap(c.card(c.card_with_number(3))));  // wrong: a lock runs
    c.w.advance(1.0);
    // A new deal while the old answer countdown and lock still run (a controller that starts
    // over): nothing of the old deal may reach into the new one.
    for (int i = 0; i < 6; ++i) c.card(i).set_active(true);
    c.logic->Generation();
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(c.logic->NumberText[static_cast<std::size_t>(i)]->active());
        EXPECT_EQ(c.logic->Closed[static_cast<std::size_t>(i)]->fill(), 0.0f);
    }
    EXPECT_EQ(c.logic->index, 0);
    EXPECT_EQ(c.count->text(), "10 sec");
    c.w.advance(31.0);  // the old countdown would have ended the attempt by now
    EXPECT_FALSE(c.end_panel->active());
    c.w.advance(12.0);  // the new one ends 11 + 0.8 + 31 seconds after the deal
    EXPECT_TRUE(c.end_panel->active());
}

}  // namespace
}  // namespace vzlom
