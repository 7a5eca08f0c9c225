#pragma once
// The settings' "Export progress" and "Import progress", the panel that tells how they went
// and asks before an import replaces anything, and the notice that a save is failing.
#include <optional>
#include <string>

#include "platform/components.hpp"
#include "scene/progress_transfer.hpp"

namespace vzlom {

class MonitorClicks;
class LocalizationManager;
struct SceneContext;

// The export and the import, as the settings' buttons run them.
class ProgressTransferPanel : public Component {
public:
    MonitorClicks* ee = nullptr;
    LocalizationManager* lm = nullptr;
    Text* title = nullptr;
    Text* body = nullptr;
    SceneObject* confirm = nullptr;  // "Import", shown while an import waits for a yes
    SceneObject* cancel = nullptr;   // "Close" (Esc presses it); it reads "Cancel" while asking

    // Saves jointly (stamping the time), then hands the document to the front end's port.
    void Export();
    // Reads what the port offers; a good document is summed up against the progress now and
    // waits for Confirm(), anything else is refused with the reason and nothing changes.
    void Import();
    // Keeps the progress now as a backup, writes the imported records as one joint save and
    // the language as a switch does, and asks the front end for a cold start.
    void Confirm();
    void Close();
    bool waiting() const { return candidate_.has_value(); }

private:
    std::string word(const std::string& key) const;
    void show(const std::string& title_key, const std::string& text, bool asking);
    std::optional<ImportCandidate> candidate_;
    std::string from_;
};

// A line over every screen while saves fail: "Progress not saved: disk full", gone once a
// save lands again.
class SaveNotice : public Component {
public:
    Text* label = nullptr;
    LocalizationManager* lm = nullptr;
    void on_start() override;
    void on_destroy() override;
    void refresh();
};

// The settings' row of the two buttons (in the row the settings box leaves free above its
// Close button), the panel over the settings, and the notice. After the link steps: it
// wires the player record and the language manager.
void build_transfer(SceneContext& ctx);

}  // namespace vzlom
