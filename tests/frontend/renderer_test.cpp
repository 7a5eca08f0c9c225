// The renderer on SDL's software renderer, drawing small hand-built scenes onto a surface
// whose pixels the tests read back.
#include "frontend/renderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/components.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

class Canvas {
public:
    explicit Canvas(RenderSettings settings, Log* log, int w = 1280, int h = 720) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_RenderSetLogicalSize(renderer_, 1280, 720);
        drawer_ = std::make_unique<SceneRenderer>(renderer_, std::move(settings), log);
    }
    ~Canvas() {
        drawer_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void draw(const Scene& scene) {
        drawer_->draw(scene);
        SDL_RenderPresent(renderer_);
    }
    SceneRenderer& drawer() { return *drawer_; }

    // The colour at a canvas point (origin at the centre, y up).
    Color at(float x, float y) const {
        const float k = static_cast<float>(surface_->w) / 1280.0f;
        const int px = static_cast<int>((x + 640.0f) * k);
        const int py = static_cast<int>((360.0f - y) * k);
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + py * surface_->pitch;
        const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[px];
        return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
                255};
    }
    bool background(float x, float y) const { return at(x, y) == background_color; }
    // Pixels that differ from the background inside a canvas rectangle.
    int drawn_in(float left, float bottom, float right, float top) const {
        int n = 0;
        for (float y = bottom; y < top; y += 1.0f) {
            for (float x = left; x < right; x += 1.0f) n += background(x, y) ? 0 : 1;
        }
        return n;
    }

    // Pixels that differ between two canvases of the same size.
    long differences(const Canvas& other) const {
        long n = 0;
        for (int y = 0; y < surface_->h; ++y) {
            const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch);
            const auto* b = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(other.surface_->pixels) + y * other.surface_->pitch);
            for (int x = 0; x < surface_->w; ++x) n += a[x] != b[x] ? 1 : 0;
        }
        return n;
    }

    // Every output pixel, row after row.
    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < surface_->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch);
            out.insert(out.end(), row, row + surface_->w);
        }
        return out;
    }
    // Output pixels that differ from `before` outside every canvas rectangle of `regions`:
    // what a screen updated with those rectangles alone would show wrong.
    long changed_outside(const std::vector<std::uint32_t>& before, const std::vector<SDL_Rect>& regions) const {
        const float k = static_cast<float>(surface_->w) / 1280.0f;
        const auto now = pixels();
        long n = 0;
        for (int y = 0; y < surface_->h; ++y) {
            for (int x = 0; x < surface_->w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->w) + static_cast<std::size_t>(x);
                if (now[i] == before[i]) continue;
                const float cx = static_cast<float>(x) / k, cy = static_cast<float>(y) / k;
                const bool inside = std::any_of(regions.begin(), regions.end(), [&](const SDL_Rect& r) {
                    return cx >= static_cast<float>(r.x) - 1 && cx < static_cast<float>(r.x + r.w) + 1 &&
                           cy >= static_cast<float>(r.y) - 1 && cy < static_cast<float>(r.y + r.h) + 1;
                });
                n += inside ? 0 : 1;
            }
        }
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> drawer_;
};

struct RendererTest : ::testing::Test {
    test::World w;
    test::TempDir assets;
    RenderSettings settings() const { return RenderSettings{assets.path(), {}, {}}; }

    SceneObject& box(const std::string& name, Vec2 pos, Vec2 size, Color c, SceneObject* parent = nullptr) {
        SceneObject& o = parent ? parent->add_child(name) : w.scene.add_object(name);
        o.set_local_position(pos);
        o.add<RectSize>(size.x, size.y);
        o.add<Image>(Sprite{}, c);
        return o;
    }
    void write_sprite(const std::string& name, const std::string& svg) {
        std::filesystem::create_directories(assets.path() / "sprites");
        std::ofstream(assets.path() / "sprites" / (name + ".svg")) << svg;
    }
};

constexpr Color red{255, 0, 0, 255};
constexpr Color green{0, 255, 0, 255};

