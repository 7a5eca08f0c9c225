// JSON records: the text we write, and what every kind of hostile text does to a record.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/record.hpp"
#include "platform/test_record_types.hpp"

namespace vzlom::data_test {
namespace {

// Records go out through to_json and come back through from_json, and the tests compare the result
// with an expected record field by field. from_json reads into a record that already holds values,
// so what the target starts with is part of each expectation. A text that does not parse as an
// object gives ok false and leaves the target alone; a value that does not fit its field gives ok
// true, a warning, and the old value in that place. The sample built here differs from the
// defaults in every field, so a field lost on the way cannot pass by matching its default.
Sample changed_sample() {
    Sample s;
    s.count = -123456;
    s.energy = 0.1f * 3;
    s.flag = true;
    s.name = "Взлом \"terminal\"\n\ttab \\ slash";
    // Both ends of the 32-bit range are in the array. The minimum is spelled -2147483647 - 1
    // because 2147483648 does not fit an int, and a literal gets its type before the minus
    // applies.
    s.marks = {0, 1, 1, 0, 1, 0, 0, 2147483647, -2147483647 - 1};
    s.open = {false, true, true, false, false};
    return s;
}

TEST(Record, RoundTripKeepsEveryFieldAndDeclarationOrder) {
    const Sample s = changed_sample();
    const std::string text = to_json(s);
    // Keys come out in the order the field list declares them, not sorted.
    std::size_t last = 0;
    for (const char* key : {"\"count\"", "\"energy\"", "\"flag\"", "\"name\"", "\"marks\"", "\"open\""}) {
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        // The first key passes against last = 0 because the opening brace already takes position
        // 0.
        EXPECT_GT(at, last) << key;
        last = at;
    }
    Sample back;
    // With the three default marks gone, all nine elements have to come from the text.
    back.marks.clear();
    const ParseResult r = from_json(text, back);
    ASSERT_TRUE(r.clean()) << r.error;
    EXPECT_EQ(back, s);
}

TEST(Record, ArraysAreWrittenAsTheirJsonTypes) {
    Sample s;
    s.marks = {1, 0, 1};
    s.open = {true, false};
    const std::string text = to_json(s);
    // The int array holds just 0 and 1, as flags would, and must still come out as numbers; the
    // bool array must not.
    EXPECT_NE(text.find("\"marks\": [1, 0, 1]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"open\": [true, false]"), std::string::npos) << text;
    // The 7 is the default count. The line breaks on both sides pin the indent and show that the
    // field has a line to itself.
    EXPECT_NE(text.find("\n  \"count\": 7,\n"), std::string::npos) << "two-space indent:\n" << text;
}

TEST(Record, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Sample s;
    s.count = 99;  // the caller's initial record supplies what the text lacks
    // Neither unknown key gives a warning, whatever is nested under it, or clean() would fail.
    const ParseResult r = from_json(R"({"energy": 0.5, "unknown": {"deep": [1, 2, {"x": null}]}, "other": 1})", s);
    ASSERT_TRUE(r.clean()) << r.error;
    Sample expected;
    expected.count = 99;
    expected.energy = 0.5f;
    EXPECT_EQ(s, expected);
}

TEST(Record, FloatsReadBackBitIdentical) {
    // The values sit where a short decimal form easily loses a bit: nextafter is one step above
    // 0.9f, denorm_min is the smallest positive float, and 16777217 is 2^24 + 1, which a float
    // already rounds to 16777216.
    const float cases[] = {0.3f,
                           0.1f * 3,
                           1e-7f,
                           1.0f,
                           0.0f,
                           -0.0f,
                           1.0f / 3.0f,
                           FLT_MAX,
                           -FLT_MAX,
                           FLT_MIN,
                           std::numeric_limits<float>::denorm_min(),
                           std::nextafter(0.9f, 1.0f),
                           16777217.0f,
                           -2.5e-38f,
                           0.999f - 0.001f * 7};
    for (float f : cases) {
        Sample s;
        s.energy = f;
        Sample back;
        // No case equals 42, so a value that was skipped on reading shows up. The default 1.0
        // would hide it, being one of the cases.
        back.energy = 42.0f;
        ASSERT_TRUE(from_json(to_json(s), back).clean());
        // The bits are compared because -0.0f == 0.0f holds, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.energy), std::bit_cast<std::uint32_t>(f)) << f;
    }
    // The short form a person would write, not 0.30000001192092896.
    Sample s;
    s.energy = 0.3f;
    // The comma belongs to the search: without it, 0.30000001192092896 would match as well.
    EXPECT_NE(to_json(s).find("\"energy\": 0.3,"), std::string::npos) << to_json(s);
    s.energy = 1.0f;
    EXPECT_NE(to_json(s).find("\"energy\": 1.0,"), std::string::npos) << to_json(s);
}

TEST(Record, WritingNeverThrowsAndAlwaysGivesJson) {
    Sample s;
    // The explicit lengths matter: 5 ends the first part right after the lone lead byte, and 4
    // keeps the leading zero byte, at which a plain C string would end.
    s.name = std::string("cut \xD0", 5) + " bad \xFF\xFE" + std::string("\0nul", 4);
    s.energy = std::numeric_limits<float>::quiet_NaN();
    std::string text;
    ASSERT_NO_THROW(text = to_json(s));
    Sample back;
    const ParseResult r = from_json(text, back);
    // This asks for ok and not clean(), since the null energy is expected to warn.
    ASSERT_TRUE(r.ok) << r.error << "\n" << text;
    // Each bad byte becomes one U+FFFD (EF BF BD): D0 because a space follows it instead of a
    // continuation byte, FF and FE because they occur nowhere in UTF-8. The zero byte is valid and
    // survives.
    EXPECT_EQ(back.name, "cut \xEF\xBF\xBD bad \xEF\xBF\xBD\xEF\xBF\xBD" + std::string("\0nul", 4));
    // JSON has no NaN: it is written as null, and reading keeps the default with a warning.
    EXPECT_FLOAT_EQ(back.energy, 1.0f);
    // The one warning is for energy. The name was repaired while writing, so reading finds nothing
    // wrong with it.
    EXPECT_EQ(r.warnings.size(), 1u);

    s.energy = std::numeric_limits<float>::infinity();
    // A bare Infinity in the text would make the parse fail, so ok shows that something else was
    // written.
    ASSERT_TRUE(from_json(to_json(s), back).ok);
}

TEST(Record, NestedRecordArrays) {
    Table t;
    t.items = {{"start", "Старт"}, {"quit", "Выход"}, {"empty", ""}};
    Table back;
    ASSERT_TRUE(from_json(to_json(t), back).clean());
    EXPECT_EQ(back, t);

    // A bad element keeps what it had (or the defaults past the old end); the rest is read.
    Table partial;
    partial.items = {{"old0", "v0"}, {"old1", "v1"}};
    // Two old items meet four elements. Element 0 is replaced whole; 5 is no object, so item 1
    // stays old1/v1; element 2 is past the old end, so its bad key stays empty while "z" is taken;
    // "x" leaves a default item.
    const ParseResult r = from_json(R"({"items": [{"key": "a", "value": "b"}, 5, {"key": 1, "value": "z"}, "x"]})", partial);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(partial.items.size(), 4u);
    EXPECT_EQ(partial.items[0], (Item{"a", "b"}));
    EXPECT_EQ(partial.items[1], (Item{"old1", "v1"}));
    EXPECT_EQ(partial.items[2], (Item{"", "z"}));
    EXPECT_EQ(partial.items[3], (Item{"", ""}));
    EXPECT_EQ(r.warnings.size(), 3u);
    // Warnings follow element order: the 5, then the key of element 2, then "x". The second one
    // must give the full path to the field.
    EXPECT_NE(r.warnings[1].find("items[2].key"), std::string::npos) << r.warnings[1];
}

// What one hostile text does to a default Sample.
struct Hostile {
    const char* what;
    // A std::string and not a C string, because one case is made of zero bytes.
    std::string text;
    bool ok;                                // parses as a JSON object
    std::function<void(Sample&)> expect;    // the change to the default record (none: unchanged)
    std::size_t warnings = 0;
    // Repeated keys are reported by this flag alone and do not count as warnings; the last value
    // wins.
    bool duplicate = false;
};

// Depth 2 with "[" and "]" gives {"marks": [[]]}.
std::string nested(std::size_t depth, const std::string& open, const std::string& close) {
    std::string s = "{\"marks\": ";
    for (std::size_t i = 0; i < depth; ++i) s += open;
    for (std::size_t i = 0; i < depth; ++i) s += close;
    return s + "}";
}

TEST(Record, HostileTextsHaveDefinedResults) {
    using std::string;
    // Limits come in pairs. 1e400 exceeds a double and fails the parse, while 1e300 parses and
    // merely does not fit an int. 3.4028235e38 lies just above FLT_MAX but rounds down to it;
    // 3.4028236e38 is past the halfway point and would round to infinity. Integers go by notation,
    // so 3.0 and 1e2 are refused. Bad elements keep their place's old value and are not converted:
    // [0, 1, true] over {true, false} gives {true, false, true}.
    const std::vector<Hostile> cases = {
        {"empty", "", false, {}},
        {"blank", " \n\t ", false, {}},
        {"all zeros", string(64, '\0'), false, {}},
        {"array at top", "[1, 2]", false, {}},
        {"string at top", "\"count\"", false, {}},
        {"number at top", "42", false, {}},
        {"null at top", "null", false, {}},
        {"trailing garbage", R"({"count": 1} x)", false, {}},
        {"two objects", "{}{}", false, {}},
        {"comment", R"({/* c */ "count": 1})", false, {}},
        {"byte-order mark", "\xEF\xBB\xBF{\"count\": 3}", true, [](Sample& s) { s.count = 3; }},
        {"cut byte-order mark", "\xEF\xBB{\"count\": 3}", false, {}},
        {"invalid UTF-8", "{\"name\": \"a\xFF\"}", false, {}},
        {"cut UTF-8", "{\"name\": \"\xD0\"}", false, {}},
        {"overlong UTF-8", "{\"name\": \"\xC0\xAF\"}", false, {}},
        {"lone surrogate", R"({"name": "\ud800"})", false, {}},
        {"Cyrillic", "{\"name\": \"\xD0\x92\xD0\xB7\xD0\xBB\xD0\xBE\xD0\xBC\"}", true,
         [](Sample& s) { s.name = "\xD0\x92\xD0\xB7\xD0\xBB\xD0\xBE\xD0\xBC"; }},
        {"duplicate key", R"({"count": 1, "count": 2})", true, [](Sample& s) { s.count = 2; }, 0, true},
        {"nested duplicate", R"({"x": {"a": 1, "a": 2}, "count": 4})", true, [](Sample& s) { s.count = 4; }, 0, true},
        {"NaN literal", R"({"energy": NaN})", false, {}},
        {"Infinity literal", R"({"energy": Infinity})", false, {}},
        {"-Infinity literal", R"({"energy": -Infinity})", false, {}},
        {"1e400", R"({"energy": 1e400})", false, {}},
        {"int: fraction", R"({"count": 12.9})", true, {}, 1},
        {"int: integral float", R"({"count": 3.0})", true, {}, 1},
        {"int: -0.0", R"({"count": -0.0})", true, {}, 1},
        {"int: -0", R"({"count": -0})", true, [](Sample& s) { s.count = 0; }},
        {"int: 1e300", R"({"count": 1e300})", true, {}, 1},
        {"int: 1e2", R"({"count": 1e2})", true, {}, 1},
        {"int: max", R"({"count": 2147483647})", true, [](Sample& s) { s.count = 2147483647; }},
        {"int: min", R"({"count": -2147483648})", true, [](Sample& s) { s.count = -2147483647 - 1; }},
        {"int: max + 1", R"({"count": 2147483648})", true, {}, 1},
        {"int: min - 1", R"({"count": -2147483649})", true, {}, 1},
        {"int: uint64 max", R"({"count": 18446744073709551615})", true, {}, 1},
        {"int: beyond uint64", R"({"count": 99999999999999999999999})", true, {}, 1},
        {"int: true", R"({"count": true})", true, {}, 1},
        {"int: string", R"({"count": "5"})", true, {}, 1},
        {"int: null", R"({"count": null})", true, {}, 1},
        {"int: object", R"({"count": {}})", true, {}, 1},
        {"float: string", R"({"energy": "0.5"})", true, {}, 1},
        {"float: null", R"({"energy": null})", true, {}, 1},
        {"float: bool", R"({"energy": false})", true, {}, 1},
        {"float: beyond float", R"({"energy": 3.5e38})", true, {}, 1},
        {"float: -beyond float", R"({"energy": -1e39})", true, {}, 1},
        {"float: rounds to max", R"({"energy": 3.4028235e38})", true, [](Sample& s) { s.energy = FLT_MAX; }},
        {"float: just past max", R"({"energy": -3.4028236e38})", true, {}, 1},
        {"float: tiny", R"({"energy": 1e-50})", true, [](Sample& s) { s.energy = 0.0f; }},
        {"float: integer", R"({"energy": 5})", true, [](Sample& s) { s.energy = 5.0f; }},
        {"bool: 1", R"({"flag": 1})", true, {}, 1},
        {"bool: string", R"({"flag": "true"})", true, {}, 1},
        {"string: number", R"({"name": 5})", true, {}, 1},
        {"array shorter", R"({"marks": [5]})", true, [](Sample& s) { s.marks = {5}; }},
        {"array longer", R"({"marks": [1, 2, 3, 4, 5]})", true, [](Sample& s) { s.marks = {1, 2, 3, 4, 5}; }},
        {"array empty", R"({"marks": []})", true, [](Sample& s) { s.marks = {}; }},
        {"array: bad element", R"({"marks": [9, "x", 9, 1.5]})", true, [](Sample& s) { s.marks = {9, 0, 9, 0}; }, 2},
        {"array: not an array", R"({"marks": 5})", true, {}, 1},
        {"array: null", R"({"open": null})", true, {}, 1},
        {"bool array: ints", R"({"open": [0, 1, true]})", true, [](Sample& s) { s.open = {true, false, true}; }, 2},
        {"array deep 100000", nested(100000, "[", "]"), false, {}},
        {"object deep 100000", nested(100000, "{\"a\":", "}"), false, {}},
        {"deep but allowed", nested(500, "[", "]"), true, [](Sample& s) { s.marks = {1}; }, 1},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        Sample s;
        const ParseResult r = from_json(c.text, s);
        Sample expected;
        // Calling an empty std::function throws, so rows without a change skip this and expect the
        // plain defaults.
        if (c.expect) c.expect(expected);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(s, expected);
        EXPECT_EQ(r.warnings.size(), c.warnings);
        EXPECT_EQ(r.duplicate_keys, c.duplicate);
        if (!r.ok) {
            EXPECT_FALSE(r.error.empty());
        }
    }
}

TEST(Record, AWarningNamesTheFieldAndWhatItKept) {
    Sample s;
    const ParseResult r = from_json(R"({"count": 12.9})", s);
    // This has to stop the test on failure, because the next line indexes the first warning.
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0], "\"count\" must be an integer from -2147483648 to 2147483647, not 12.9; it keeps 7");
}

