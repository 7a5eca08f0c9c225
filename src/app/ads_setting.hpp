#pragma once
// The command line's `--ads` setting for the simulated networks.
#include <string>
#include <string_view>

#include "frontend/simulated_ads.hpp"

namespace vzlom {

// "primary=fill|empty|fail-show,second=fill|fail-load|fail-show|fail-init", either part
// optional. False with a message naming the bad part; a bad setting changes nothing.
bool configure_simulated_ads(std::string_view settings, SimulatedPrimaryAds& primary, SimulatedSecondAds& second,
                             std::string& error);

}  // namespace vzlom
