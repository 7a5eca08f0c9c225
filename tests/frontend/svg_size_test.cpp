/*
 * Checks svg_aspect, which gives width divided by height from the text of an SVG, or 0 when no
 * usable proportions are found.
 */
#include "frontend/svg_size.hpp"

#include <gtest/gtest.h>

namespace vzlom {
namespace {

TEST(SvgAspect, ReadsTheDeclaredProportions) {
    struct Case {
        const char* svg;
        float aspect;
    };
    // A usable viewBox beats width and height: the first row gives 512 / 16 = 32, not 128 / 64 =
    // 2. The stroke-width rows guard against taking the tail of another attribute's name for
    // width, and the rect row against reading past the svg tag.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64" viewBox="0 0 512 16">)", 32.0f},
        {R"(<?xml version="1.0"?><svg width='300px' height='200px'>)", 1.5f},
        {R"(<svg viewBox="0,0,4,3" stroke-width="9" width="1" height="1">)", 4.0f / 3.0f},
        {R"(<svg stroke-width="9" width="90" height="30"><rect width="1" height="9"/></svg>)", 3.0f},
        {R"(<svg width="100%" height="100%">)", 0.0f},  // nothing to go by
        {R"(<svg viewBox="0 0 0 10">)", 0.0f},
        {R"(<svg viewBox="nonsense" width="2" height="1">)", 2.0f},
        {R"(<svg width="10" height="5)", 0.0f},  // cut short
        {"no drawing at all", 0.0f},
        {"", 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(svg_aspect(c.svg), c.aspect) << c.svg;
}

}  // namespace
}  // namespace vzlom
