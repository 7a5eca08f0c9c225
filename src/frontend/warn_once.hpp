#pragma once
// One warning per problem, not one a frame: a missing picture or font is drawn (as a plain
// rectangle, or not at all) every frame, but said once.
#include <set>
#include <string>

#include "platform/log.hpp"

namespace vzlom {

class WarnOnce {
public:
    explicit WarnOnce(Log* log) : log_(log) {}
    // Logs `text` the first time `key` is seen; later calls with the same key say nothing.
    void operator()(const std::string& key, const std::string& text) {
        if (!said_.insert(key).second) return;
        if (log_) log_->warning(text);
    }

private:
    Log* log_;
    std::set<std::string> said_;
};

}  // namespace vzlom
