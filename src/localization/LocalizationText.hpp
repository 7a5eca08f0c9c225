#pragma once
// A label that shows the current language table's entry for one key, refreshed at start and
// after every language change.
#include <string>

#include "platform/components.hpp"
#include "platform/event.hpp"

namespace vzlom {

class LocalizationManager;

class LocalizationText : public Component {
public:
    LocalizationText() = default;
    explicit LocalizationText(std::string k) : key(std::move(k)) {}

    std::string key;
    LocalizationManager* localizationManager = nullptr;
    Text* text = nullptr;

    void on_create() override;
    void on_start() override;
    void on_destroy() override;
    // Shows another key's entry from now on, in this and every later language.
    void set_key(std::string k);
    // A cloned label keeps its key and follows the language on its own copy.
    std::unique_ptr<Component> clone() const override;

protected:
    // A specialised label may replace it; the language-change subscription calls the replacement.
    virtual void UpdateText();

private:
    Event<>::Token token_ = 0;
    bool subscribed_ = false;
};

}  // namespace vzlom
