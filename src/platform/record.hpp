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
#include <cstddef>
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
    // Plain function pointers over the vector, not std::function: a record's field list is
    // built per load and save, and this keeps it cheap and trivially copyable.
    void* vec = nullptr;
    std::size_t (*size_fn)(void*) = nullptr;
    void (*resize_fn)(void*, std::size_t) = nullptr;
    void (*describe_fn)(void*, std::size_t, FieldList&) = nullptr;

    std::size_t size() const { return size_fn(vec); }
    void resize(std::size_t n) const { resize_fn(vec, n); }
    void describe_element(std::size_t i, FieldList& f) const { describe_fn(vec, i, f); }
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
        ref.vec = &v;
        ref.size_fn = [](void* p) { return static_cast<std::vector<R>*>(p)->size(); };
        ref.resize_fn = [](void* p, std::size_t n) { static_cast<std::vector<R>*>(p)->resize(n); };
        ref.describe_fn = [](void* p, std::size_t i, FieldList& f) { describe((*static_cast<std::vector<R>*>(p))[i], f); };
        fields_.push_back({name, ref});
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
    std::size_t keys_found = 0;         // top-level keys that name a field of the record
    // Every present field was taken as written: nothing kept a value, no key repeated.
    bool clean() const { return ok && warnings.empty() && !duplicate_keys; }
};

// Limits that keep hostile text from exhausting the stack or the memory. No record of ours
// comes near them; a text past them does not parse (ok false, nothing assigned).
inline constexpr std::size_t max_json_depth = 512;       // nested arrays and objects
inline constexpr std::size_t max_json_values = 200000;   // values of every kind, keys excluded

// Serialization of a described field list. Writing never throws: a string that is not
// valid UTF-8 is written with U+FFFD in place of the bad bytes. A float that is not finite
// (which JSON cannot hold) is written as null, so reading it back keeps the default.
std::string write_json(const FieldList& fields);
// Parses the whole text first and assigns fields only when it is a JSON object, so a text
// that fails changes nothing. Per field the JSON type and range must fit:
//   int32  a JSON integer within the 32-bit range. Not true/false, not 12.9, not 1e300,
//          and not 3.0 or -0.0 either: a number written with a fraction or exponent is a
//          float in JSON's eyes, and we do not guess what its writer meant ("-0" is 0).
//   float  any JSON number whose magnitude fits a float (0 to 3.4028235e38); tiny values
//          round towards zero as usual.
//   bool   true or false only.   string  a JSON string only.
//   arrays element by element: the vector takes the JSON array's length, a bad element
//          keeps the value it had at that index (the element type's default past the old
//          end). Record arrays read each element's fields the same way.
// A value that does not fit keeps the field as it was and adds a warning. A leading UTF-8
// byte-order mark is skipped. What is not JSON fails the whole text: NaN and Infinity,
// comments, invalid UTF-8 or lone surrogates in strings, and numbers beyond even a double's
// range (1e400). Never throws.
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
