#include "platform/service_set.hpp"

#include <optional>

#include "platform/files.hpp"

namespace vzlom {

ServiceSet::ServiceSet(Log& log, LocalClock& clock, PrimaryAdNetwork& primary_ads, SecondAdNetwork& second_ads,
                       const ServiceSettings& settings)
    : random_(settings.seed),
      files_(settings.data_dir, &log),
      prefs_(&files_, &log),
      services_(log, random_, clock, files_, prefs_) {
    services_.primary_ads = &primary_ads;
    services_.second_ads = &second_ads;
    services_.assets_dir = settings.assets_dir;
    services_.platform = settings.platform;
    services_.system_language = settings.system_language;
    // Desktop builds read packed assets straight from the assets folder; a relative path is
    // taken inside it.
    services_.load_packed_asset = [dir = settings.assets_dir](const std::string& path) -> std::optional<std::string> {
        std::filesystem::path p(path);
        if (p.is_relative()) p = dir / p;
        return read_file(p);
    };
}

}  // namespace vzlom
