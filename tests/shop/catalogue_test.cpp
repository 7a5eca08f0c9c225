// The catalogue: sane values, and the documents generated from it kept up to date.
// VZLOM_REGENERATE=1 rewrites docs/progression.md, assets/Languages/parts/shop.tsv and
// assets/Languages/parts/mission_values.tsv (then run scripts/gen_languages for the tables).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scene/catalogue.hpp"
#include "shop/Saves.hpp"

namespace vzlom {
namespace {

using catalogue::Category;

// The parent of the source assets directory, so the documents are read and rewritten in the source
// tree.
std::filesystem::path source_root() { return std::filesystem::path(VZLOM_SOURCE_ASSETS_DIR).parent_path(); }

// Binary mode keeps line ends as they are, so the comparison is exact to the byte. A file that
// cannot be opened gives an empty string, and so the check reports it as out of date.
std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Compares a generated document with the file on disk and rewrites the file first when asked to.
// The comparison runs in both cases, so a failed write is still reported.
void check_generated(const std::filesystem::path& path, const std::string& content) {
    if (const char* r = std::getenv("VZLOM_REGENERATE"); r && std::string(r) == "1") {
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before it is read back below.
        std::ofstream(path, std::ios::binary) << content;
    }
    EXPECT_EQ(read(path), content) << path << " is out of date: run the catalogue tests with VZLOM_REGENERATE=1";
}

TEST(Catalogue, EveryCategoryHasItsItemCountAndRisingPrices) {
    // The counts come from the constants the shop uses, so adding an item to the catalogue alone
    // fails here.
    const std::pair<Category, std::int32_t> counts[] = {
        {Category::cases, item_count::cases},       {Category::monitors, item_count::monitors},
        {Category::videocards, item_count::videocards}, {Category::processors, item_count::processors},
        {Category::plats, item_count::plats},       {Category::ram, item_count::ram},
        {Category::hdd, item_count::hdd},           {Category::masks, item_count::masks},
    };
    for (const auto& [c, n] : counts) {
        const auto& info = catalogue::category(c);
        ASSERT_EQ(static_cast<std::int32_t>(info.items.size()), n) << info.name;
        // Starts at 1 because each item is compared with the one before it. Prices must rise
        // strictly; power may stay equal but must not fall.
        for (std::size_t i = 1; i < info.items.size(); ++i) {
            EXPECT_GT(info.items[i].price, info.items[i - 1].price) << info.name << " " << i;
            EXPECT_GE(info.items[i].power, info.items[i - 1].power) << info.name << " " << i;
        }
    }
    // One factor for each of the five monitors, and the first one must be the factor a new game
    // starts with.
    EXPECT_EQ(catalogue::monitor_koeff().size(), 5u);
    EXPECT_EQ(catalogue::monitor_koeff()[0], catalogue::starting_koeff);
    EXPECT_GE(catalogue::starting_koeff, 1);
}

// Checks the pace of the game with a simulated player whose purchases are listed with their time
// in seconds. A change to a price or an income that makes the shop too quick or too slow fails
// here.
TEST(Catalogue, TheSteadyPlayerBuysTheWholeShopInAFewHours) {
    const auto bought = catalogue::steady_player();
    // Stops the test on a wrong length, since front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(bought.size(), 63u);  // 60 parts for coins and 3 attributes
    EXPECT_EQ(bought.front().category, Category::monitors);
    EXPECT_LT(bought.front().seconds, 120.0);
    double first_case = 0;
    // The scan stops at the first case in the list, which has to come within five minutes, or 300
    // seconds.
    for (const auto& p : bought) {
        if (p.category == Category::cases) {
            first_case = p.seconds;
            break;
        }
    }
    EXPECT_LT(first_case, 5 * 60.0);
    // The last purchase must fall between 7200 and 21600 seconds, so both a shop emptied too soon
    // and an endless one are caught.
    EXPECT_GT(bought.back().seconds, 2 * 3600.0);
    EXPECT_LT(bought.back().seconds, 6 * 3600.0);
}

TEST(Catalogue, ProgressionDocumentIsUpToDate) {
    check_generated(source_root() / "docs" / "progression.md", catalogue::progression_markdown());
}

TEST(Catalogue, ShopLanguageFragmentIsUpToDate) {
    // This file is an input for the language tables, so after it is rewritten the tables have to
    // be generated again.
    check_generated(source_root() / "assets" / "Languages" / "parts" / "shop.tsv", catalogue::language_fragment());
}

TEST(Catalogue, MissionValueTextsAreUpToDate) {
    check_generated(source_root() / "assets" / "Languages" / "parts" / "mission_values.tsv",
                    catalogue::mission_values_fragment());
}

}  // namespace
}  // namespace vzlom
