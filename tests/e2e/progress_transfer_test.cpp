// Progress moved between devices through the settings: an export from one game imported in
// another replaces both records field by field, keeps the replaced progress as a backup,
// brings the language along and starts the game cold; a hostile document changes nothing.
// And the notice that saves are failing, there while they fail and gone once one lands.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "app/harness.hpp"
#include "localization/LocalizationManager.hpp"
#include "platform/digest.hpp"
#include "platform/files.hpp"
#include "platform/prefs.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"
#include "scene/progress_transfer.hpp"
#include "shop/Buyaccessories.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

namespace fs = std::filesystem;

struct Device {
    std::unique_ptr<Harness> h;
    Device(const fs::path& data, const fs::path& transfer, LocalTime now, const std::string& language = "en") {
        HarnessOptions o;
        o.data_dir = data;
        o.transfer_dir = transfer;
        o.now = now;
        o.system_language = language;
        h = std::make_unique<Harness>(o);
        h->start();
        h->frame();
    }
    SceneObject& at(const std::string& path) {
        SceneObject* o = h->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Progress of its own: coins, reputation, a fine, an item bought and its power.
    void play(std::int32_t coins, std::int32_t reputation, bool fine, float energy, std::int32_t power = 45) {
        MonitorClicks& ee = h->get<MonitorClicks>();
        Moneys& mm = h->get<Moneys>();
        mm.Money = ee.saves.Money = coins;
        mm.Autoritate = ee.saves.Autoritate = reputation;
        ee.saves.FineIsActive = fine ? 1 : 0;
        ee.saves.FineCounter = fine ? 240 : 0;
        ee.saves.energy = energy;
        ee.saves.TurorialEnd = ee.saves.FirstPanel = 1;
        Saves& shop = h->get<Buyaccessories>().save;
        shop.ButtonCorpus[0] = 1;
        shop.CorpusIndex = 0;
        if (power > 0) {
            shop.ButtonVideocards[2] = 1;
            shop.VideocardsIndex = 2;
            shop.VideocardsPower = power;
        }
        ASSERT_TRUE(ee.save_progress());
    }
    std::string file(const char* name) { return h->services().files.read(name).value_or(""); }
    void tap(const std::string& path) { h->tap(at(path)); }
};

std::vector<fs::path> files_named(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    }
    return out;
}

Save player_of(const std::string& text) {
    Save r;
    EXPECT_TRUE(from_json(text, r).clean());
    return r;
}
Saves shop_of(const std::string& text) {
    Saves r = initial_shop_record();
    EXPECT_TRUE(from_json(text, r).clean());
    return r;
}

