/*
 * Writes lists of named field references as indented JSON and reads such text back into the same
 * fields. Writing walks a FieldList recursively and formats each value by the type of its target.
 * Reading takes two passes: DomBuilder turns parser events into a document within limits on depth
 * and number of values, then Reader looks up each field by name and converts what it finds. A
 * value that does not fit leaves its field as it was and adds a warning, while text that fails to
 * parse, or is not an object, changes no field at all.
 */
#include "platform/record.hpp"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/json_dom.hpp"
#include "platform/number_text.hpp"

namespace vzlom {

using json = nlohmann::json;

std::string json_dom::quote(std::string_view s) {
    // The replace handler matters because dump otherwise throws on invalid UTF-8. The result
    // includes the surrounding quotes.
    return json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string json_dom::excerpt(std::string_view s, std::size_t max_bytes) {
    if (s.size() <= max_bytes) return quote(s);
    // The cut moves back while it would land on a UTF-8 continuation byte, so no character is
    // split. If a two-byte character sits at bytes 9 and 10 and the limit is 10, the cut becomes 9
    // and the character is left out whole.
    std::size_t cut = max_bytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return quote(s.substr(0, cut)) + "...";
}

namespace {

using json_dom::excerpt;

// Parser messages quote the bytes they stopped at, which may not be UTF-8.
std::string clean_message(const std::string& what) {
    std::string m = what;
    // Drops the library's own tag, so "[json.exception.parse_error.101] parse error" becomes
    // "parse error".
    if (m.rfind("[json.exception.", 0) == 0) {
        const std::size_t end = m.find("] ");
        if (end != std::string::npos) m.erase(0, end + 2);
    }
    // Quoting replaces invalid bytes and escapes control characters; the outer quotes are then
    // taken off again.
    std::string q = json_dom::quote(m);
    return q.substr(1, q.size() - 2);
}

std::string float_text(float f) {
    // JSON has no infinity or NaN. On reading, null does not fit a float, so the field keeps its
    // value and a warning is given.
    if (!std::isfinite(f)) return "null";
    // The reader goes through a double: the short form is one that survives that path too.
    std::string s = shortest_float_text(f);
    // "1" would read back the same, but "1.0" tells a reader this is a fraction of the bar.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

}  // namespace

// Names a value for use in a warning. Arrays and objects are given by kind only and strings are
// shortened, so a large value cannot flood the message.
std::string json_dom::describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case json::value_t::string: return excerpt(v.get_ref<const std::string&>());
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return v.dump();
    }
}

namespace {

// ---- writing -----------------------------------------------------------------------------

void write_fields(std::string& out, const FieldList& fields, int indent);

template <class T, class F>
void write_scalar_array(std::string& out, const std::vector<T>& v, F text) {
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ", ";
        out += text(v[i]);
    }
    out += ']';
}

void write_field_value(std::string& out, const FieldRef& f, int indent) {
    // Here indent is the column of the line that holds the field's name. For a record array at the
    // top level it is 2: elements start at column 4, their fields at 6, and the closing bracket
    // returns to 2.
    struct Writer {
        std::string& out;
        int indent;
        void operator()(std::int32_t* p) const { out += std::to_string(*p); }
        void operator()(float* p) const { out += float_text(*p); }
        void operator()(bool* p) const { out += *p ? "true" : "false"; }
        void operator()(std::string* p) const { out += json_dom::quote(*p); }
        void operator()(std::vector<std::int32_t>* p) const {
            write_scalar_array(out, *p, [](std::int32_t x) { return std::to_string(x); });
        }
        void operator()(std::vector<bool>* p) const {
            std::vector<bool>& v = *p;
            out += '[';
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i) out += ", ";
                out += v[i] ? "true" : "false";
            }
            out += ']';
        }
        void operator()(const RecordArrayRef& r) const {
            const std::size_t n = r.size();
            if (n == 0) {
                out += "[]";
                return;
            }
            const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
            out += "[\n";
            for (std::size_t i = 0; i < n; ++i) {
                FieldList element;
                r.describe_element(i, element);
                out += pad;
                write_fields(out, element, indent + 2);
                out += i + 1 < n ? ",\n" : "\n";
            }
            out.append(static_cast<std::size_t>(indent), ' ');
            out += ']';
        }
    };
    std::visit(Writer{out, indent}, f.target);
}

