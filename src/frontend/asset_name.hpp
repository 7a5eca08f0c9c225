#pragma once
// Asset names become file names (sprites/NAME.svg, sounds/NAME.wav). Only plain names are
// let through, so a name can never reach outside the assets folder.
#include <string_view>

namespace vzlom {

inline bool plain_asset_name(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace vzlom
