#pragma once
// Plain records as pretty-printed JSON, keys in declaration order. A record type declares
// its field list once, beside the struct:
//
//     struct Save { std::int32_t TurorialEnd = 0; float energy = 1.0f; ... };
//     inline void describe(Save& r, vzlom::FieldList& f) {
//         f.add("TurorialEnd", r.TurorialEnd);
//         f.add("energy", r.energy);
//     }
//
// Parsing starts from the record as it is (a default-constructed one): present keys set
// their fields, absent keys keep them, unknown keys are ignored. A value that does not fit
// its field (a string for an int, 1e300 for an int, a fraction for an int) keeps the field
// as it was and is reported. Game code never sees the JSON library.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vzlom {

class FieldList;

// An array of nested records (the language table's items).
struct RecordArrayRef {
    std::function<std::size_t()> size;
    std::function<void(std::size_t)> resize;
    std::function<void(std::size_t, FieldList&)> describe_element;
};

struct FieldRef {
    std::string_view name;
    std::variant<std::int32_t*, float*, bool*, std::string*, std::vector<std::int32_t>*,
                 std::vector<bool>*, RecordArrayRef>
        target;
};

class FieldList {
public:
    void add(std::string_view name, std::int32_t& v) { fields_.push_back({name, &v}); }
    void add(std::string_view name, float& v) { fields_.push_back({name, &v}); }
    void add(std::string_view name, bool& v) { fields_.push_back({name, &v}); }
    void add(std::string_view name, std::string& v) { fields_.push_back({name, &v}); }
    void add(std::string_view name, std::vector<std::int32_t>& v) { fields_.push_back({name, &v}); }
    void add(std::string_view name, std::vector<bool>& v) { fields_.push_back({name, &v}); }
    template <class R>
    void add(std::string_view name, std::vector<R>& v) {
        RecordArrayRef ref;
        ref.size = [&v] { return v.size(); };
        ref.resize = [&v](std::size_t n) { v.resize(n); };
        ref.describe_element = [&v](std::size_t i, FieldList& f) { describe(v[i], f); };
        fields_.push_back({name, std::move(ref)});
    }
    const std::vector<FieldRef>& fields() const { return fields_; }

private:
    std::vector<FieldRef> fields_;
};

struct ParseResult {
    bool ok = false;                    // the text was a JSON object and was read
    std::string error;                  // why not, when !ok
    std::vector<std::string> warnings;  // fields that kept their value, and why
    bool duplicate_keys = false;        // some key occurred twice (the last one won)
};

// Serialization of a described field list.
std::string write_json(const FieldList& fields);
ParseResult read_json(std::string_view text, const FieldList& fields);

template <class R>
std::string to_json(const R& record) {
    FieldList f;
    describe(const_cast<R&>(record), f);
    return write_json(f);
}

template <class R>
ParseResult from_json(std::string_view text, R& record) {
    FieldList f;
    describe(record, f);
    return read_json(text, f);
}

}  // namespace vzlom