TEST(ProgressTransfer, AnExportImportedElsewhereReplacesBothRecordsAndStartsCold) {
    test::TempDir dir;
    const fs::path moved = dir.path() / "downloads";
    const LocalTime phone_time{2026, 12, 22, 9, 0, 0};
    Device phone(dir.path() / "phone", moved, phone_time, "ru");
    phone.play(1234, 17, true, 0.3f);
    phone.tap("Main/HUD/Settings");
    phone.tap("Settings/SettingsPanel/Box/Export");
    EXPECT_TRUE(phone.at("Settings/TransferPanel").active_in_hierarchy());
    const auto exports = files_named(moved, "vzlom-progress-");
    ASSERT_EQ(exports.size(), 1u);
    const std::string phone_player = phone.file(player_record_file);
    const std::string phone_shop = phone.file(shop_record_file);
    // The export's stamp is the moment of the export: the joint save ran first.
    EXPECT_EQ(player_of(phone_player).Hour, 9);

    // The desktop has progress of its own, later in the day.
    Device desk(dir.path() / "desk", moved, {2026, 12, 22, 12, 30, 0});
    desk.play(5, 1, false, 0.9f, 0);
    const std::string desk_player = desk.file(player_record_file);
    desk.tap("Main/HUD/Settings");
    desk.tap("Settings/SettingsPanel/Box/Import");
    ASSERT_TRUE(desk.at("Settings/TransferPanel/Box/Confirm").active_in_hierarchy());
    const std::string asked = desk.at("Settings/TransferPanel/Box/Text").component<Text>()->text();
    EXPECT_NE(asked.find("5 → 1234"), std::string::npos) << asked;
    EXPECT_NE(asked.find("0 → 45"), std::string::npos) << asked;
    // A mark in the scene that is about to go: a new scene has none. (A new component may
    // well take the old one's address once that is freed, so addresses tell nothing.)
    desk.h->scene().add_object("OldSceneMark");
    desk.tap("Settings/TransferPanel/Box/Confirm");

    // Both records, field by field, are the exported ones.
    EXPECT_EQ(to_json(player_of(desk.file(player_record_file))), to_json(player_of(phone_player)));
    EXPECT_EQ(to_json(shop_of(desk.file(shop_record_file))), to_json(shop_of(phone_shop)));
    EXPECT_EQ(desk.file(player_record_file), phone_player);
    EXPECT_EQ(desk.file(shop_record_file), phone_shop);
    // A cold start: a new scene, the wallet from the imported record, the fine running again,
    // the language switched, and the time away credited from the imported stamp (three and a
    // half hours: a full bar).
    MonitorClicks& ee = desk.h->get<MonitorClicks>();
    EXPECT_EQ(desk.h->find("OldSceneMark"), nullptr) << "a new scene";
    EXPECT_FALSE(desk.at("Settings/TransferPanel").active_in_hierarchy());
    EXPECT_EQ(desk.h->get<Moneys>().Money, 1234);
    EXPECT_EQ(desk.h->get<Moneys>().Autoritate, 17);
    EXPECT_EQ(ee.saves.FineIsActive, 1);
    EXPECT_FLOAT_EQ(ee.saves.energy, 1.0f);
    EXPECT_EQ(desk.h->services().prefs.get_string("Language"), "ru_RU");
    EXPECT_EQ(desk.h->get<LocalizationManager>().CurrentLanguage(), "ru_RU");
    EXPECT_EQ(desk.h->get<Buyaccessories>().save.VideocardsPower, 45);
    // The replaced progress is kept, and is itself a document that imports.
    const auto backups = files_named(moved, "vzlom-backup-");
    ASSERT_EQ(backups.size(), 1u);
    std::string why;
    const auto kept = read_import(Files(moved).read(backups[0].filename().string()).value_or(""), why);
    ASSERT_TRUE(kept) << why;
    EXPECT_EQ(kept->doc.records.at(player_record_file), desk_player);
    EXPECT_EQ(kept->incoming.coins, 5);
    // The game plays on and saves the imported progress.
    desk.h->advance(31);
    EXPECT_EQ(player_of(desk.file(player_record_file)).Money, 1234);
}

