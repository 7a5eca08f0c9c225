// Both languages through the whole game: every label's key is in both shipped tables, the
// first start follows the device, the stored choice wins later, and the settings' switch
// relabels every screen at once.
#include <gtest/gtest.h>

#include "app/harness.hpp"
#include "localization/LocalizationManager.hpp"
#include "localization/LocalizationText.hpp"
#include "platform/components.hpp"
#include "platform/prefs.hpp"
#include "progress/MonitorClicks.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

std::unique_ptr<Harness> game(const std::filesystem::path& data, const std::string& system_language) {
    HarnessOptions o;
    o.data_dir = data;
    o.system_language = system_language;
    auto h = std::make_unique<Harness>(o);
    h->start();
    h->frame();
    return h;
}

std::vector<std::string> missing_key_lines(const Harness& h) {
    std::vector<std::string> out;
    for (const auto& l : h.log()) {
        if (l.text.find("Localized text with key") != std::string::npos) out.push_back(l.text);
    }
    return out;
}

std::string text_at(Harness& h, const std::string& path) {
    SceneObject* o = h.find(path);
    if (!o) return "<no object " + path + ">";
    Text* t = o->component_in_children<Text>();
    return t ? t->text() : "<no label>";
}

TEST(LanguagesInGame, EveryLabelOfTheSceneHasItsTextInBothTables) {
    for (const char* system : {"en", "ru"}) {
        SCOPED_TRACE(system);
        test::TempDir dir;
        auto h = game(dir.path(), system);
        EXPECT_EQ(missing_key_lines(*h), std::vector<std::string>{});
        // The other table, reached by the switch, must cover the same labels.
        h->get<LocalizationManager>().ToggleLanguage();
        EXPECT_EQ(missing_key_lines(*h), std::vector<std::string>{});
        EXPECT_FALSE(h->all<LocalizationText>().empty());
    }
}

TEST(LanguagesInGame, FirstStartFollowsTheDeviceAndLaterStartsTheStoredChoice) {
    struct Case {
        const char* system;
        const char* table;
        const char* offer;
    };
    const Case cases[] = {
        {"uk", "ru_RU", "Посмотрите рекламу, чтобы снять штраф"},
        {"be", "ru_RU", "Посмотрите рекламу, чтобы снять штраф"},
        {"de", "en_US", "Watch an ad to lift the fine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        test::TempDir dir;
        {
            auto h = game(dir.path(), c.system);
            EXPECT_EQ(h->get<LocalizationManager>().CurrentLanguage(), c.table);
            EXPECT_EQ(text_at(*h, "Ads/FineOffer/Box/Text"), c.offer);
            h->pause();  // writes the record, as leaving the app does
        }
        // The device language changed; the game keeps the player's language.
        auto h = game(dir.path(), std::string(c.table) == "ru_RU" ? "en" : "ru");
        EXPECT_EQ(h->get<LocalizationManager>().CurrentLanguage(), c.table);
        EXPECT_EQ(text_at(*h, "Ads/FineOffer/Box/Text"), c.offer);
        EXPECT_EQ(h->get<MonitorClicks>().saves.Number, std::string(c.table) == "en_US" ? 1 : 0);
    }
}

TEST(LanguagesInGame, TheSettingsSwitchRelabelsEveryScreenOncePerPress) {
    test::TempDir dir;
    auto h = game(dir.path(), "en");
    auto& loc = h->get<LocalizationManager>();
    int announced = 0;
    loc.OnLanguageChanged.subscribe([&] { ++announced; });
    SceneObject* language = h->find("Settings/SettingsPanel/Box/Language");
    ASSERT_NE(language, nullptr);
    h->find("Settings/SettingsPanel")->set_active(true);

    h->touch(*language);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(loc.CurrentLanguage(), "ru_RU");
    EXPECT_EQ(h->get<MonitorClicks>().saves.Number, 0);
    EXPECT_EQ(text_at(*h, "Ads/EnergyOffer/Box/Text"), "Посмотрите рекламу, чтобы восполнить энергию");
    EXPECT_EQ(text_at(*h, "Ads/PrimaryAd/Skip"), "Пропустить");
    // Every label shows what the Russian table says for its key.
    for (LocalizationText* l : h->all<LocalizationText>()) {
        Text* t = l->object().component<Text>();
        ASSERT_NE(t, nullptr) << l->object().path();
        if (!loc.localizedText.count(l->key)) {
            ADD_FAILURE() << l->object().path() << ": key " << l->key << " is not in the Russian table";
            continue;
        }
        EXPECT_EQ(t->text(), loc.GetLocalizedValue(l->key)) << l->object().path();
    }

    h->touch(*language);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(loc.CurrentLanguage(), "en_US");
    EXPECT_EQ(h->get<MonitorClicks>().saves.Number, 1);
    EXPECT_EQ(text_at(*h, "Ads/EnergyOffer/Box/Text"), "Watch an ad to refill energy");
    EXPECT_EQ(h->services().prefs.get_string("Language"), "en_US");
}

TEST(LanguagesInGame, AHandEditedLanguageNameNeverBecomesAPath) {
    test::TempDir dir;
    {
        // Only the preferences exist, holding a name that walks out of the assets.
        Files files(dir.path());
        Preferences prefs(&files, nullptr);
        prefs.set_string("Language", "../../../../tmp/evil");
    }
    auto h = game(dir.path(), "en");
    int refused = 0;
    for (const auto& l : h->log()) {
        refused += l.level == LogLevel::warning && l.text.find("is not one the game ships") != std::string::npos;
    }
    EXPECT_EQ(refused, 1);
    // The device's language takes its place at once, and for good.
    EXPECT_EQ(h->get<LocalizationManager>().CurrentLanguage(), "en_US");
    EXPECT_EQ(text_at(*h, "Ads/FineOffer/Box/Text"), "Watch an ad to lift the fine");
    EXPECT_EQ(h->services().prefs.get_string("Language"), "en_US");
    h.reset();
    auto again = game(dir.path(), "ru");
    for (const auto& l : again->log()) EXPECT_EQ(l.text.find("is not one the game ships"), std::string::npos) << l.text;
    EXPECT_EQ(again->get<LocalizationManager>().CurrentLanguage(), "en_US");
}

}  // namespace
}  // namespace vzlom
