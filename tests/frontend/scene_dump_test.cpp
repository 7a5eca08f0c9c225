/*
 * Builds a small scene by hand, dumps it with dump_scene_json and parses the text back, so the
 * checks are made on real JSON. Objects are looked up by index, which ties the test to the order
 * of creation, and keys are checked both for presence and for absence.
 */
#include "frontend/scene_dump.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/components.hpp"
#include "support/fixture.hpp"

namespace vzlom {
namespace {

TEST(SceneDump, EveryObjectInCreationOrderWithFieldsOnlyForItsComponents) {
    test::World w;
    SceneObject& main = w.scene.add_object("Main");
    SceneObject& bar = main.add_child("Bar");
    bar.set_local_position({0.1f, -2.5f});
    bar.add<Image>(Sprite{"energy"}).set_fill(0.3f);
    SceneObject& label = main.add_child("Label");
    // Invalid UTF-8 would make a strict JSON writer throw, so this covers the whole dump, not just
    // one field.
    label.add<Text>("Взлом \xff");  // a broken byte is replaced, never an error
    label.add<Button>().set_interactable(false);
    // Bar keeps its own active flag but stops being visible, since its parent is now off.
    main.set_active(false);
    w.scene.add_object("Empty");

    const auto j = nlohmann::json::parse(dump_scene_json(w.scene, 12.5));
    EXPECT_DOUBLE_EQ(j["time"].get<double>(), 12.5);
    const auto& objs = j["objects"];
    ASSERT_EQ(objs.size(), 4u);
    EXPECT_EQ(objs[0]["path"], "Main");
    EXPECT_EQ(objs[0]["active"], false);
    EXPECT_EQ(objs[1]["path"], "Main/Bar");
    EXPECT_EQ(objs[1]["active"], true);
    EXPECT_EQ(objs[1]["visible"], false);
    // Floats as their shortest form: 0.1, not 0.10000000149011612.
    EXPECT_EQ(objs[1]["position"].dump(), "[0.1,-2.5]");
    EXPECT_EQ(objs[1]["fill"].dump(), "0.3");
    EXPECT_EQ(objs[1]["picture"], "energy");
    EXPECT_EQ(objs[1]["components"], nlohmann::json::array({"Image"}));
    EXPECT_FALSE(objs[1].contains("text"));
    EXPECT_FALSE(objs[1].contains("interactable"));
    EXPECT_EQ(objs[2]["components"], nlohmann::json::array({"Text", "Button"}));
    EXPECT_EQ(objs[2]["interactable"], false);
    // A prefix match, so whatever replaces the broken byte is left open.
    EXPECT_EQ(objs[2]["text"].get<std::string>().rfind("Взлом ", 0), 0u);
    EXPECT_FALSE(objs[2].contains("fill"));
    EXPECT_EQ(objs[3]["path"], "Empty");
    EXPECT_EQ(objs[3]["components"], nlohmann::json::array());
}

}  // namespace
}  // namespace vzlom
