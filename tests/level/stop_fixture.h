#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "level/button_disable.h"
#include "level/civilian_trigger.h"
#include "level/doors_animation.h"
#include "level/level_fixture.h"
#include "level/pick_functionality.h"
#include "level/task.h"
#include "level/tasks_handling.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/physics/sphere_collider.h"
#include "platform/engine/ui/button.h"

namespace bustest {

// A career level with a bus standing at its first stop: the bus proper and its back part, each with a
// door set and two door targets, twenty seated figures, the door buttons wired to the doors, and a
// chain of tasks in the level's root. Waiting figures stand in line at x 4 and 5.5 in front of their
// door, drop points lie at x 3 either side of it; figures walk at kWalkSpeed, 2.5 m/s.
class StopFixture : public LevelFixture {
  protected:
    static constexpr float kWalkSpeed = 2.5f;
    static constexpr int kSeats = 20;
    static constexpr std::array<float, 4> kDoorZ{6, 2, -4, -8};
    static constexpr float kDoorX = 1.5f;

    explicit StopFixture(int alighting = 2) : alightingPerDoor(alighting) {
        openLevel(0);
        world().build([&] {
            buildBus();
            buildLevelPlay();
        });
    }

    // A task in the level's root; a stop gets its waiting figures and drop points, offset along x so
    // that later stops stay out of the way of the first.
    bus::Task& addTask(const std::string& name, bus::TaskType type, bool active, float offsetX = 0) {
        bus::Task* task = nullptr;
        world().build([&] {
            auto& o = object(name, levelRoots[0].get());
            o.setActive(active);
            o.setPosition({offsetX, 0, 0});
            task = o.addComponent<bus::Task>();
            task->current_task_type = type;
            auto& positions = object("Positions", &o);
            object("Start", &positions).setLocalPosition({0, 0, -20});
            if (type == bus::TaskType::PickDropCivilians) buildStop(o);
        });
        return *task;
    }
    // The usual chain: a stop leading to a last stop.
    void twoStops() {
        second = &addTask("Stop2", bus::TaskType::PickDropCivilians, false, 100);
        first = &addTask("Stop1", bus::TaskType::PickDropCivilians, true);
        first->next_task = &second->object();
    }

    // The first frame, with the seat draws of the pick-up (eight aboard from seat 0 unless told).
    void begin(std::initializer_list<double> seatDraws = {8, 0}) {
        engine->random().rig(seatDraws);
        frame();
    }
    // Past the doors' hook-up to the bus, then the stop's own draws, then the open-doors button.
    void openDoors(std::initializer_list<double> stopDraws) {
        seconds(bus::DoorsAnimation::kAssignDelay + 0.1);
        info->task_handling->TaskExecute(bus::TaskType::PickDropCivilians);
        engine->random().rig(stopDraws);
        press(0);
    }

    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
    void press(int button) { taskButton(button)->getComponent<engine::Button>()->click(); }
    engine::SceneObject* taskButton(int index) const {
        return taskButtons->child(static_cast<std::size_t>(index));
    }
    bool buttonShown(int index) const { return taskButton(index)->activeSelf(); }

    std::vector<int> shownSeats() const {
        std::vector<int> shown;
        for (int i = 0; i < kSeats; ++i) {
            if (seats[static_cast<std::size_t>(i)]->activeSelf()) shown.push_back(i);
        }
        return shown;
    }
    engine::SceneObject* waiting(int group, int k) const {
        return first->object()
            .findChild("Civilians")
            ->child(static_cast<std::size_t>(group))
            ->child(static_cast<std::size_t>(k));
    }
    // Figures of a door's drop group, in the order they were made, wherever they are now.
    engine::SceneObject* alighting(int door, int k) const {
        return alightingFigures[static_cast<std::size_t>(door)][static_cast<std::size_t>(k)].get();
    }
    engine::SceneObject* dropPoint(int j) const {
        return first->object().findChild("DropPoints")->child(static_cast<std::size_t>(j));
    }
    static float forward(const engine::SceneObject& figure) {
        return figure.getComponent<engine::Animator>()->getFloat(engine::Animator::kForward);
    }
    static bool arrived(const engine::SceneObject& figure) {
        return figure.child(0)->getComponent<bus::CivilianTrigger>()->check;
    }
    int errorLines(const std::string& text) const {
        int n = 0;
        for (const auto& line : logLines.lines()) {
            if (line.level == engine::LogLevel::Error && line.text == text) ++n;
        }
        return n;
    }
    int linesStartingWith(const std::string& text) const {
        int n = 0;
        for (const auto& line : logLines.lines()) {
            if (line.text.rfind(text, 0) == 0) ++n;
        }
        return n;
    }

