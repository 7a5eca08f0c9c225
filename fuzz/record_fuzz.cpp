// Hostile text into records. Beyond "no crash, no sanitizer report", two properties must
// hold for any input: a text that fails changes nothing, and whatever a record holds after
// reading writes out and reads back as exactly the same record, cleanly.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fuzz_records.hpp"

namespace {

// Floats compare by bits: -0.0 and 0.0 must not pass for each other.
bool same(const vzlom::fuzz::SaveLike& a, const vzlom::fuzz::SaveLike& b) {
    return a == b && std::memcmp(&a.energy, &b.energy, sizeof a.energy) == 0;
}
bool same(const vzlom::fuzz::TableLike& a, const vzlom::fuzz::TableLike& b) { return a == b; }

template <class R>
void check(std::string_view text) {
    R r;
    const vzlom::ParseResult p = vzlom::from_json(text, r);
    if (!p.ok && !same(r, R{})) std::abort();  // a failed parse assigned something
    if (p.ok && p.error.size()) std::abort();
    const std::string out = vzlom::to_json(r);
    R back;
    const vzlom::ParseResult q = vzlom::from_json(out, back);
    if (!q.clean() || !same(back, r)) std::abort();  // not a faithful round trip
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check<vzlom::fuzz::SaveLike>(text);
    check<vzlom::fuzz::TableLike>(text);
    return 0;
}