// The opening brace goes wherever the output stands, so the caller writes any padding before it;
// only the closing brace is indented here.
void write_fields(std::string& out, const FieldList& fields, int indent) {
    const auto& list = fields.fields();
    if (list.empty()) {
        out += "{}";
        return;
    }
    const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    out += "{\n";
    for (std::size_t i = 0; i < list.size(); ++i) {
        out += pad;
        out += json_dom::quote(list[i].name);
        out += ": ";
        write_field_value(out, list[i], indent + 2);
        out += i + 1 < list.size() ? ",\n" : "\n";
    }
    out.append(static_cast<std::size_t>(indent), ' ');
    out += '}';
}

// ---- parsing -----------------------------------------------------------------------------

// Builds the document from the parser's events, so that we can stop at our own limits before
// anything is allocated for them, and see every key as it arrives (duplicates).
class DomBuilder : public nlohmann::json_sax<json> {
public:
    json root;
    // Set just before an event returns false, which stops the parser; json_dom::parse then reports
    // it.
    std::string error;
    bool duplicate_keys = false;

    bool null() override { return add(json(nullptr)); }
    bool boolean(bool v) override { return add(json(v)); }
    bool number_integer(number_integer_t v) override { return add(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return add(json(v)); }
    bool string(string_t& v) override { return add(json(std::move(v))); }
    bool binary(binary_t&) override {
        error = "binary values are not JSON text";
        return false;
    }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    // Arrives before its value and only reserves the place for it: the next value or container is
    // put into pending_.
    bool key(string_t& k) override {
        json& obj = *stack_.back();
        auto it = obj.find(k);
        if (it != obj.end()) {
            duplicate_keys = true;
            pending_ = &*it;  // the last one wins
        } else {
            // This inserts a null, which the value that follows overwrites.
            pending_ = &obj[k];
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        if (error.empty()) error = clean_message(ex.what());
        return false;
    }

private:
    // Containers count as well as plain values, but keys do not: [1, [2]] counts as 4. It runs
    // before the value is stored, so the value over the limit never enters the document.
    bool count() {
        if (++values_ > max_json_values) {
            error = "more than " + std::to_string(max_json_values) + " values";
            return false;
        }
        return true;
    }
    // Puts a value where the parser now stands: as the root when nothing is open, at the end of an
    // open array, or in the slot its key reserved. The returned address lets open continue inside
    // a new container.
    json* place(json v) {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        json& top = *stack_.back();
        if (top.is_array()) {
            top.get_ref<json::array_t&>().push_back(std::move(v));
            return &top.get_ref<json::array_t&>().back();
        }
        json* slot = pending_;
        pending_ = nullptr;
        *slot = std::move(v);
        return slot;
    }
    bool add(json v) {
        if (!count()) return false;
        place(std::move(v));
        return true;
    }
    bool open(json v) {
        if (!count()) return false;
        // The stack holds one entry for each open container and is tested before the push, so
        // exactly max_json_depth levels are allowed.
        if (stack_.size() >= max_json_depth) {
            error = "nested deeper than " + std::to_string(max_json_depth) + " levels";
            return false;
        }
        // Pointers stay valid: a container's parent does not grow while the container is open.
        stack_.push_back(place(std::move(v)));
        return true;
    }
    bool close() {
        // Only the pointer goes; the container itself already sits inside its parent or is the
        // root.
        stack_.pop_back();
        return true;
    }

    std::vector<json*> stack_;
    // Set by key and used up by the next place. Nothing else is inserted into the object in
    // between, so it stays valid.
    json* pending_ = nullptr;
    std::size_t values_ = 0;
};

// Bounds the list for a badly mismatched file: 60 misfits give 50 warnings and one last line
// saying that 10 more did not fit.
constexpr std::size_t max_warnings = 50;

// Copies a parsed document into fields. Problems go into the result as warnings and never stop the
// reading.
struct Reader {
    ParseResult& result;
    std::size_t dropped = 0;

    // A typical message is "a[2]" must be true or false, not 7; it keeps false. The caller
    // supplies the kept value as text, since only it knows the field's type.
    void warn(const std::string& path, const char* expected, const json& found, const std::string& kept) {
        if (result.warnings.size() >= max_warnings) {
            ++dropped;
            return;
        }
        result.warnings.push_back(json_dom::quote(path) + " must be " + expected + ", not " + json_dom::describe(found) +
                                  "; it keeps " + kept);
    }

    static std::optional<std::int32_t> as_int(const json& v) {
        constexpr auto lo = std::numeric_limits<std::int32_t>::min();
        constexpr auto hi = std::numeric_limits<std::int32_t>::max();
        // The unsigned test has to come first, because is_number_integer is also true for unsigned
        // values. Read as a signed 64-bit number, 18446744073709551615 would turn into -1 and pass
        // the range check.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(hi)) return static_cast<std::int32_t>(u);
            return std::nullopt;
        }
        if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if (i >= lo && i <= hi) return static_cast<std::int32_t>(i);
        }
        return std::nullopt;
    }
    static std::optional<float> as_float(const json& v) {
        // Whole numbers are accepted too, so 1 is as good as 1.0 for a float field. A number
        // beyond the float range is refused by nearest_float.
        if (!v.is_number()) return std::nullopt;
        return nearest_float(v.get<double>());
    }
    static std::optional<bool> as_bool(const json& v) {
        if (v.is_boolean()) return v.get<bool>();
        return std::nullopt;
    }

