/*
 * Finds a drawing's width-to-height ratio by scanning the text of its first <svg tag. The tag's
 * quoted attributes are collected into a map, from which svg_aspect takes numbers. An incomplete
 * or unusable viewBox falls through to the width and height pair, and if that fails too the result
 * is 0.
 */
#include "frontend/svg_size.hpp"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/number_text.hpp"

namespace vzlom {

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// Leading number of an attribute value ("128", "64.5px"); false for percentages and junk.
bool length(std::string_view v, float& out) {
    while (!v.empty() && space(v.front())) v.remove_prefix(1);
    const auto r = parse_number(v.data(), v.data() + v.size(), out);
    if (r.ec != std::errc()) return false;
    const std::string_view unit = v.substr(static_cast<std::size_t>(r.ptr - v.data()));
    // Units are not converted: "64.5px" gives 64.5, and any suffix not starting with % is
    // accepted. A percentage has no size of its own to compare.
    return !(unit.size() > 0 && unit.front() == '%') && std::isfinite(out);
}

std::map<std::string, std::string> svg_attributes(std::string_view svg) {
    std::map<std::string, std::string> out;
    std::size_t at = svg.find("<svg");
    if (at == std::string_view::npos) return out;
    at += 4;
    while (at < svg.size()) {
        while (at < svg.size() && space(svg[at])) ++at;
        if (at >= svg.size() || svg[at] == '>' || svg[at] == '/') break;
        const std::size_t name_start = at;
        while (at < svg.size() && !space(svg[at]) && svg[at] != '=' && svg[at] != '>') ++at;
        const std::string name(svg.substr(name_start, at - name_start));
        while (at < svg.size() && space(svg[at])) ++at;
        // An attribute without a value is skipped, and scanning resumes at the next name.
        if (at >= svg.size() || svg[at] != '=') continue;
        ++at;
        while (at < svg.size() && space(svg[at])) ++at;
        if (at >= svg.size() || (svg[at] != '"' && svg[at] != '\'')) break;
        const char quote = svg[at++];
        // Only the same kind of quote closes the value, so the other kind, or a >, may stand
        // inside it.
        const std::size_t end = svg.find(quote, at);
        if (end == std::string_view::npos) break;
        out[name] = std::string(svg.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

}  // namespace

float svg_aspect(std::string_view svg) {
    const auto attrs = svg_attributes(svg);
    if (auto it = attrs.find("viewBox"); it != attrs.end()) {
        std::vector<float> n;
        std::string_view v = it->second;
        // Reads at most four numbers, separated by spaces or commas: "0 0 128 64" leaves 128 and
        // 64 in n[2] and n[3], a ratio of 2. A failed parse leaves fewer than four.
        while (!v.empty() && n.size() < 4) {
            while (!v.empty() && space(v.front())) v.remove_prefix(1);
            float x = 0.0f;
            const auto r = parse_number(v.data(), v.data() + v.size(), x);
            if (r.ec != std::errc()) break;
            n.push_back(x);
            v.remove_prefix(static_cast<std::size_t>(r.ptr - v.data()));
        }
        if (n.size() == 4 && n[2] > 0.0f && n[3] > 0.0f && std::isfinite(n[2] / n[3])) return n[2] / n[3];
    }
    float w = 0.0f, h = 0.0f;
    const auto wi = attrs.find("width"), hi = attrs.find("height");
    if (wi != attrs.end() && hi != attrs.end() && length(wi->second, w) && length(hi->second, h) && w > 0.0f && h > 0.0f) {
        return w / h;
    }
    return 0.0f;
}

}  // namespace vzlom
