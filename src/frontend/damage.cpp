/*
 * Pairs the elements of two display lists by id, compares their hashes and gathers the bounds of
 * those that differ. The rectangles are then clipped to the canvas and merged until no two lie
 * close together. If too many remain, one rectangle around them all replaces them. Nothing is kept
 * between calls.
 */
#include "frontend/damage.hpp"

#include <SDL.h>

#include <unordered_map>

#include "platform/basic_types.hpp"

namespace vzlom {

namespace {
// Rectangles this close are painted as one: two small clips cost more than the gap.
constexpr int merge_margin = 8;
// Beyond this many, one rectangle around them all.
constexpr std::size_t max_regions = 24;
}  // namespace

std::vector<SDL_Rect> damaged_regions(const DisplayList& before, const DisplayList& now, int canvas_w) {
    std::unordered_map<const void*, std::size_t> index;
    index.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) index.emplace(before[i].id, i);
    std::vector<bool> seen(before.size(), false);
    std::vector<SDL_Rect> out;
    for (const Element& e : now) {
        auto it = index.find(e.id);
        if (it == index.end()) {
            out.push_back(e.bounds);
            continue;
        }
        seen[it->second] = true;
        const Element& old = before[it->second];
        if (old.hash != e.hash) {
            // A moved element damages two places: the old one, where what lay beneath must show
            // again, and the new one.
            out.push_back(old.bounds);
            out.push_back(e.bounds);
        }
    }
    // Elements not met in the new list went away, so their old place is repainted.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!seen[i]) out.push_back(before[i].bounds);
    }
    const SDL_Rect canvas{0, 0, canvas_w, static_cast<int>(canvas_height)};
    std::vector<SDL_Rect> clipped;
    for (const SDL_Rect& rc : out) {
        SDL_Rect c;
        if (SDL_IntersectRect(&rc, &canvas, &c)) clipped.push_back(c);
    }
    // A union can reach rectangles the scan has already passed, so each merge starts it over. With
    // a margin of 8, a gap of 7 pixels merges and a gap of 8 does not.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < clipped.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < clipped.size(); ++j) {
                const SDL_Rect& a = clipped[i];
                const SDL_Rect& b = clipped[j];
                const SDL_Rect grown{a.x - merge_margin, a.y - merge_margin, a.w + 2 * merge_margin, a.h + 2 * merge_margin};
                if (SDL_HasIntersection(&grown, &b)) {
                    // The union overwrites what a refers to and the erase moves what b refers to,
                    // so neither is used afterwards.
                    SDL_UnionRect(&a, &b, &clipped[i]);
                    clipped.erase(clipped.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (clipped.size() > max_regions) {
        SDL_Rect all = clipped[0];
        for (const SDL_Rect& c : clipped) SDL_UnionRect(&all, &c, &all);
        clipped = {all};
    }
    return clipped;
}

long area_of(const std::vector<SDL_Rect>& regions) {
    long area = 0;
    for (const SDL_Rect& rc : regions) area += static_cast<long>(rc.w) * rc.h;
    return area;
}

}  // namespace vzlom