    static constexpr const char* int_kind = "an integer from -2147483648 to 2147483647";
    static constexpr const char* float_kind = "a number within the float range";
    static constexpr const char* bool_kind = "true or false";

    // The array takes the file's length, and an element that does not fit falls back to the old
    // one at the same index, or to zero or false past the old end. With 1, 2, 3 in the field, the
    // text [7, "x", 9, null] gives 7, 2, 9, 0 and two warnings.
    template <class T, class Conv, class Show>
    void read_array(const json& v, std::vector<T>& field, const std::string& path, Conv conv,
                    const char* kind, Show show) {
        if (!v.is_array()) {
            warn(path, "an array", v, "its " + std::to_string(field.size()) + " elements");
            return;
        }
        const auto& arr = v.get_ref<const json::array_t&>();
        // Built apart from the field because the old elements are still needed as fallbacks.
        std::vector<T> next(arr.size());
        for (std::size_t i = 0; i < arr.size(); ++i) {
            // Indexing a vector<bool> gives a proxy object; the cast takes a plain bool out of it.
            const T previous = i < field.size() ? static_cast<T>(field[i]) : T{};
            if (auto x = conv(arr[i])) {
                next[i] = *x;
            } else {
                next[i] = previous;
                warn(path + "[" + std::to_string(i) + "]", kind, arr[i], show(previous));
            }
        }
        field = std::move(next);
    }

    // The loop goes over the fields, not the document's keys: a missing key leaves its field alone
    // without a warning, and an unknown key is ignored.
    void read_fields(const json& obj, const FieldList& fields, const std::string& prefix) {
        for (const FieldRef& f : fields.fields()) {
            const auto it = obj.find(std::string(f.name));
            if (it == obj.end()) continue;
            // The prefix is empty only at the top level, so keys inside record arrays are not
            // counted. A key counts even if its value then proves unfit.
            if (prefix.empty()) ++result.keys_found;
            read_field(*it, f, prefix + std::string(f.name));
        }
    }