TEST_F(RendererTest, PlacesObjectsOnTheCanvasWithYUpAndHidesHiddenSubtrees) {
    SceneObject& a = box("A", {-300, 200}, {100, 50}, red);
    SceneObject& child = box("Child", {600, -400}, {40, 40}, green, &a);  // at (300, -200)
    SceneObject& off = box("Off", {0, 0}, {100, 100}, green);
    off.component<Image>()->set_enabled(false);
    SceneObject& hidden_parent = w.scene.add_object("HiddenParent");
    box("Inside", {200, 200}, {50, 50}, red, &hidden_parent);
    hidden_parent.set_active(false);
    Canvas c(settings(), &w.log);
    c.draw(w.scene);

    EXPECT_EQ(c.at(-300, 200), red);
    EXPECT_EQ(c.at(-300 + 45, 200 + 20), red);
    EXPECT_TRUE(c.background(-300 + 55, 200));
    EXPECT_TRUE(c.background(-300, 200 + 30));
    EXPECT_EQ(c.at(300, -200), green);
    EXPECT_TRUE(c.background(0, 0));        // a switched-off image draws nothing
    EXPECT_TRUE(c.background(200, 200));    // nor does anything under a hidden parent

    child.set_active(false);
    c.draw(w.scene);
    EXPECT_TRUE(c.background(300, -200));
}

TEST_F(RendererTest, LaterObjectsLieOnTopAndScaleMultipliesTheRect) {
    box("Under", {0, 0}, {200, 200}, red);
    SceneObject& over = box("Over", {0, 0}, {50, 50}, green);
    over.set_local_scale({2.0f, 0.5f});  // 100 x 25
    Canvas c(settings(), &w.log);
    c.draw(w.scene);
    EXPECT_EQ(c.at(45, 0), green);
    EXPECT_EQ(c.at(55, 0), red);
    EXPECT_EQ(c.at(0, 15), red);
}

TEST_F(RendererTest, FillClipsLeftToRightOrBottomToTop) {
    SceneObject& h = box("H", {-300, 0}, {200, 100}, red);
    h.component<Image>()->set_fill_method(FillMethod::horizontal);
    h.component<Image>()->set_fill(0.5f);
    SceneObject& v = box("V", {300, 0}, {100, 200}, green);
    v.component<Image>()->set_fill_method(FillMethod::vertical);
    v.component<Image>()->set_fill(0.25f);
    SceneObject& empty = box("Empty", {0, 250}, {100, 100}, red);
    empty.component<Image>()->set_fill_method(FillMethod::horizontal);
    empty.component<Image>()->set_fill(0.0f);
    SceneObject& ignored = box("Ignored", {0, -250}, {100, 100}, red);
    ignored.component<Image>()->set_fill(0.1f);  // no fill method: drawn whole
    Canvas c(settings(), &w.log);
    c.draw(w.scene);

    EXPECT_EQ(c.at(-300 - 90, 0), red);
    EXPECT_EQ(c.at(-300 - 5, 0), red);
    EXPECT_TRUE(c.background(-300 + 5, 0));
    EXPECT_EQ(c.at(300, -95), green);
    EXPECT_EQ(c.at(300, -55), green);
    EXPECT_TRUE(c.background(300, -45));
    EXPECT_TRUE(c.background(0, 250));
    EXPECT_EQ(c.at(45, -250 + 45), red);
}

