// Localized labels: the text at start, after a switch, after destruction, with a missing key.
#include <gtest/gtest.h>

#include <fstream>

#include "localization/LocalizationManager.hpp"
#include "localization/LocalizationText.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// Writes two small language tables to a temporary folder and checks what labels show as the
// language changes. The manager and the labels are added by each test, since their creation order
// is part of what is tested; loc stays null until add_manager runs. Starting the world gives the
// labels their first text, and CurrentLanguage then switches the table and reaches them through
// OnLanguageChanged. Objects added or destroyed after the start get a frame before they are
// checked.
struct LabelWorld {
    test::World w;
    LocalizationManager* loc = nullptr;

    LabelWorld() {
        const auto dir = w.dir.path() / "assets" / "Languages";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "en_US.json") << R"({"items": [{"key": "title", "value": "Shop"},
            {"key": "close", "value": "Close"}, {"key": "only_en", "value": "English only"}]})";
        // The key only_en is left out here on purpose: the missing-key test switches to this table
        // to make one lookup fail.
        std::ofstream(dir / "ru_RU.json") << R"({"items": [{"key": "title", "value": "Магазин"},
            {"key": "close", "value": "Закрыть"}]})";
        // Folder and saved language are set before a manager exists, so whenever one starts it
        // finds these tables and begins in English.
        w.services.assets_dir = w.dir.path() / "assets";
        w.prefs.set_string("Language", "en_US");
    }
    void add_manager() {
        SceneObject& o = w.scene.add_object("Manager");
        // The manager is looked up by this tag; without it labels behave as if there were none.
        o.set_tag("LocalizationManager");
        loc = &o.add<LocalizationManager>();
    }
    // The text begins as "placeholder", which is in neither table, so a label that was not reached
    // can be told from a translated one. LocalizationText gets only the key and has to find the
    // Text on its own object.
    Text& label(const std::string& name, const std::string& key) {
        SceneObject& o = w.scene.add_object(name);
        auto& t = o.add<Text>("placeholder");
        o.add<LocalizationText>(key);
        return t;
    }
};

TEST(LocalizationText, ShowsTheTableTextAtStartWhateverTheCreationOrder) {
    LabelWorld lw;
    Text& before = lw.label("Before", "title");  // created ahead of the manager
    lw.add_manager();
    Text& after = lw.label("After", "close");
    lw.w.start();
    EXPECT_EQ(before.text(), "Shop");
    EXPECT_EQ(after.text(), "Close");
}

TEST(LocalizationText, FollowsEverySwitchAndForgetsDestroyedLabels) {
    LabelWorld lw;
    lw.add_manager();
    Text& a = lw.label("A", "title");
    Text& b = lw.label("B", "close");
    lw.w.start();
    // Taken as a starting value, so the check below needs only the difference of one and not the
    // exact number of subscribers.
    const auto subscribed = lw.loc->OnLanguageChanged.subscriber_count();

    lw.loc->CurrentLanguage("ru_RU");
    EXPECT_EQ(a.text(), "Магазин");
    EXPECT_EQ(b.text(), "Закрыть");

    lw.w.scene.destroy(b.object());
    lw.w.frame();
    EXPECT_EQ(lw.loc->OnLanguageChanged.subscriber_count(), subscribed - 1);
    lw.loc->CurrentLanguage("en_US");  // must not reach the destroyed label
    EXPECT_EQ(a.text(), "Shop");
}

// Labels find the manager once per scene; a manager that goes must not be found again.
TEST(LocalizationText, ALabelMadeAfterItsManagerWasReplacedFollowsTheNewOne) {
    LabelWorld lw;
    lw.add_manager();
    Text& a = lw.label("A", "title");
    lw.w.start();
    ASSERT_EQ(a.text(), "Shop");

    // Its labels go first: a label keeps a plain pointer to the manager it follows.
    lw.w.scene.destroy(a.object());
    lw.w.frame();
    // The old manager is gone, with a frame run, before the new one is added, so the two never
    // share the scene and the lookup has one right answer.
    lw.w.scene.destroy(lw.loc->object());
    lw.w.frame();
    lw.add_manager();
    LocalizationManager* replacement = lw.loc;
    Text& b = lw.label("B", "close");
    lw.w.frame();
    // A lookup that kept the first result would still give the destroyed manager here.
    EXPECT_EQ(LocalizationManager::of(lw.w.scene), replacement);
    replacement->CurrentLanguage("ru_RU");
    EXPECT_EQ(b.text(), "Закрыть");
}

TEST(LocalizationText, AKeyMissingFromOneTableKeepsThatLabelAndNoOther) {
    LabelWorld lw;
    lw.add_manager();
    Text& missing = lw.label("Missing", "only_en");  // subscribed first, fails first
    Text& fine = lw.label("Fine", "title");
    lw.w.start();
    // Shows that the label did get its English text, so keeping it after the switch differs from
    // never having been set.
    ASSERT_EQ(missing.text(), "English only");

    lw.loc->CurrentLanguage("ru_RU");
    EXPECT_EQ(missing.text(), "English only");
    // This label was created after the failing one, so its Russian text proves that a failed
    // lookup doesn't stop the notice from reaching the others.
    EXPECT_EQ(fine.text(), "Магазин");
    EXPECT_TRUE(lw.w.logged("Localized text with key \"only_en\" not found"));
}

TEST(LocalizationText, WithoutATextReferenceUsesTheLabelOnItsObject) {
    LabelWorld lw;
    lw.add_manager();
    SceneObject& o = lw.w.scene.add_object("Label");
    auto& t = o.add<Text>("x");
    auto& l = o.add<LocalizationText>("close");
    // The reference must be empty before the start, or the test would not exercise the fallback to
    // the label on the same object.
    ASSERT_EQ(l.text, nullptr);
    lw.w.start();
    EXPECT_EQ(l.text, &t);
    EXPECT_EQ(t.text(), "Close");
}

TEST(LocalizationText, ACloneFollowsTheLanguageOnItsOwnLabel) {
    LabelWorld lw;
    lw.add_manager();
    Text& tmpl = lw.label("Template", "title");
    lw.w.start();
    SceneObject& parent = lw.w.scene.add_object("Parent");
    // The template is already running and bound to its own Text when it is copied. If the copy
    // kept that reference, the switch below would change the template twice and leave the copy at
    // "Shop".
    SceneObject& copy = lw.w.scene.clone(tmpl.object(), parent);
    lw.w.frame();
    Text* copy_text = copy.component<Text>();
    ASSERT_NE(copy_text, nullptr);
    EXPECT_EQ(copy_text->text(), "Shop");
    lw.loc->CurrentLanguage("ru_RU");
    EXPECT_EQ(copy_text->text(), "Магазин");
    EXPECT_EQ(tmpl.text(), "Магазин");
}

TEST(LocalizationText, WithoutAManagerItWarnsAndKeepsItsText) {
    LabelWorld lw;
    Text& t = lw.label("Alone", "title");
    lw.w.start();
    EXPECT_EQ(t.text(), "placeholder");
    EXPECT_TRUE(lw.w.logged("no object tagged \"LocalizationManager\""));
}

}  // namespace
}  // namespace vzlom