    const int alightingPerDoor;
    engine::SceneObject* busProper = nullptr;
    engine::SceneObject* backPart = nullptr;
    engine::Animator* busDoors = nullptr;
    engine::Animator* backDoors = nullptr;
    std::vector<engine::SceneObject*> doorTargets;
    std::vector<engine::SceneObject*> seats;
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> alightingFigures;
    bus::TasksHandling* tasks = nullptr;
    bus::PickFunctionality* pick = nullptr;
    bus::DoorsAnimation* doors = nullptr;
    bus::Task* first = nullptr;
    bus::Task* second = nullptr;

  private:
    engine::SceneObject& walker(const std::string& name, engine::SceneObject* parent, engine::Vec3 at,
                                const char* tag) {
        auto& figure = object(name, parent);
        figure.setPosition(at);
        auto* walk = figure.addComponent<engine::Animator>();
        walk->controller = engine::AnimatorController::WalkingFigure;
        walk->walkSpeed = kWalkSpeed;
        auto& trigger = object("Trigger", &figure);
        trigger.setTag(tag);
        auto* sphere = trigger.addComponent<engine::SphereCollider>();
        sphere->radius = 0.25f;
        sphere->isTrigger = true;
        trigger.addComponent<bus::CivilianTrigger>();
        return figure;
    }

    engine::Animator* doorSet(engine::SceneObject& part) {
        auto& o = object("Doors", &part);
        object("LeafA", &o);
        object("LeafB", &o);
        auto* doorsOfPart = o.addComponent<engine::Animator>();
        doorsOfPart->controller = engine::AnimatorController::DoorSet;
        return doorsOfPart;
    }

    void doorTarget(int door, engine::SceneObject& part) {
        auto& target = object("Door" + std::to_string(door), &part);
        target.setPosition({kDoorX, 1, kDoorZ[static_cast<std::size_t>(door)]});
        target.setTag("Pick");
        auto* box = target.addComponent<engine::BoxCollider>();
        box->isTrigger = true;
        auto& group = object("DropGroup", &target);
        auto& figures = alightingFigures.emplace_back();
        for (int k = 0; k < alightingPerDoor; ++k) {
            auto& figure = walker("Alight" + std::to_string(door) + "-" + std::to_string(k), &group,
                                  target.position(), "Drop");
            figure.setActive(false);
            figures.emplace_back(figure);
        }
        doorTargets.push_back(&target);
    }

    void buildBus() {
        busProper = &object("Bus");
        backPart = &object("BackPart");
        // Seated figures are people too, with animations of their own ahead of the doors'.
        for (int i = 0; i < kSeats; ++i) {
            auto& seat = object("Seat" + std::to_string(i), busProper);
            seat.addComponent<engine::Animator>()->controller = engine::AnimatorController::WalkingFigure;
            seat.setActive(false);
            seats.push_back(&seat);
        }
        busDoors = doorSet(*busProper);
        backDoors = doorSet(*backPart);
        for (int door = 0; door < 4; ++door)
            doorTarget(door, door < 2 ? *busProper : *backPart);
    }

    void buildLevelPlay() {
        tasks = object("Tasks").addComponent<bus::TasksHandling>();
        pick = object("Passengers").addComponent<bus::PickFunctionality>();
        for (auto* target : doorTargets)
            pick->pick_target.emplace_back(*target);
        for (auto* seat : seats)
            pick->passener.emplace_back(*seat);
        doors = object("DoorsAnimation").addComponent<bus::DoorsAnimation>();
        auto* open = taskButton(0)->addComponent<engine::Button>();
        open->addListener([this] { doors->OpenDoors(); });
        taskButton(0)->addComponent<bus::ButtonDisable>()->doorclose = taskButton(1);
        auto* close = taskButton(1)->addComponent<engine::Button>();
        close->addListener([this] { doors->CloseDoors(); });
        info->task_handling = tasks;
        info->pick_handling = pick;
        info->player = busProper;
        info->bus_back_part = backPart;
    }

    // Group g's figures 0 and 1 board at door 2g, 2 and 3 at door 2g + 1; points 2i and 2i + 1 are door i's.
    void buildStop(engine::SceneObject& task) {
        auto& civilians = object("Civilians", &task);
        for (int g = 0; g < 2; ++g) {
            auto& group = object("Group" + std::to_string(g), &civilians);
            for (int k = 0; k < 4; ++k) {
                const float z = kDoorZ[static_cast<std::size_t>(2 * g + k / 2)];
                const engine::Vec3 at = task.position() + engine::Vec3{k % 2 == 0 ? 4.0f : 5.5f, 1, z};
                walker("Waiting" + std::to_string(g) + "-" + std::to_string(k), &group, at, "Pick");
            }
        }
        auto& points = object("DropPoints", &task);
        for (int j = 0; j < 8; ++j) {
            auto& point = object("Point" + std::to_string(j), &points);
            const float z = kDoorZ[static_cast<std::size_t>(j / 2)] + (j % 2 == 0 ? 0.8f : -0.8f);
            point.setPosition(task.position() + engine::Vec3{3, 1, z});
            point.setTag("DropPoint");
            point.addComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        }
    }
};

}  // namespace bustest
