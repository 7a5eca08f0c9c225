// The language manager on a hand-built scene: first-start choice, stored choice, loading,
// lookups, the change event and every way a table can be bad.
#include <gtest/gtest.h>

#include <fstream>

#include "localization/LocalizationManager.hpp"
#include "progress/MonitorClicks.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

// The folders are made first because ofstream does not create them. The temporary stream is closed
// at the end of its statement, so the text is on disk when the function returns.
void write_file(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

const char* const english_table = R"({"items": [{"key": "hello", "value": "Hello"}, {"key": "bye", "value": "Bye"}]})";
const char* const russian_table =
    R"({"items": [{"key": "hello", "value": "Привет"}, {"key": "bye", "value": "Пока"}]})";

// A world with both language tables on disk and a system language of the test's choosing. The path
// in assets is built from w, so w must be declared before it. No manager exists until
// add_manager() or start(), which leaves a test time to change preferences, tables or the asset
// loader.
struct LangWorld {
    test::World w;
    std::filesystem::path assets = w.dir.path() / "assets";
    SceneObject* object = nullptr;
    LocalizationManager* loc = nullptr;
    // Stands in for the main screen: only its record is used, so it is never attached.
    MonitorClicks ee;

    explicit LangWorld(std::string system_language = "en", PlatformKind platform = PlatformKind::other) {
        w.services.assets_dir = assets;
        w.services.system_language = std::move(system_language);
        w.services.platform = platform;
        write_file(assets / "Languages" / "en_US.json", english_table);
        write_file(assets / "Languages" / "ru_RU.json", russian_table);
        ee.saves.Number = 7;  // neither 0 nor 1: shows whether a load wrote it
    }
    // The tag and ee are set before the scene starts, because the language is chosen and loaded
    // during the start and that load writes ee.saves.Number.
    void add_manager() {
        object = &w.scene.add_object("LocalizationManager");
        object->set_tag("LocalizationManager");
        loc = &object->add<LocalizationManager>();
        loc->ee = &ee;
    }
    void start() {
        add_manager();
        w.start();
    }
};

struct SystemLanguageCase {
    const char* system;
    const char* table;
};

// Only the language part counts, in any letter case and with whatever follows "-" or "_" ignored:
// "uk-UA" and "be_BY.UTF-8" choose ru_RU. It must match as a whole, so "rus" gets English, as do
// other languages and an empty name. Russian is stored as number 0 and English as 1.
TEST(LocalizationManager, FirstStartChoosesTheTableBySystemLanguage) {
    const SystemLanguageCase cases[] = {
        {"ru", "ru_RU"}, {"uk", "ru_RU"},    {"be", "ru_RU"},          {"RU", "ru_RU"}, {"uk-UA", "ru_RU"},
        {"be_BY.UTF-8", "ru_RU"}, {"de", "en_US"}, {"en", "en_US"}, {"bg", "en_US"}, {"", "en_US"},
        {"rus", "en_US"}, {"kk", "en_US"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        LangWorld lw(c.system);
        lw.start();
        const bool russian = std::string(c.table) == "ru_RU";
        EXPECT_EQ(lw.w.prefs.get_string("Language"), c.table);
        // The default of -1 tells a number that was never written from a stored 0.
        EXPECT_EQ(lw.w.prefs.get_int("LanguageNum", -1), russian ? 0 : 1);
        EXPECT_EQ(lw.loc->CurrentLanguage(), c.table);
        EXPECT_EQ(lw.loc->GetLocalizedValue("hello"), russian ? "Привет" : "Hello");
        EXPECT_EQ(lw.ee.saves.Number, russian ? 0 : 1);
        EXPECT_TRUE(LocalizationManager::IsReady());
    }
}

TEST(LocalizationManager, StoredChoiceWinsAtALaterStart) {
    LangWorld lw("uk");
    lw.start();
    ASSERT_EQ(lw.loc->CurrentLanguage(), "ru_RU");

    // The device language changed meanwhile; a new scene on the same preferences.
    lw.w.services.system_language = "de";
    // Shares services and preferences with the first scene, as a restart would. By the system
    // language alone "de" would give en_US, so ru_RU can only come from the stored choice.
    Scene second(lw.w.services);
    SceneObject& o = second.add_object("LocalizationManager");
    o.set_tag("LocalizationManager");
    auto& loc = o.add<LocalizationManager>();
    second.start();
    EXPECT_EQ(loc.CurrentLanguage(), "ru_RU");
    EXPECT_EQ(loc.GetLocalizedValue("bye"), "Пока");
    EXPECT_EQ(lw.w.prefs.get_int("LanguageNum", -1), 0);  // written at the first start only
}

// A valid stored name skips the first-start choice, which is the step that writes LanguageNum, so
// that key stays absent.
TEST(LocalizationManager, AStoredLanguageIsNotRewrittenAsLanguageNum) {
    LangWorld lw("ru");
    lw.w.prefs.set_string("Language", "en_US");
    lw.start();
    EXPECT_EQ(lw.loc->CurrentLanguage(), "en_US");
    EXPECT_FALSE(lw.w.prefs.has_key("LanguageNum"));
}

// The number comes from comparing the name with "en_US" exactly: a match gives 1, anything else 0.
// The number is 1 before the misspelled load, so the final 0 proves that the failed call wrote it.
TEST(LocalizationManager, LanguageNumberFollowsTheLoadedName) {
    LangWorld lw;
    lw.start();
    lw.loc->LoadLocalizedText("ru_RU");
    EXPECT_EQ(lw.ee.saves.Number, 0);
    lw.loc->LoadLocalizedText("en_US");
    EXPECT_EQ(lw.ee.saves.Number, 1);
    // Any other name also sets 0, before the load fails.
    EXPECT_THROW(lw.loc->LoadLocalizedText("EN_us"), std::runtime_error);
    EXPECT_EQ(lw.ee.saves.Number, 0);
}

TEST(LocalizationManager, MissingKeyFailsWithTheKeyInQuotes) {
    LangWorld lw;
    lw.start();
    try {
        lw.loc->GetLocalizedValue("no such key");
        FAIL() << "a missing key must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Localized text with key \"no such key\" not found");
    }
    // The failed lookup must not have inserted an empty entry for the key.
    EXPECT_EQ(lw.loc->localizedText.size(), 2u);
    EXPECT_EQ(lw.loc->GetLocalizedValue("hello"), "Hello");
}

// The handler looks up both keys while the event is being raised, so it would throw or record old
// words if the event came before the table was complete. It subscribes after the start, which
// keeps the first load out of the count: one switch, one toggle and one repeat make three.
TEST(LocalizationManager, ChangeEventIsRaisedOncePerSwitchWithTheNewTableComplete) {
    LangWorld lw;
    lw.start();
    std::vector<std::string> seen;
    lw.loc->OnLanguageChanged.subscribe(
        [&] { seen.push_back(lw.loc->GetLocalizedValue("hello") + "/" + lw.loc->GetLocalizedValue("bye")); });

    lw.loc->CurrentLanguage("ru_RU");
    EXPECT_EQ(seen, (std::vector<std::string>{"Привет/Пока"}));
    EXPECT_EQ(lw.w.prefs.get_string("Language"), "ru_RU");
    lw.loc->ToggleLanguage();
    EXPECT_EQ(seen.back(), "Hello/Bye");
    // The same language again rebuilds the table and announces it again.
    lw.loc->CurrentLanguage("en_US");
    EXPECT_EQ(seen.size(), 3u);
}

// A name from a hand-edited preferences file never becomes a path.
TEST(LocalizationManager, UnknownStoredNameFallsBackToTheSystemLanguageAndIsReplaced) {
    // The length is passed so that the string keeps its zero byte and the "x" after it. Built from
    // the literal alone it would stop at the zero and become the valid name "en_US".
    const std::string with_nul("en_US\0x", 7);
    for (const std::string& name : {std::string("../../../../etc/passwd"), std::string("de_DE"), std::string("en_US\n"),
                                   std::string(""), std::string("ru_RU/../en_US"), std::string("en_US.json"), with_nul,
                                   std::string(10000, 'x')}) {
        SCOPED_TRACE(name.substr(0, 40));
        // Android is chosen because its reads go through load_packed_asset, which lets the test
        // record each path that is asked for.
        LangWorld lw("ru", PlatformKind::android);
        std::vector<std::string> asked;
        lw.w.services.load_packed_asset = [&](const std::string& path) -> std::optional<std::string> {
            asked.push_back(path);
            return std::string(english_table);
        };
        // Must be stored before the start, when the manager reads it.
        lw.w.prefs.set_string("Language", name);
        lw.add_manager();
        lw.w.start();
        // Only the shipped table of the device's language is read, never the stored name.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("/Languages/ru_RU.json"), std::string::npos) << asked[0];
        EXPECT_FALSE(lw.loc->localizedText.empty());
        EXPECT_EQ(lw.loc->CurrentLanguage(), "ru_RU");
        EXPECT_EQ(lw.w.prefs.get_string("Language"), "ru_RU");
        // Replacing a bad name counts as a first choice, so LanguageNum is written here, unlike
        // for a valid stored name.
        EXPECT_EQ(lw.w.prefs.get_int("LanguageNum", -1), 0);
        int warned = 0;
        for (const auto& l : lw.w.log.lines()) warned += l.level == LogLevel::warning;
        EXPECT_EQ(warned, 1);
        // The warning shows a bounded piece of the name.
        EXPECT_LT(lw.w.log.lines().back().text.size(), 300u);
    }
}

struct BadTable {
    const char* what;
    const char* text;  // null: no file at all
};

// Only the Russian table is broken and the start uses the English one, so the failure comes at the
// switch, with a good table already loaded. The new table has to be checked in full before it
// replaces the old one: in "item without a key" the first item is fine, yet none of it may show
// up.
TEST(LocalizationManager, BadTableEndsTheLoadAndKeepsThePreviousTableWhole) {
    const BadTable cases[] = {
        {"missing file", nullptr},
        {"not JSON", "{\"items\": [ {\"key\": \"hello\""},
        {"not an object", "[]"},
        {"no items", R"({"things": []})"},
        {"empty object", "{}"},
        {"items not an array", R"({"items": 5})"},
        {"item not an object", R"({"items": ["hello"]})"},
        {"item without a value", R"({"items": [{"key": "hello"}]})"},
        {"item without a key", R"({"items": [{"key": "a", "value": "A"}, {"value": "B"}]})"},
        {"value not a string", R"({"items": [{"key": "hello", "value": 5}]})"},
        {"a key twice", R"({"items": [{"key": "hello", "value": "A"}, {"key": "bye", "value": "B"},
                                        {"key": "hello", "value": "C"}]})"},
        {"a member twice", R"({"items": [{"key": "hello", "value": "A", "value": "B"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LangWorld lw;
        if (c.text) {
            write_file(lw.assets / "Languages" / "ru_RU.json", c.text);
        } else {
            std::filesystem::remove(lw.assets / "Languages" / "ru_RU.json");
        }
        lw.start();
        int announced = 0;
        lw.loc->OnLanguageChanged.subscribe([&] { ++announced; });

        // After the throw the state is mixed: the stored and current names already say ru_RU while
        // the lookups still answer in English. Code that catches this error cannot take
        // CurrentLanguage() as the language of the loaded words.
        EXPECT_THROW(lw.loc->CurrentLanguage("ru_RU"), std::runtime_error);
        EXPECT_EQ(announced, 0);
        EXPECT_EQ(lw.loc->GetLocalizedValue("hello"), "Hello");
        EXPECT_EQ(lw.loc->localizedText.size(), 2u);
        // What the load did before it failed stays done.
        EXPECT_EQ(lw.ee.saves.Number, 0);
        EXPECT_EQ(lw.w.prefs.get_string("Language"), "ru_RU");
        EXPECT_EQ(lw.loc->CurrentLanguage(), "ru_RU");
    }
}