TEST(Record, WarningsNeverCutACharacter) {
    // A long Cyrillic string where a bool belongs: the quoted excerpt stops between letters.
    std::string text = "{\"flag\": \"";
    for (int i = 0; i < 40; ++i) text += "\xD0\x96";  // Ж, two bytes each
    text += "\"}";
    Sample s;
    const ParseResult r = from_json(text, s);
    ASSERT_EQ(r.warnings.size(), 1u);
    const std::string& w = r.warnings[0];
    // Each letter is D0 followed by 96, so an excerpt cut inside a letter would hold one D0 more
    // than 96.
    EXPECT_EQ(std::count(w.begin(), w.end(), '\xD0'), std::count(w.begin(), w.end(), '\x96')) << w;
}

// A text cut anywhere either fails and changes nothing, or is the whole document.
template <class R>
void check_every_cut(const R& full, const R& start) {
    // The starting record must differ from the full one, or a cut that changed the target could go
    // unnoticed.
    const std::string text = to_json(full);
    for (std::size_t n = 0; n < text.size(); ++n) {
        R r = start;
        // Cuts fall at every byte, so some land inside a two-byte Cyrillic letter or an escape.
        const ParseResult p = from_json(std::string_view(text).substr(0, n), r);
        if (p.ok) {
            // A shortened text may succeed only if nothing but spaces or line breaks was cut off
            // after the closing brace.
            EXPECT_EQ(text.find_first_not_of(" \n", n), std::string::npos) << "cut at " << n;
            EXPECT_EQ(r, full) << "cut at " << n;
        } else {
            EXPECT_EQ(r, start) << "cut at " << n;
        }
    }
}

