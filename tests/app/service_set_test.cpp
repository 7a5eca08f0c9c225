// The services of a run, built in one place: nothing left null, the packed-asset loader reads
// inside the assets folder, and the files and preferences live in the data folder.
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/simulated_ads.hpp"
#include "platform/service_set.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

TEST(ServiceSet, FillsEveryServiceAndReadsAssetsFromItsFolder) {
    test::TempDir data, assets;
    std::ofstream(assets.path() / "table.json") << "{}";
    Log log;
    test::FixedClock clock;
    SimulatedPrimaryAds primary;
    SimulatedSecondAds second;
    ServiceSet set(log, clock, primary, second,
                   ServiceSettings{data.path(), assets.path(), 7, PlatformKind::android, "ru"});
    Services& services = set.services();
    EXPECT_EQ(&services.log, &log);
    EXPECT_EQ(&services.clock, &clock);
    EXPECT_EQ(&services.random, &set.random());
    EXPECT_EQ(&services.files, &set.files());
    EXPECT_EQ(&services.prefs, &set.prefs());
    EXPECT_EQ(services.primary_ads, &primary);
    EXPECT_EQ(services.second_ads, &second);
    EXPECT_EQ(services.files.folder(), data.path());
    EXPECT_EQ(services.assets_dir, assets.path());
    EXPECT_TRUE(services.is_mobile());
    EXPECT_EQ(services.system_language, "ru");
    ASSERT_TRUE(services.load_packed_asset);
    EXPECT_EQ(services.load_packed_asset("table.json"), std::optional<std::string>("{}"));
    EXPECT_EQ(services.load_packed_asset((assets.path() / "table.json").string()), std::optional<std::string>("{}"));
    EXPECT_EQ(services.load_packed_asset("missing.json"), std::nullopt);
}

}  // namespace
}  // namespace vzlom