TEST(LocalizationManager, EmptyItemsIsAnEmptyTableNotAnError) {
    LangWorld lw;
    write_file(lw.assets / "Languages" / "en_US.json", R"({"items": []})");
    lw.start();
    EXPECT_TRUE(lw.loc->localizedText.empty());
    EXPECT_FALSE(lw.w.logged("Language table"));
}

// The file on disk holds a different word for "hello", so reading "из пакета" proves that the text
// came from the loader. It is asked once, with the full path under the assets folder.
TEST(LocalizationManager, AndroidReadsThroughThePackedAssetLoader) {
    LangWorld lw("ru", PlatformKind::android);
    std::vector<std::string> asked;
    lw.w.services.load_packed_asset = [&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        return std::string(R"({"items": [{"key": "hello", "value": "из пакета"}]})");
    };
    lw.start();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], lw.assets.string() + "/Languages/ru_RU.json");
    EXPECT_EQ(lw.loc->GetLocalizedValue("hello"), "из пакета");

    // A loader that reports an error ends the load like a missing file.
    lw.w.services.load_packed_asset = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    EXPECT_THROW(lw.loc->CurrentLanguage("en_US"), std::runtime_error);
    EXPECT_EQ(lw.loc->GetLocalizedValue("hello"), "из пакета");
}

}  // namespace
}  // namespace vzlom
