/*
 * Turns the text of the ads setting into switches on the two simulated networks. A first pass
 * splits the text at commas, checks each part and collects it; a second pass applies the collected
 * parts, and runs only if the first met no error.
 */
#include "app/ads_setting.hpp"

#include <utility>
#include <vector>

namespace vzlom {

bool configure_simulated_ads(std::string_view settings, SimulatedPrimaryAds& primary, SimulatedSecondAds& second,
                             std::string& error) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    };
    // Checked whole before anything is applied, so a bad setting changes nothing.
    std::vector<std::pair<std::string, std::string>> parts;
    std::string_view rest = settings;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        // For the last part comma is npos, and substr then takes everything that is left.
        const std::string_view part = trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        // Empty parts are skipped, so an empty setting or a trailing comma, as in "primary=fill,",
        // is accepted.
        if (part.empty()) continue;
        const auto eq = part.find('=');
        if (eq == std::string_view::npos) {
            error = "ads setting \"" + std::string(part) + "\" is not NETWORK=MODE";
            return false;
        }
        const std::string network(trim(part.substr(0, eq)));
        const std::string mode(trim(part.substr(eq + 1)));
        const bool known = (network == "primary" && (mode == "fill" || mode == "empty" || mode == "fail-show")) ||
                           (network == "second" && (mode == "fill" || mode == "fail-load" || mode == "fail-show" ||
                                                    mode == "fail-init"));
        if (!known) {
            error = "ads setting \"" + std::string(part) +
                    "\": expected primary=fill|empty|fail-show or second=fill|fail-load|fail-show|fail-init";
            return false;
        }
        parts.emplace_back(network, mode);
    }
    // Parts apply in the order written and each sets every switch of its network, so a later part
    // for the same network overrides an earlier one. A network that is not named keeps its present
    // state.
    for (const auto& [network, mode] : parts) {
        if (network == "primary") {
            // fail-show still fills, so there is a loaded ad whose show can fail.
            primary.set_fill(mode != "empty");
            primary.set_show_failure(mode == "fail-show" ? "Simulated show failure." : "");
        } else {
            second.set_initialization_failure(mode == "fail-init" ? "Simulated initialization failure." : "");
            second.set_load_failure(mode == "fail-load" ? "Simulated load failure." : "");
            second.set_show_failure(mode == "fail-show" ? "Simulated show failure." : "");
        }
    }
    return true;
}

}  // namespace vzlom
