// A purchase reaches the disk at once, in the player record and the shop record together:
// after a kill or a failed write the next start shows it in both or in neither.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "app/harness.hpp"
#include "platform/files.hpp"
#include "platform/save_file.hpp"
#include "progress/MonitorClicks.hpp"
#include "progress/Moneys.hpp"
#include "shop/Buyaccessories.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

constexpr std::int32_t coins = 100000;

std::unique_ptr<Harness> game(const std::filesystem::path& dir) {
    HarnessOptions o;
    o.data_dir = dir;
    auto h = std::make_unique<Harness>(o);
    h->start();
    h->frame();
    return h;
}

void returning_player(const std::filesystem::path& dir) {
    Save s;
    s.TurorialEnd = 1;
    s.FirstPanel = 1;
    s.koeff = 1;
    s.Money = coins;
    Files files(dir);
    ASSERT_TRUE(save_record(files, "Saves.json", s));
}

struct Disk {
    Save player;
    Saves shop;
};
Disk on_disk(const std::filesystem::path& dir) {
    Files files(dir);
    Disk d;
    from_json(files.read("Saves.json").value_or("{}"), d.player);
    from_json(files.read("AccessoriesSave.json").value_or("{}"), d.shop);
    return d;
}

TEST(ShopSaving, APurchaseIsInBothFilesAtOnce) {
    test::TempDir dir;
    returning_player(dir.path());
    auto h = game(dir.path());
    auto& bb = h->get<Buyaccessories>();
    const std::int32_t price = bb.CompPrice[0];
    bb.BuyCorpus(*bb.CompButton[0]);
    // No frame, no autosave, no pause: a kill right now keeps the purchase.
    Disk d = on_disk(dir.path());
    EXPECT_EQ(d.player.Money, coins - price);
    EXPECT_EQ(d.shop.CorpusIndex, 0);
    EXPECT_EQ(d.shop.ButtonCorpus.at(0), 1);
    // The same for a part bought with the case's unlock, and for an attribute.
    bb.BuyRAM(*bb.RamButtons[0]);
    d = on_disk(dir.path());
    EXPECT_EQ(d.player.Money, h->get<Moneys>().Money);
    EXPECT_EQ(d.shop.RAMindex, 0);
    EXPECT_EQ(d.shop.RAMPower, bb.RAMPower[0]);
    EXPECT_FALSE(Files(dir.path()).exists(journal_name));
}

struct FaultCase {
    const char* what;
    std::string file;  // the file whose step fails; empty: every file
    FileOp op;
    bool kept;         // the purchase survives the kill
};

// The purchase and then a pause, with one file's writes failing all the while; killed then,
// and started again on a disk that works.
TEST(ShopSaving, AFailingFileNeverTearsAPurchase) {
    const std::vector<FaultCase> cases = {
        {"shop file cannot be renamed", "AccessoriesSave.json", FileOp::rename, true},
        {"shop file cannot be written", "AccessoriesSave.json", FileOp::write, true},
        {"player file fails to close", "Saves.json", FileOp::write, true},
        {"player file cannot be synced", "Saves.json", FileOp::fsync, true},
        {"no journal can be written", journal_name, FileOp::open, false},
        {"the disk is full", "", FileOp::open, false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        returning_player(dir.path());
        std::int32_t price = 0;
        {
            auto h = game(dir.path());
            auto& bb = h->get<Buyaccessories>();
            price = bb.CompPrice[3];
            h->services().files.set_fault_hook([&c](FileOp op, const std::string& name) {
                return op == c.op && (c.file.empty() || name == c.file) ? ENOSPC : 0;
            });
            bb.BuyCorpus(*bb.CompButton[3]);
            h->pause();
            h->advance(1.0);
            h->services().files.set_fault_hook({});
            // Killed: the harness goes without another write.
        }
        auto h = game(dir.path());
        const std::int32_t money = h->get<Moneys>().Money;
        const std::int32_t owned = h->get<Buyaccessories>().save.CorpusIndex;
        EXPECT_EQ(money == coins - price, owned == 3) << "coins " << money << ", case " << owned;
        EXPECT_EQ(owned == 3, c.kept);
        EXPECT_EQ(money, c.kept ? coins - price : coins);
        EXPECT_FALSE(h->services().files.exists(journal_name));
    }
}

}  // namespace
}  // namespace vzlom
