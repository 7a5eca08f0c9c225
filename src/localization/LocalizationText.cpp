#include "localization/LocalizationText.hpp"

#include "localization/LocalizationManager.hpp"
#include "platform/services.hpp"

namespace vzlom {

void LocalizationText::on_create() {
    if (!localizationManager) localizationManager = LocalizationManager::of(scene());
    if (!text) text = object().component<Text>();
    if (!localizationManager) {
        services().log.warning("LocalizationText \"" + key + "\" on " + object().path() +
                               ": no object tagged \"LocalizationManager\" to follow");
        return;
    }
    // Each label refreshes on its own: one key missing from a table must not keep the labels
    // after it in the old language, nor make the load that announced the change look failed.
    token_ = localizationManager->OnLanguageChanged.subscribe(
        [this] { scene().guarded("language change", [this] { UpdateText(); }); });
    subscribed_ = true;
}

void LocalizationText::on_start() { UpdateText(); }

void LocalizationText::on_destroy() {
    if (subscribed_ && localizationManager) localizationManager->OnLanguageChanged.unsubscribe(token_);
    subscribed_ = false;
}

void LocalizationText::set_key(std::string k) {
    key = std::move(k);
    UpdateText();
}

void LocalizationText::UpdateText() {
    if (!attached()) return;
    if (!localizationManager) localizationManager = LocalizationManager::of(scene());
    if (!text) text = object().component<Text>();
    if (!localizationManager || !text) return;
    text->set_text(localizationManager->GetLocalizedValue(key));
}

std::unique_ptr<Component> LocalizationText::clone() const {
    // The copy finds its own label on the clone and subscribes when it is created there.
    auto c = std::make_unique<LocalizationText>(key);
    c->localizationManager = localizationManager;
    return c;
}

}  // namespace vzlom