// The envelope decides: anything but a whole, current export of ours is refused with a
// reason and nothing changes. Records inside are held to their loading rules.
TEST(ProgressTransfer, AHostileDocumentIsRefusedAndChangesNothing) {
    ProgressDocument good;
    good.time = "2026-12-22T12:00:00";
    Save p;
    p.Money = 70;
    good.records[player_record_file] = to_json(p);
    good.records[shop_record_file] = to_json(initial_shop_record());
    good.prefs["Language"] = std::string("ru_RU");
    const std::string text = envelope_text(good);
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    auto document = [&](auto change) {
        ProgressDocument d = good;
        change(d);
        return envelope_text(d);
    };
    std::string flipped = text;
    flipped[flipped.find("\"sha256\": \"") + 11] ^= 1;
    std::string code = envelope_code(good);
    struct Case {
        const char* what;
        std::string input;
        EnvelopeRefusal kind;
    };
    const std::vector<Case> cases = {
        {"empty", "", EnvelopeRefusal::not_an_export},
        {"cut in half", text.substr(0, text.size() / 2), EnvelopeRefusal::not_an_export},
        {"a bit flipped in the checksum", flipped, EnvelopeRefusal::checksum},
        {"a record changed", with("\"Money\\\": 70", "\"Money\\\": 99999"), EnvelopeRefusal::checksum},
        {"a save file itself", good.records[player_record_file], EnvelopeRefusal::not_an_export},
        {"foreign JSON", "{\"format\": \"other-game\", \"version\": 1}", EnvelopeRefusal::not_an_export},
        {"an array", "[1, 2, 3]", EnvelopeRefusal::not_an_export},
        {"a newer version", with("\"version\": 1", "\"version\": 2"), EnvelopeRefusal::newer},
        {"a huge version", with("\"version\": 1", "\"version\": 18446744073709551615"), EnvelopeRefusal::newer},
        {"version zero", with("\"version\": 1", "\"version\": 0"), EnvelopeRefusal::not_an_export},
        {"version as text", with("\"version\": 1", "\"version\": \"1\""), EnvelopeRefusal::not_an_export},
        {"huge", text + std::string(70 * 1024, ' '), EnvelopeRefusal::too_large},
        {"a huge code", std::string(envelope_code_prefix) + std::string(100 * 1024, 'A'), EnvelopeRefusal::too_large},
        {"the shop record missing", document([](ProgressDocument& d) { d.records.erase(shop_record_file); }),
         EnvelopeRefusal::records},
        {"an extra record", document([](ProgressDocument& d) { d.records["prefs.json"] = "{}"; }),
         EnvelopeRefusal::records},
        {"a record with none of its keys", document([](ProgressDocument& d) { d.records[player_record_file] = "{}"; }),
         EnvelopeRefusal::records},
        {"a record that is no JSON", document([](ProgressDocument& d) { d.records[shop_record_file] = "{\"Mask"; }),
         EnvelopeRefusal::records},
        {"a record of foreign JSON",
         document([](ProgressDocument& d) { d.records[player_record_file] = "{\"name\": \"x\"}"; }),
         EnvelopeRefusal::records},
        {"a record nested past the records' limit",
         document([](ProgressDocument& d) { d.records[player_record_file] = std::string(600, '[') + std::string(600, ']'); }),
         EnvelopeRefusal::records},
        {"a duplicate key", with("\"version\": 1,", "\"version\": 1, \"version\": 1,"), EnvelopeRefusal::not_an_export},
        {"a preference of an odd type", with("\"Language\": \"ru_RU\"", "\"Language\": [1]"),
         EnvelopeRefusal::not_an_export},
        {"a code cut", code.substr(0, code.size() - 7), EnvelopeRefusal::checksum},
        {"a code with a foreign character", code.substr(0, 20) + "*" + code.substr(21), EnvelopeRefusal::checksum},
        {"a code of a newer version", "VZLOM2:" + code.substr(7), EnvelopeRefusal::newer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EnvelopeRefusal kind = EnvelopeRefusal::none;
        EXPECT_FALSE(read_import(c.input, why, &kind).has_value());
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(static_cast<int>(kind), static_cast<int>(c.kind)) << why;
    }
    // The good document, as a file and as a code (pasted with line breaks), is taken.
    std::string why;
    for (const std::string& ok : {text, code, "  " + code.substr(0, 40) + "\n" + code.substr(40) + "\n"}) {
        const auto c = read_import(ok, why);
        ASSERT_TRUE(c) << why;
        EXPECT_EQ(c->incoming.coins, 70);
        EXPECT_EQ(c->player_text, good.records[player_record_file]);
    }
    // A record with values that do not fit is read by the loading rules: what fits is taken.
    const auto imperfect = read_import(
        document([](ProgressDocument& d) { d.records[player_record_file] = "{\"Money\": 12, \"Power\": \"x\"}"; }), why);
    ASSERT_TRUE(imperfect) << why;
    EXPECT_EQ(imperfect->incoming.coins, 12);
    EXPECT_TRUE(from_json(imperfect->player_text, p).clean());
    // Device keys never travel, whatever the document holds.
    const auto devices = read_import(with("\"Language\": \"ru_RU\"", "\"Language\": \"ru_RU\", \"WindowW\": 5, "
                                                                     "\"LanguageNum\": 1, \"best.mission2\": 300"),
                                     why);
    ASSERT_TRUE(devices) << why;
    EXPECT_EQ(devices->doc.prefs.size(), 2u);
    EXPECT_TRUE(devices->doc.prefs.count("best.mission2"));

    // Through the game: the refusal is shown, no backup is made, no file changes.
    test::TempDir dir;
    Device desk(dir.path() / "desk", dir.path() / "downloads", {2026, 12, 22, 12, 0, 0});
    desk.play(5, 1, false, 0.5f);
    const std::string player = desk.file(player_record_file);
    ASSERT_TRUE(Files(dir.path() / "downloads").write("vzlom-progress-x.json", flipped));
    desk.tap("Main/HUD/Settings");
    desk.tap("Settings/SettingsPanel/Box/Import");
    EXPECT_FALSE(desk.at("Settings/TransferPanel/Box/Confirm").active_in_hierarchy());
    EXPECT_NE(desk.at("Settings/TransferPanel/Box/Text").component<Text>()->text().find("checksum"),
              std::string::npos);
    EXPECT_EQ(desk.file(player_record_file), player);
    EXPECT_TRUE(files_named(dir.path() / "downloads", "vzlom-backup-").empty());
    // Esc closes the panel on top, and only it.
    desk.h->keys().on_escape();
    EXPECT_FALSE(desk.at("Settings/TransferPanel").active_in_hierarchy());
    EXPECT_TRUE(desk.at("Settings/SettingsPanel").active_in_hierarchy());
}

// Saves that fail are told on screen in the player's language, with the reason; the game goes
// on, and the notice goes once a save lands again. What was saved stays as it was.
TEST(ProgressTransfer, AFailingSaveIsToldUntilASaveLandsAgain) {
    struct Case {
        int error;
        const char* language;
        const char* reason;
    };
    const Case cases[] = {
        {ENOSPC, "en", "disk full"},
        {EROFS, "en", "no write access"},
        {EIO, "en", "disk error"},
        {ENOSPC, "ru", "диск заполнен"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        test::TempDir dir;
        Device d(dir.path() / "data", dir.path() / "downloads", {2026, 12, 22, 12, 0, 0}, c.language);
        d.play(10, 0, false, 1.0f);
        const std::string saved = d.file(player_record_file);
        SceneObject& notice = d.at("Settings/SaveNotice");
        EXPECT_FALSE(notice.active_in_hierarchy());
        Files& files = d.h->services().files;
        const int error = c.error;
        files.set_fault_hook([error](FileOp op, const std::string&) { return op == FileOp::write ? error : 0; });
        d.h->get<Moneys>().Money = d.h->get<MonitorClicks>().saves.Money = 11;
        d.h->advance(31);  // the autosave fails
        ASSERT_TRUE(notice.active_in_hierarchy());
        const std::string told = notice.find_child("Text")->component<Text>()->text();
        EXPECT_NE(told.find(c.reason), std::string::npos) << told;
        EXPECT_EQ(d.file(player_record_file), saved);
        d.h->advance(31);  // still failing, still told
        EXPECT_TRUE(notice.active_in_hierarchy());
        files.set_fault_hook({});
        d.h->advance(31);
        EXPECT_FALSE(notice.active_in_hierarchy());
        EXPECT_EQ(player_of(d.file(player_record_file)).Money, 11);
    }
}

}  // namespace
}  // namespace vzlom