    void read_field(const json& v, const FieldRef& f, const std::string& path) {
        auto int_text = [](std::int32_t x) { return std::to_string(x); };
        auto bool_text = [](bool b) { return std::string(b ? "true" : "false"); };
        std::visit(
            [&](auto&& target) {
                using T = std::decay_t<decltype(target)>;
                // The choice is made at compile time, since each branch compiles only for its own
                // target type. The last branch is left for record arrays.
                if constexpr (std::is_same_v<T, std::int32_t*>) {
                    if (auto x = as_int(v)) *target = *x;
                    else warn(path, int_kind, v, int_text(*target));
                } else if constexpr (std::is_same_v<T, float*>) {
                    if (auto x = as_float(v)) *target = *x;
                    else warn(path, float_kind, v, float_text(*target));
                } else if constexpr (std::is_same_v<T, bool*>) {
                    if (auto x = as_bool(v)) *target = *x;
                    else warn(path, bool_kind, v, bool_text(*target));
                } else if constexpr (std::is_same_v<T, std::string*>) {
                    if (v.is_string()) *target = v.get<std::string>();
                    else warn(path, "a string", v, excerpt(*target));
                } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>*>) {
                    read_array(v, *target, path, as_int, int_kind, int_text);
                } else if constexpr (std::is_same_v<T, std::vector<bool>*>) {
                    read_array(v, *target, path, as_bool, bool_kind, bool_text);
                } else {
                    read_records(v, target, path);
                }
            },
            f.target);
    }

    // Makes the number of records match the file, then reads each one in place. A key missing from
    // an element leaves that field as it stood after the resize.
    void read_records(const json& v, const RecordArrayRef& ref, const std::string& path) {
        if (!v.is_array()) {
            warn(path, "an array", v, "its " + std::to_string(ref.size()) + " elements");
            return;
        }
        const auto& arr = v.get_ref<const json::array_t&>();
        // Noted before the resize, so that a warning can tell a record that was already there from
        // a new one.
        const std::size_t old_size = ref.size();
        ref.resize(arr.size());
        for (std::size_t i = 0; i < arr.size(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (!arr[i].is_object()) {
                warn(at, "an object", arr[i], i < old_size ? "its fields" : "the defaults");
                continue;
            }
            FieldList element;
            // Has to follow the resize: the references must point at elements that exist, and
            // growing the array may move them.
            ref.describe_element(i, element);
            // The path grows on the way down, for instance to list[3].name, so a warning names the
            // exact place.
            read_fields(arr[i], element, at + ".");
        }
    }
};

}  // namespace

std::string write_json(const FieldList& fields) {
    std::string out;
    write_fields(out, fields, 0);
    out += '\n';
    return out;
}

json_dom::Parsed json_dom::parse(std::string_view text, json& out) {
    Parsed p;
    try {
        // A UTF-8 byte order mark at the start is not part of the JSON. The size test keeps memcmp
        // inside the text.
        if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
        DomBuilder dom;
        // The last argument makes parsing strict: anything but white space after the first value
        // is an error, so "{} x" is refused.
        if (!json::sax_parse(text.begin(), text.end(), &dom, json::input_format_t::json, true)) {
            p.error = dom.error.empty() ? std::string("not JSON text") : dom.error;
            return p;
        }
        // Assigned only on success; after a failure the caller's document is as it was.
        out = std::move(dom.root);
        p.ok = true;
        p.duplicate_keys = dom.duplicate_keys;
    } catch (const std::exception& e) {
        // Only allocation failure can get here.
        p.error = std::string("could not read the text: ") + e.what();
    }
    return p;
}

ParseResult read_json(std::string_view text, const FieldList& fields) {
    ParseResult result;
    json root;
    const json_dom::Parsed parsed = json_dom::parse(text, root);
    if (!parsed.ok) {
        result.error = parsed.error;
        return result;
    }
    // Both early returns come before Reader runs, so the fields still hold what they held before
    // the call.
    if (!root.is_object()) {
        result.error = "the top level is " + json_dom::describe(root) + ", not an object";
        return result;
    }
    try {
        // Set before the fields are read, because a value that does not fit is only a warning. It
        // stays true even when the reading stops early.
        result.ok = true;
        result.duplicate_keys = parsed.duplicate_keys;
        Reader reader{result};
        reader.read_fields(root, fields, "");
        if (reader.dropped > 0) {
            result.warnings.push_back(std::to_string(reader.dropped) + " more values did not fit");
        }
    } catch (const std::exception& e) {
        // Allocation failure while assigning: what was read so far stays, and we say so.
        result.warnings.push_back(std::string("reading stopped early: ") + e.what());
    }
    return result;
}

}  // namespace vzlom