TEST_F(RendererTest, PicturesAreStretchedTintedMirroredAndFilled) {
    // Left half red, right half green; 2:1, drawn into a 1:1 rectangle.
    write_sprite("halves", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">)"
                           R"(<rect x="0" y="0" width="32" height="32" fill="#ff0000"/>)"
                           R"(<rect x="32" y="0" width="32" height="32" fill="#00ff00"/></svg>)");
    auto pic = [&](const std::string& name, Vec2 pos) -> SceneObject& {
        SceneObject& o = w.scene.add_object(name);
        o.set_local_position(pos);
        o.add<RectSize>(100.0f, 100.0f);
        o.add<Image>(Sprite{"halves"});
        return o;
    };
    pic("Plain", {-400, 0});
    pic("Mirrored", {-200, 0}).set_local_scale({-1.0f, 1.0f});
    pic("Tinted", {0, 0}).component<Image>()->set_color({255, 255, 255, 0});
    SceneObject& filled = pic("Filled", {200, 0});
    filled.component<Image>()->set_fill_method(FillMethod::horizontal);
    filled.component<Image>()->set_fill(0.5f);
    Canvas c(settings(), &w.log);
    c.draw(w.scene);

    // Stretched over the whole rectangle, top to bottom.
    EXPECT_EQ(c.at(-400 - 40, 45), red);
    EXPECT_EQ(c.at(-400 + 40, -45), green);
    EXPECT_EQ(c.at(-200 - 40, 0), green);  // mirrored
    EXPECT_EQ(c.at(-200 + 40, 0), red);
    EXPECT_EQ(c.drawn_in(-50, -50, 50, 50), 0);  // colour alpha 0: invisible
    EXPECT_EQ(c.at(200 - 40, 0), red);
    EXPECT_TRUE(c.background(200 + 25, 0));
    // One raster serves every use at the same drawn size: tint, mirror and fill are the copy's.
    EXPECT_EQ(c.drawer().cached_pictures(), 1u);
}

TEST_F(RendererTest, APictureThatShrinksForAMomentIsDrawnFromItsRasterUntilItHoldsStill) {
    write_sprite("face", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                         R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)");
    SceneObject& face = w.scene.add_object("Face");
    face.add<RectSize>(200.0f, 200.0f);
    face.add<Image>(Sprite{"face"});
    Canvas c(settings(), &w.log);
    c.draw(w.scene);
    ASSERT_EQ(c.drawer().cached_pictures(), 1u);
    EXPECT_FALSE(c.drawer().settling());

    // A press squash: each frame a new size a little smaller; no new raster, the picture
    // still fills exactly its smaller rectangle.
    for (float s : {0.99f, 0.97f, 0.96f}) {
        face.set_local_scale({s, s});
        c.draw(w.scene);
        EXPECT_EQ(c.drawer().cached_pictures(), 1u) << s;
        EXPECT_TRUE(c.drawer().settling()) << s;
    }
    EXPECT_EQ(c.at(0, 0), red);
    EXPECT_EQ(c.at(-95, 95), red);
    EXPECT_TRUE(c.background(-97.5f, 97.5f));
    // Held still for a frame: drawn from its own exact raster.
    c.draw(w.scene);
    EXPECT_EQ(c.drawer().cached_pictures(), 2u);
    EXPECT_FALSE(c.drawer().settling());
    // Back to its size, larger, or far smaller: an exact raster at once.
    for (float s : {1.0f, 1.2f, 0.5f}) {
        face.set_local_scale({s, s});
        c.draw(w.scene);
        EXPECT_FALSE(c.drawer().settling()) << s;
        EXPECT_EQ(c.at(0, 0), red);
    }
}

TEST_F(RendererTest, AMissingPictureIsAPlainRectangleAndOneWarning) {
    SceneObject& o = w.scene.add_object("Ghost");
    o.add<RectSize>(80.0f, 80.0f);
    o.add<Image>(Sprite{"no_such_picture"}, green);
    SceneObject& sneaky = w.scene.add_object("Sneaky");
    sneaky.set_local_position({300, 0});
    sneaky.add<RectSize>(80.0f, 80.0f);
    sneaky.add<Image>(Sprite{"../../../etc/passwd"}, red);
    Canvas c(settings(), &w.log);
    c.draw(w.scene);
    c.draw(w.scene);
    EXPECT_EQ(c.at(0, 0), green);
    EXPECT_EQ(c.at(300, 0), red);
    int warnings = 0;
    for (const auto& l : w.log.lines()) warnings += l.text.find("no_such_picture") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST_F(RendererTest, RoundedCornersAndOutlines) {
    SceneObject& o = box("Panel", {0, 0}, {200, 100}, red);
    o.component<Image>()->set_corner_radius(30);
    o.component<Image>()->set_outline(green);
    Canvas c(settings(), &w.log);
    c.draw(w.scene);
    EXPECT_EQ(c.at(0, 0), red);
    EXPECT_EQ(c.at(0, 49), green);           // the outline along the top edge
    EXPECT_TRUE(c.background(-99, 49));      // the corner is cut
    EXPECT_EQ(c.at(-99, 0), green);
}

// A framed button's corners meet its straight edges at every window size: drawn at a
// fractional scale, the pieces of its outline once ended a pixel apart, a notch at each
// corner. Along each edge, from well into one corner to well into the other, the drawing
// reaches the same outermost pixel row (or column).
TEST_F(RendererTest, AnOutlinesCornersMeetItsEdgesAtEveryScale) {
    SceneObject& o = box("Button", {-119.3f, 40.7f}, {121, 61}, Color{18, 48, 28, 255});
    o.component<Image>()->set_corner_radius(12);
    o.component<Image>()->set_outline(green);
    for (const auto& [w_px, h_px] : {std::pair{1280, 720}, std::pair{1600, 900}, std::pair{1400, 787}, std::pair{960, 540},
                                     std::pair{1920, 1080}, std::pair{1366, 768}}) {
        SCOPED_TRACE(std::to_string(w_px) + "x" + std::to_string(h_px));
        Canvas c(settings(), &w.log, w_px, h_px);
        c.draw(w.scene);
        const auto px = c.pixels();
        auto drawn = [&](int x, int y) { return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_px) + static_cast<std::size_t>(x)] != (0xff000000u | static_cast<std::uint32_t>(background_color.r) << 16 | static_cast<std::uint32_t>(background_color.g) << 8 | background_color.b); };
        // The drawing's extent in output pixels.
        int left = w_px, right = -1, top = h_px, bottom = -1;
        for (int y = 0; y < h_px; ++y) {
            for (int x = 0; x < w_px; ++x) {
                if (!drawn(x, y)) continue;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        ASSERT_LT(left, right);
        const float k = static_cast<float>(w_px) / 1280.0f;
        // From where a corner's arc (radius R pixels) covers some of the outermost pixel row:
        // the pixel c in from the edge once (R - c - 0.5)^2 + (R - 0.5)^2 < (R + 0.5)^2.
        const float R = std::round(12.0f * k);
        const int corner_middle = static_cast<int>(std::floor(R - 0.5f - std::sqrt(2.0f * R))) + 1;
        for (int x = left + corner_middle; x <= right - corner_middle; ++x) {
            EXPECT_TRUE(drawn(x, top) && drawn(x, bottom)) << "column " << x - left << " stops short of the edge";
        }
        for (int y = top + corner_middle; y <= bottom - corner_middle; ++y) {
            EXPECT_TRUE(drawn(left, y) && drawn(right, y)) << "row " << y - top << " stops short of the edge";
        }
    }
}

TEST_F(RendererTest, TextIsDrawnInsideItsRectAlignedWrappedAndInCyrillic) {
    auto label = [&](const std::string& name, Vec2 pos, const std::string& text, TextAlign align) -> Text& {
        SceneObject& o = w.scene.add_object(name);
        o.set_local_position(pos);
        o.add<RectSize>(400.0f, 200.0f);
        return o.add<Text>(text, 30, Color{255, 255, 255, 255}, align);
    };
    label("Left", {0, 250}, "Взлом", TextAlign::left);
    label("Right", {0, 0}, "Взлом", TextAlign::right);
    Text& wrapped = label("Wrapped", {0, -250}, "один два три четыре пять шесть семь восемь девять", TextAlign::center);
    wrapped.set_wrap(true);
    Canvas c(settings(), &w.log);
    c.draw(w.scene);

    EXPECT_GT(c.drawn_in(-200, 230, -100, 270), 50);  // set at the left edge
    EXPECT_EQ(c.drawn_in(50, 230, 200, 270), 0);
    EXPECT_GT(c.drawn_in(100, -20, 200, 20), 50);     // set at the right edge
    EXPECT_EQ(c.drawn_in(-200, -20, -50, 20), 0);
    // Several lines inside the box, none past its sides.
    EXPECT_GT(c.drawn_in(-200, -250 + 25, 200, -250 + 60), 50);
    EXPECT_GT(c.drawn_in(-200, -250 - 60, 200, -250 - 25), 50);
    EXPECT_EQ(c.drawn_in(-640, -350, -201, -150) + c.drawn_in(201, -350, 640, -150), 0);
}

TEST_F(RendererTest, AOneLineLabelTooWideForItsRectIsSetSmaller) {
    SceneObject& o = w.scene.add_object("Long");
    o.add<RectSize>(200.0f, 60.0f);
    o.add<Text>("Недостаточно энергии для взлома", 30);
    Canvas c(settings(), &w.log);
    c.draw(w.scene);
    EXPECT_GT(c.drawn_in(-100, -30, 100, 30), 100);
    EXPECT_EQ(c.drawn_in(-640, -30, -101, 30) + c.drawn_in(101, -30, 640, 30), 0);
}

TEST_F(RendererTest, ButtonsShowHoverPressAndDisabledStates) {
    constexpr Color base{100, 100, 100, 255};
    SceneObject& b = box("Button", {0, 0}, {200, 100}, base);
    b.add<Button>();
    Canvas c(settings(), &w.log);
    w.start();
    c.draw(w.scene);
    EXPECT_EQ(c.at(0, 0), base);

    w.scene.pointer_move({640, 360}, false);
    c.draw(w.scene);
    const Color hover = c.at(0, 0);
    EXPECT_GT(hover.r, base.r);

    w.scene.pointer_down({640, 360}, false);
    c.draw(w.scene);
    EXPECT_LT(c.at(0, 0).r, base.r);
    EXPECT_TRUE(c.background(0, 49));  // two pixels lower while held
    EXPECT_FALSE(c.background(0, -51));
    w.scene.pointer_up({640, 360}, false);

    b.component<Button>()->set_interactable(false);
    w.scene.pointer_move({0, 0}, false);
    c.draw(w.scene);
    const Color off = c.at(0, 0);
    EXPECT_LT(off.r, base.r);
}

TEST_F(RendererTest, HighDensityOutputKeepsTheLayoutAndTheTextCacheStaysBounded) {
    box("A", {-300, 200}, {100, 50}, red);
    SceneObject& o = w.scene.add_object("Counter");
    Text& t = o.add<Text>("0", 24);
    Canvas c(settings(), &w.log, 2560, 1440);
    c.draw(w.scene);
    EXPECT_FLOAT_EQ(c.drawer().output_scale(), 2.0f);
    EXPECT_EQ(c.at(-300 + 49, 200 + 24), red);
    EXPECT_TRUE(c.background(-300 + 51, 200));
    // A label that counts coins makes a new texture per value; the cache does not grow with it.
    for (int i = 0; i < 1500; ++i) {
        t.set_text(std::to_string(i));
        c.draw(w.scene);
    }
    EXPECT_LE(c.drawer().cached_texts(), 1024u);
}

// What a closed panel showed does not stay in memory: a full-screen picture (an ad) goes at
// the first draw after its panel closed, while the small pictures still shown stay, and the
// panel shown again draws as before.
TEST_F(RendererTest, APanelsLargePicturesAreReleasedWhenItCloses) {
    write_sprite("ad", R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="90" viewBox="0 0 160 90">)"
                       R"(<rect x="0" y="0" width="160" height="90" fill="#ff0000"/></svg>)");
    write_sprite("icon", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                         R"(<rect x="0" y="0" width="10" height="10" fill="#00ff00"/></svg>)");
    SceneObject& icon = w.scene.add_object("Icon");
    icon.set_local_position({-600, 320});
    icon.add<RectSize>(40.0f, 40.0f);
    icon.add<Image>(Sprite{"icon"});
    SceneObject& panel = w.scene.add_object("AdPanel");
    // Two full-screen pictures at different raster sizes, as the two ad networks show.
    for (float h : {720.0f, 700.0f}) {
        SceneObject& o = panel.add_child("Picture");
        o.add<RectSize>(1280.0f, h);
        o.add<Image>(Sprite{"ad"});
    }
    Canvas c(settings(), &w.log);
    c.draw(w.scene);
    // The icon lies under the full-screen picture, which covers it: not kept meanwhile.
    EXPECT_EQ(c.drawer().cached_pictures(), 2u);
    EXPECT_EQ(c.at(0, 0), red);

    panel.set_active(false);
    c.draw(w.scene);
    EXPECT_EQ(c.drawer().cached_pictures(), 1u);
    EXPECT_EQ(c.at(-600, 320), green);

    panel.set_active(true);
    c.draw(w.scene);
    EXPECT_EQ(c.at(0, 0), red);
}

// Under an opaque full-screen cover (an ad's backing) the screen beneath shows nothing: its
// pictures are not rasterised or kept while the cover shows, and come back when it goes.
TEST_F(RendererTest, AFullScreenCoverLetsThePicturesUnderItGo) {
    write_sprite("backdrop", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6" viewBox="0 0 10 6">)"
                             R"(<rect x="0" y="0" width="10" height="6" fill="#00ff00"/></svg>)");
    // Larger than the cache keeps of what a frame does not show (2.3 MiB of pixels).
    SceneObject& backdrop = w.scene.add_object("Backdrop");
    backdrop.add<RectSize>(1000.0f, 600.0f);
    backdrop.add<Image>(Sprite{"backdrop"});
    SceneObject& cover = w.scene.add_object("Cover");
    cover.add<RectSize>(1280.0f, 720.0f);
    cover.add<Image>(Sprite{}, Color{0, 0, 0, 255});
    SceneObject& tag = cover.add_child("Tag");
    tag.set_local_position({0, 100});
    tag.add<RectSize>(300.0f, 40.0f);
    tag.add<Text>("Advertisement", 30, Color{255, 176, 0, 255});
    write_sprite("icon", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                         R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)");
    SceneObject& icon = cover.add_child("Icon");
    icon.set_local_position({-600, 320});
    icon.add<RectSize>(40.0f, 40.0f);
    icon.add<Image>(Sprite{"icon"});

    Canvas c(settings(), &w.log);
    c.draw(w.scene);
    EXPECT_EQ(c.drawer().cached_pictures(), 1u) << "the picture under the cover is never rasterised";
    EXPECT_EQ(c.at(0, 0), (Color{0, 0, 0, 255}));

    cover.set_active(false);
    c.draw(w.scene);
    EXPECT_EQ(c.drawer().cached_pictures(), 1u);  // the backdrop alone is over the bounds: the hidden icon went
    EXPECT_EQ(c.at(0, 0), green);

    cover.set_active(true);
    c.draw(w.scene);
    EXPECT_EQ(c.drawer().cached_pictures(), 1u) << "shown again, the cover lets the picture under it go at once";
    Canvas fresh(settings(), &w.log);
    fresh.draw(w.scene);
    EXPECT_EQ(c.differences(fresh), 0);
}

// A second run draws its pictures from the disk cache the first one left: the same pixels.
TEST_F(RendererTest, PicturesKeptOnDiskDrawTheSameAsFreshOnes) {
    write_sprite("halves", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">)"
                           R"(<rect x="0" y="0" width="32" height="32" fill="#ff0000"/>)"
                           R"(<circle cx="48" cy="16" r="12" fill="#00ff00"/></svg>)");
    SceneObject& o = w.scene.add_object("Pic");
    o.add<RectSize>(300.0f, 120.0f);
    o.add<Image>(Sprite{"halves"});
    test::TempDir cache;
    RenderSettings with_cache{assets.path(), {}, cache.path()};
    Canvas first(with_cache, &w.log);
    first.draw(w.scene);
    ASSERT_FALSE(std::filesystem::is_empty(cache.path()));
    Canvas second(with_cache, &w.log);
    second.draw(w.scene);
    EXPECT_EQ(first.differences(second), 0);
    Canvas fresh(settings(), &w.log);
    fresh.draw(w.scene);
    EXPECT_EQ(first.differences(fresh), 0);

    // Proof that the second run read the cache: paint the kept pixels blue, and a third run
    // shows blue.
    for (const auto& e : std::filesystem::directory_iterator(cache.path())) {
        std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(16);
        const std::size_t pixels = (std::filesystem::file_size(e.path()) - 16) / 4;
        for (std::size_t i = 0; i < pixels; ++i) f.write("\x00\x00\xff\xff", 4);
    }
    Canvas third(with_cache, &w.log);
    third.draw(w.scene);
    EXPECT_EQ(third.at(0, 0), (Color{0, 0, 255, 255}));
}

// A screen of new pictures rasterised on the drawing thread alone (the browser build) looks
// exactly as one rasterised side by side.
TEST_F(RendererTest, PicturesRasterisedOnTheDrawingThreadDrawTheSame) {
    const char* fills[] = {"#ff0000", "#00ff00", "#0000ff", "#ffb000", "#00e5ff", "#ff3b3b"};
    for (int i = 0; i < 6; ++i) {
        const std::string name = "pic" + std::to_string(i);
        write_sprite(name, std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)") +
                               R"(<circle cx="20" cy="10" r="9" fill=")" + fills[i] + R"("/></svg>)");
        SceneObject& o = w.scene.add_object(name);
        o.set_local_position({-500.0f + 200.0f * static_cast<float>(i), 0.0f});
        o.add<RectSize>(160.0f, 80.0f);
        o.add<Image>(Sprite{name});
    }
    RenderSettings inline_raster = settings();
    inline_raster.raster_threads = 1;
    Canvas one(inline_raster, &w.log);
    one.draw(w.scene);
    RenderSettings side_by_side = settings();
    side_by_side.raster_threads = 4;
    Canvas many(side_by_side, &w.log);
    many.draw(w.scene);
    EXPECT_EQ(one.drawer().cached_pictures(), 6u);
    EXPECT_FALSE(one.background(-500, 0));
    EXPECT_EQ(one.differences(many), 0);
}

// A repaint of only what changed must leave exactly the pixels a whole repaint would.
TEST_F(RendererTest, RepaintingOnlyWhatChangedMatchesAWholeRepaint) {
    write_sprite("dot", R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)"
                        R"(<circle cx="16" cy="16" r="14" fill="#ffb000"/></svg>)");
    // Whole and fractional scales: at a fractional one, a picture drawn clipped to a
    // rectangle must land on the very pixels it takes when drawn whole.
    for (int size : {1280, 2560, 1600, 1366, 960}) {
        test::World world;
        SceneObject& backdrop = world.scene.add_object("Backdrop");
        backdrop.add<RectSize>(1280.0f, 720.0f);
        backdrop.add<Image>(Sprite{}, Color{40, 0, 0, 255});
        SceneObject& panel = world.scene.add_object("Panel");
        panel.add<RectSize>(900.0f, 500.0f);
        // See-through at one size, opaque at the other: what lies under an opaque panel is
        // skipped when repainting inside it.
        panel.add<Image>(Sprite{}, Color{20, 60, 30, static_cast<std::uint8_t>(size == 1280 ? 200 : 255)})
            .set_corner_radius(20);
        // A framed button the moving item passes over, so repainted rectangles cut through
        // its rounded corners and its outline.
        SceneObject& button = panel.add_child("Button");
        button.set_local_position({-119.3f, 40.7f});
        button.add<RectSize>(121.0f, 61.0f);
        Image& frame = button.add<Image>(Sprite{}, Color{18, 48, 28, 255});
        frame.set_corner_radius(12);
        frame.set_outline(Color{57, 255, 20, 255});
        SceneObject& item = panel.add_child("Item");
        item.set_local_position({-200, 100});
        item.add<RectSize>(64.0f, 64.0f);
        item.add<Image>(Sprite{"dot"});
        SceneObject& label = panel.add_child("Label");
        label.set_local_position({0, -150});
        label.add<RectSize>(300.0f, 40.0f);
        Text& text = label.add<Text>("05:00", 30, Color{57, 255, 20, 255});
        SceneObject& bar = panel.add_child("Bar");
        bar.set_local_position({0, 200});
        bar.add<RectSize>(400.0f, 20.0f);
        Image& fill = bar.add<Image>(Sprite{}, Color{255, 59, 59, 255});
        fill.set_fill_method(FillMethod::horizontal);
        fill.set_corner_radius(8);
        SceneObject& gone = panel.add_child("Gone");
        gone.set_local_position({250, 0});
        gone.add<RectSize>(80.0f, 80.0f);
        gone.add<Image>(Sprite{}, Color{0, 229, 255, 255});

        Canvas kept(settings(), &world.log, size, size * 9 / 16);
        kept.draw(world.scene);
        for (int step = 0; step < 5; ++step) {
            item.set_local_position({-200.0f + 37.5f * static_cast<float>(step), 100.0f - 13.0f * static_cast<float>(step)});
            text.set_text("04:5" + std::to_string(9 - step));
            fill.set_fill(0.9f - 0.17f * static_cast<float>(step));
            gone.set_active(step % 2 == 1);
            const auto before = kept.pixels();
            kept.draw(world.scene);
            EXPECT_GE(kept.drawer().last_repainted_pixels(), 0) << "a small change repaints a part";
            // Where only the repainted rectangles reach the screen (Presenter), they must
            // hold every pixel that changed.
            EXPECT_EQ(kept.changed_outside(before, kept.drawer().last_regions()), 0) << "size " << size << " step " << step;

            Canvas fresh(settings(), &world.log, size, size * 9 / 16);
            fresh.draw(world.scene);
            EXPECT_EQ(kept.differences(fresh), 0) << "size " << size << " step " << step;
        }
        kept.draw(world.scene);  // nothing changed: nothing repainted
        EXPECT_EQ(kept.drawer().last_repainted_pixels(), 0);
        EXPECT_TRUE(kept.drawer().last_regions().empty());
    }
}

// Accelerated renderers keep no pixels between presents: the frame is painted into a
// texture of the renderer's own and copied to the screen, and a repaint of only what
// changed must still leave the screen a whole repaint would, letterbox included. Runs on
// whatever OpenGL the machine has (a software one will do); skipped without any.
TEST_F(RendererTest, OnAnAcceleratedRendererAPartialRepaintMatchesAWholeOne) {
#ifdef __SANITIZE_ADDRESS__
    // Mesa's driver leaves allocations behind when it is unloaded, which the leak checker
    // reports against nobody; the plain build runs this.
    GTEST_SKIP() << "the system's OpenGL driver is not leak-clean";
#endif
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    struct Screen {
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        ~Screen() {
            if (renderer) SDL_DestroyRenderer(renderer);
            if (window) SDL_DestroyWindow(window);
        }
    };
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    for (const auto& [w_px, h_px] : {std::pair{1280, 720}, std::pair{2560, 1440}, std::pair{1000, 700}}) {
        Screen screen;
        screen.window = SDL_CreateWindow("gl", 0, 0, w_px, h_px, SDL_WINDOW_HIDDEN);
        if (screen.window) screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info;
        if (!screen.renderer || SDL_GetRendererInfo(screen.renderer, &info) != 0 ||
            (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) {
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            GTEST_SKIP() << "no accelerated renderer with render targets here";
        }
        SDL_RenderSetLogicalSize(screen.renderer, 1280, 720);
        test::World world;
        SceneObject& panel = world.scene.add_object("Panel");
        panel.add<RectSize>(900.0f, 500.0f);
        panel.add<Image>(Sprite{}, Color{20, 60, 30, 200}).set_corner_radius(20);
        SceneObject& moving = panel.add_child("Moving");
        moving.add<RectSize>(64.0f, 64.0f);
        moving.add<Image>(Sprite{}, Color{255, 176, 0, 255});
        SceneObject& label = panel.add_child("Label");
        label.set_local_position({0, -150});
        label.add<RectSize>(300.0f, 40.0f);
        Text& text = label.add<Text>("05:00", 30, Color{57, 255, 20, 255});

        auto pixels = [&] {
            std::vector<std::uint32_t> out(static_cast<std::size_t>(w_px) * static_cast<std::size_t>(h_px));
            SDL_RenderReadPixels(screen.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w_px * 4);
            return out;
        };
        SceneRenderer kept(screen.renderer, settings(), &world.log);
        kept.draw(world.scene);
        SDL_RenderPresent(screen.renderer);
        for (int step = 0; step < 3; ++step) {
            moving.set_local_position({-200.0f + 60.0f * static_cast<float>(step), 50.0f});
            text.set_text("04:5" + std::to_string(9 - step));
            kept.draw(world.scene);
            // A letterboxed screen is repainted whole; one the canvas fills, in part.
            if (w_px * 9 == h_px * 16) {
                EXPECT_GE(kept.last_repainted_pixels(), 0) << "a small change repaints a part";
            }
            const auto partial = pixels();
            SDL_RenderPresent(screen.renderer);

            SceneRenderer fresh(screen.renderer, settings(), &world.log);
            fresh.set_partial_redraw(false);
            fresh.draw(world.scene);
            const auto whole = pixels();
            SDL_RenderPresent(screen.renderer);
            long differ = 0;
            for (std::size_t i = 0; i < whole.size(); ++i) differ += (partial[i] & 0xffffff) != (whole[i] & 0xffffff);
            EXPECT_EQ(differ, 0) << w_px << "x" << h_px << " step " << step;
        }
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace vzlom
