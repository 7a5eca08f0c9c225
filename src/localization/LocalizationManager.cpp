#include "localization/LocalizationManager.hpp"

#include <cctype>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <stdexcept>

#include "platform/files.hpp"
#include "platform/prefs.hpp"
#include "platform/services.hpp"
#include "progress/MonitorClicks.hpp"
#include "shop/Buyaccessories.hpp"

namespace vzlom {

namespace {

// A name as a log line may show it: quoted, control bytes escaped, cut when long (it may
// come from a hand-edited preferences file).
std::string shown_name(const std::string& s) {
    constexpr std::size_t max_shown = 60;
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size() && i < max_shown; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (s.size() > max_shown) out += "...";
    return out + "\"";
}

std::runtime_error table_error(const std::string& langName, const std::string& why) {
    return std::runtime_error("Language table " + shown_name(langName) + " " + why);
}

// The manager found for each scene. An entry leaves with its manager, so it never outlives
// the scene either; scenes on different threads (tests) share the table, hence the lock.
std::mutex found_lock;
std::unordered_map<const Scene*, LocalizationManager*>& found() {
    static std::unordered_map<const Scene*, LocalizationManager*> table;
    return table;
}

}  // namespace

LocalizationManager* LocalizationManager::of(Scene& scene) {
    std::lock_guard<std::mutex> hold(found_lock);
    auto& table = found();
    if (auto it = table.find(&scene); it != table.end()) return it->second;
    SceneObject* o = scene.find_by_tag("LocalizationManager");
    LocalizationManager* m = o ? o->component<LocalizationManager>() : nullptr;
    // A scene without one yet is searched again next time.
    if (m) table.emplace(&scene, m);
    return m;
}

LocalizationManager::~LocalizationManager() {
    std::lock_guard<std::mutex> hold(found_lock);
    auto& table = found();
    for (auto it = table.begin(); it != table.end();) {
        it = it->second == this ? table.erase(it) : std::next(it);
    }
}

bool LocalizationManager::is_table_name(const std::string& name) { return name == english || name == russian; }

std::string LocalizationManager::table_for_system_language(const std::string& system_language) {
    std::string code;
    for (char c : system_language) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return (code == "ru" || code == "uk" || code == "be") ? russian : english;
}

void LocalizationManager::on_create() {
    Preferences& prefs = services().prefs;
    const bool first_start = !prefs.has_key("Language");
    currentLanguage = first_start ? std::string() : prefs.get_string("Language");
    if (first_start || !is_table_name(currentLanguage)) {
        // A first start takes the device's language; so does a hand-edited or damaged
        // preference, for good, so the next start neither warns again nor plays without texts.
        const std::string chosen = table_for_system_language(services().system_language);
        if (!first_start) {
            services().log.warning("the stored language " + shown_name(currentLanguage) +
                                   " is not one the game ships; using " + chosen + " and storing it");
        }
        Preferences::Batch one_write(prefs);
        prefs.set_string("Language", chosen);
        prefs.set_int("LanguageNum", chosen == english ? 1 : 0);
        currentLanguage = chosen;
    }
    LoadLocalizedText(currentLanguage);
}

void LocalizationManager::LoadLocalizedText(const std::string& langName) {
    const std::string path = services().assets_dir.string() + "/Languages/" + langName + ".json";
    if (ee) ee->saves.Number = langName == english ? 1 : 0;
    if (bb) bb->RestoreShop();

    const std::string text = read_table(langName, path);

    LocalizationData data;
    data.items.resize(1);  // kept only when the file has no "items"
    const ParseResult parsed = from_json(text, data);
    if (!parsed.ok) throw table_error(langName, "is not valid JSON: " + parsed.error);
    if (parsed.duplicate_keys) throw table_error(langName, "repeats a member name in " + path);
    if (!parsed.warnings.empty()) throw table_error(langName, "has a bad entry: " + parsed.warnings.front());
    if (data.items.size() == 1 && data.items[0].key == LocalizationItem::absent &&
        data.items[0].value == LocalizationItem::absent) {
        throw table_error(langName, "has no \"items\" array in " + path);
    }

    // Built aside and swapped in whole: a table that fails half-way never replaces a good one.
    std::unordered_map<std::string, std::string> table;
    table.reserve(data.items.size());
    for (std::size_t i = 0; i < data.items.size(); ++i) {
        auto& item = data.items[i];
        if (item.key == LocalizationItem::absent || item.value == LocalizationItem::absent) {
            throw table_error(langName, "has an entry without a key or a value (item " + std::to_string(i) + ")");
        }
        if (!table.emplace(item.key, std::move(item.value)).second) {
            throw table_error(langName, "has the key " + shown_name(item.key) + " twice");
        }
    }
    localizedText = std::move(table);

    Preferences& prefs = services().prefs;
    prefs.set_string("Language", langName);
    currentLanguage = prefs.get_string("Language");
    isReady = true;
    if (OnLanguageChanged.has_subscribers()) OnLanguageChanged.raise();
}

std::string LocalizationManager::read_table(const std::string& langName, const std::string& path) const {
    // Only the shipped names become a path; anything else fails as a missing table would.
    if (!is_table_name(langName)) {
        throw table_error(langName, "not found: the game ships only \"en_US\" and \"ru_RU\"");
    }
    if (services().platform == PlatformKind::android) {
        // The tables sit inside the application package there: the engine's loader fetches
        // them, and we wait for it.
        if (!services().load_packed_asset) throw table_error(langName, "not found: no loader for packed assets");
        auto text = services().load_packed_asset(path);
        if (!text) throw table_error(langName, "not found at " + path);
        return std::move(*text);
    }
    auto text = read_file(path);
    if (!text) {
        std::error_code ec;
        throw table_error(langName, (std::filesystem::exists(path, ec) ? "could not be read from " : "not found at ") + path);
    }
    return std::move(*text);
}

const std::string& LocalizationManager::GetLocalizedValue(const std::string& key) const {
    const auto it = localizedText.find(key);
    if (it == localizedText.end()) throw std::runtime_error("Localized text with key \"" + key + "\" not found");
    return it->second;
}

void LocalizationManager::CurrentLanguage(const std::string& langName) {
    Preferences& prefs = services().prefs;
    prefs.set_string("Language", langName);
    currentLanguage = prefs.get_string("Language");
    LoadLocalizedText(currentLanguage);
}

void LocalizationManager::ToggleLanguage() { CurrentLanguage(currentLanguage == english ? russian : english); }

}  // namespace vzlom