TEST(Record, ACutDocumentChangesNothing) {
    check_every_cut(changed_sample(), Sample{});
    Table t;
    t.items = {{"a", "Взлом"}, {"b", "x"}};
    check_every_cut(t, Table{});
}

TEST(Record, HugeTextsDoNotExhaustMemory) {
    // 50 MB of tiny values stops at the value limit instead of building a huge document.
    std::string big(50u << 20, ',');
    // The prefix is exactly 11 bytes, so the replacement shifts nothing and the first free index
    // is 11.
    big.replace(0, 11, "{\"marks\": [");
    // Every second comma becomes a 1, giving 1,1,1 and so on: about 26 million values in 50 MB.
    for (std::size_t i = 11; i < big.size(); i += 2) big[i] = '1';
    // The size is even, so the last three bytes are "1,1"; they become the final 1 and the two
    // closing brackets, and the text stays valid JSON.
    big.replace(big.size() - 3, 3, "1]}");
    Sample t;
    ParseResult r = from_json(big, t);
    EXPECT_FALSE(r.ok);
    // The message must speak of values, which tells the value limit apart from a syntax error.
    EXPECT_NE(r.error.find("values"), std::string::npos) << r.error;
    EXPECT_EQ(t, Sample{});

    // One huge value is read like any other.
    big = "{\"name\": \"" + std::string(4u << 20, 'a') + "\", \"count\": 1}";
    Sample s;
    r = from_json(big, s);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(s.name.size(), 4u << 20);
    // The count stands after the 4 MB string, so it shows that reading went on past it.
    EXPECT_EQ(s.count, 1);
}

}  // namespace
}  // namespace vzlom::data_test
