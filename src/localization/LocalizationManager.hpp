#pragma once
// Chooses the interface language, loads its table of texts, answers lookups by key and
// announces every change of language. Lives on the scene object tagged
// "LocalizationManager", where the labels find it.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/components.hpp"
#include "platform/event.hpp"
#include "platform/record.hpp"

namespace vzlom {

class Buyaccessories;
class MonitorClicks;

// One entry of a table file.
struct LocalizationItem {
    // Absent members keep these markers, so the loader can tell an entry without its key or
    // text (and a file without "items") from an entry that really is empty.
    static constexpr const char* absent = "\x01(absent)";
    std::string key = absent;
    std::string value = absent;
};
inline void describe(LocalizationItem& r, FieldList& f) {
    f.add("key", r.key);
    f.add("value", r.value);
}

// A whole table file: {"items": [{"key": ..., "value": ...}, ...]}.
struct LocalizationData {
    std::vector<LocalizationItem> items;
};
inline void describe(LocalizationData& r, FieldList& f) { f.add("items", r.items); }

class LocalizationManager : public Component {
public:
    // The tables the game ships. A name from anywhere else (the preferences can be edited by
    // hand) is refused before it gets near a file path.
    static constexpr const char* english = "en_US";
    static constexpr const char* russian = "ru_RU";
    static bool is_table_name(const std::string& name);
    // The manager the labels of `scene` follow: the component on the object tagged
    // "LocalizationManager". Searched for once per scene and then remembered until that
    // manager goes (a screen holds hundreds of labels, and each would walk the whole scene).
    static LocalizationManager* of(Scene& scene);
    ~LocalizationManager() override;
    // The first-start choice: Russian for a Russian, Ukrainian or Belarusian system
    // language (an ISO 639-1 code; "uk-UA" or "be_BY.UTF-8" count too), English otherwise.
    static std::string table_for_system_language(const std::string& system_language);

    Buyaccessories* bb = nullptr;  // redrawn after each load
    MonitorClicks* ee = nullptr;   // its saves.Number receives the language number
    std::string currentLanguage;   // the table loaded or loading, as read back from the preferences
    std::unordered_map<std::string, std::string> localizedText;  // replaced on every load
    static inline bool isReady = false;  // a table was loaded at least once; never cleared
    Event<> OnLanguageChanged;           // raised after every completed load

    // First start: store the language chosen from the system language; then load the
    // stored one. Runs before any component starts, so labels find a table at their start.
    void on_create() override;

    // Sets the language number, redraws the shop, reads and parses the table, replaces the
    // map, stores the name, marks ready and announces the change. An unreadable or bad table
    // throws (the engine logs it) after the number and the shop redraw took effect; the
    // previous map then stays whole and nothing is announced.
    void LoadLocalizedText(const std::string& langName);
    // The text for `key`; throws "Localized text with key \"K\" not found" when it has none.
    const std::string& GetLocalizedValue(const std::string& key) const;

    // The property: reading gives currentLanguage; writing stores the name under "Language",
    // reads it back and loads that table.
    const std::string& CurrentLanguage() const { return currentLanguage; }
    void CurrentLanguage(const std::string& langName);
    static bool IsReady() { return isReady; }

    // The settings' language switch: English becomes Russian, anything else English.
    void ToggleLanguage();

private:
    std::string read_table(const std::string& langName, const std::string& path) const;
};

}  // namespace vzlom
