// The shipped tables are exactly what the fragments say: same keys in both, the same texts,
// nothing stale. (scripts/gen_languages writes them; this catches a fragment edited without
// running it, and a table edited by hand.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "localization/LocalizationManager.hpp"

namespace vzlom {
namespace {

// Joins the .tsv fragments under parts into one map, loads the two shipped JSON tables with
// from_json, and compares keys first, then texts. The fragment reader doesn't fail on a bad line:
// it notes the problem and goes on, so one run reports them all. In each entry the first text
// belongs to en_US and the second to ru_RU. Keys are compared as ordered lists, so the order of
// items in a table matters as well as its content.
const std::filesystem::path languages = std::filesystem::path(VZLOM_SOURCE_ASSETS_DIR) / "Languages";

std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The same unescaping as the generator: \n, \t and \\.
std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The second character is skipped with the first, so a backslash already used can't start
        // another escape: backslash, backslash, n gives a backslash and the letter n, not a line
        // break. A backslash before another character, or at the very end, stays as it is.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == 't' || s[i + 1] == '\\')) {
            out += s[i + 1] == 'n' ? '\n' : s[i + 1] == 't' ? '\t' : '\\';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

struct Fragments {
    std::map<std::string, std::pair<std::string, std::string>> entries;
    std::vector<std::string> problems;
};

Fragments read_fragments() {
    Fragments f;
    std::map<std::string, std::string> where;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(languages / "parts")) {
        if (e.path().extension() == ".tsv") files.push_back(e.path());
    }
    // A directory is listed in no set order. Sorting fixes which of two files with the same key
    // counts as the first.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::istringstream in(read(file));
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            // The file is read in binary and getline removes only the line feed, so a carriage
            // return would otherwise end up in the last text.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#') continue;
            const std::string at = file.filename().string() + ":" + std::to_string(number);
            std::vector<std::string> fields;
            std::size_t start = 0;
            // Splits at real tabs before unescaping, so a tab inside a text must be written as an
            // escape. A line with two tabs gives three fields, even when the last one is empty.
            for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
                fields.push_back(line.substr(start, tab - start));
            }
            fields.push_back(line.substr(start));
            if (fields.size() != 3) {
                f.problems.push_back(at + ": " + std::to_string(fields.size()) + " fields");
                continue;
            }
            // On a repeated key emplace keeps the first entry, and its place in the map of places
            // stays too, so the message can name both lines.
            if (!f.entries.emplace(fields[0], std::make_pair(unescape(fields[1]), unescape(fields[2]))).second) {
                f.problems.push_back(at + ": key " + fields[0] + " also at " + where[fields[0]]);
                continue;
            }
            where[fields[0]] = at;
        }
    }
    return f;
}

std::vector<LocalizationItem> read_table(const std::string& name) {
    LocalizationData data;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and can't stand in a
    // function that returns one.
    const ParseResult r = from_json(read(languages / (name + ".json")), data);
    EXPECT_TRUE(r.clean()) << name << ": " << r.error;
    return data.items;
}

TEST(LanguageTables, HoldExactlyTheFragmentsInBothLanguages) {
    const Fragments f = read_fragments();
    for (const auto& p : f.problems) ADD_FAILURE() << p;
    // Without this, no fragments and two empty tables would count as a match.
    ASSERT_FALSE(f.entries.empty());

    const auto en = read_table("en_US");
    const auto ru = read_table("ru_RU");
    std::vector<std::string> en_keys, ru_keys, fragment_keys;
    for (const auto& i : en) en_keys.push_back(i.key);
    for (const auto& i : ru) ru_keys.push_back(i.key);
    for (const auto& [k, v] : f.entries) fragment_keys.push_back(k);
    // The map yields its keys sorted by bytes, so a table with the right keys in another order
    // fails here.
    EXPECT_EQ(en_keys, fragment_keys) << "run scripts/gen_languages";
    EXPECT_EQ(ru_keys, en_keys);
    EXPECT_EQ(std::set<std::string>(en_keys.begin(), en_keys.end()).size(), en_keys.size()) << "a key twice";

    for (const auto& i : en) {
        auto it = f.entries.find(i.key);
        // A key without a fragment has already failed the list comparison; here it only must not
        // be dereferenced.
        if (it != f.entries.end()) {
            EXPECT_EQ(i.value, it->second.first) << i.key;
        }
    }
    for (const auto& i : ru) {
        auto it = f.entries.find(i.key);
        if (it != f.entries.end()) {
            EXPECT_EQ(i.value, it->second.second) << i.key;
        }
    }
}

}  // namespace
}  // namespace vzlom
