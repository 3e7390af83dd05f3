#pragma once
// A fresh engine with the shipped content, a phone-sized screen and the globe of the "Earth" scene
// built on its own (without the start-up, which would move on to a building), plus helpers to tap,
// drag and find where a slot is on the screen.

#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "content/earth/earth_builder.h"
#include "data/buildings.h"
#include "data/progress.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"
#include "gameplay/earth/district.h"
#include "gameplay/earth/hangar_camera.h"
#include "startup/loading.h"
#include "tests/common/engine_fixture.h"

namespace EarthTesting {

using Gameplay::District::District;
using Gameplay::District::HangarCamera;
using Gameplay::District::Slot;

class EarthTest : public testing_support::EngineTest {
protected:
    static constexpr glm::ivec2 screen{540, 960};

    void SetUp() override {
        content::RegisterContent(*engine);
        engine->GetScreen().SetSize(screen);
        UI::Loading::BuildingName.clear();
        UI::Loading::SlotID = -1;
    }

    Data::Progress& Progress() {
        Data::Progress* progress = Data::Progress::Instance();
        EXPECT_TRUE(driver.RunUntil([&] { return Common::InitFramework::IsInitialized(progress); }, 120));
        return *progress;
    }

    // Owns the building and builds `missing` steps short of its end (0: finished).
    void BuildUpTo(const std::string& name, int slotId, int missing) {
        Data::Progress& progress = Progress();
        progress.OwnBuilding(name, slotId);
        const auto* info = (*Data::Buildings::Instance())[name];
        ASSERT_NE(info, nullptr);
        for (const auto& element : info->EditorElements()) {
            const int take = std::min(missing, element.Count());
            progress.SetElementStep(name, element.Element(), element.Count() - take);
            missing -= take;
        }
    }

    void LoadGlobe() {
        engine->RegisterScene("Globe", [](engine::Scene& scene) {
            engine::SceneObject* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<engine::ui::Canvas>();
            canvas->AddComponent<engine::ui::CanvasScaler>();
            content::earth::EarthBuilder::Build(scene, *canvas);
        });
        ASSERT_TRUE(engine->LoadScene("Globe"));
        driver.Step(2);
    }

    District& TheDistrict() { return *engine->FindComponent<District>(); }
    Slot& SlotOf(const std::string& name) {
        Slot* slot = TheDistrict().FindSlot(name);
        EXPECT_NE(slot, nullptr) << name;
        return *slot;
    }
    HangarCamera& Orbit() { return *HangarCamera::Instance(); }
    engine::SceneObject& Pivot() { return *Orbit().rotatePoint.Get(); }

    // Where the slot's tap target is on the screen now.
    glm::vec2 ScreenPointOf(const Slot& slot) {
        const glm::vec3 centre = slot.Owner().TransformPoint(slot.Owner().GetComponent<engine::SphereCollider>()->center);
        return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(centre));
    }
    // A press and release without movement (a tap), then a frame.
    void Tap(glm::vec2 p) {
        engine->GetInput().Press(1, p);
        driver.Step(1);
        engine->GetInput().Release(1, p);
        driver.Step(1);
    }
    // A one-finger drag from `from` by `by` pixels in `steps` frames; released at the end unless `hold`.
    void Drag(glm::vec2 from, glm::vec2 by, int steps, bool hold = false) {
        engine->GetInput().Press(1, from);
        driver.Step(1);
        for (int i = 1; i <= steps; ++i) {
            engine->GetInput().Move(1, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            driver.Step(1);
        }
        if (hold) return;
        engine->GetInput().Release(1, from + by);
        driver.Step(1);
    }
};

}  // namespace EarthTesting
