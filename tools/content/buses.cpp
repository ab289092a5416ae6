#include "buses.h"

#include <array>
#include <vector>

#include "bus_art.h"
#include "figures.h"
#include "parts.h"

namespace content {

namespace {

constexpr double kGap = kBusGap;
constexpr double kWheelY = 0.9;  // Suspension mounts above the ground.
constexpr double kHalfTrack = 1.1;
constexpr double kHullHeight = kBusHullHeight;
constexpr double kHullBase = kBusHullBase;

constexpr int kSeats = 12;

const Rgb kAmber{1, 0.6, 0.05};
const Rgb kHeadlamp{1, 0.97, 0.8};
const Rgb kTailLamp{0.7, 0.05, 0.03};
const Rgb kBrakeLamp{1, 0.16, 0.1};

double hullCentre() {
    return kHullBase + kHullHeight / 2;
}

Json wheel(double x, double z, bool steered, bool driven) {
    return {{"position", vec({x, kWheelY, z})},
            {"radius", num(0.5)},
            {"suspensionRest", num(0.35)},
            {"steered", steered},
            {"driven", driven},
            {"handbraked", driven}};
}

Json frontWheels(double length) {
    std::vector<double> axles = frontAxles(length);
    return Json::array({wheel(-kHalfTrack, axles[0], true, false), wheel(kHalfTrack, axles[0], true, false),
                        wheel(-kHalfTrack, axles[1], false, true), wheel(kHalfTrack, axles[1], false, true)});
}

Json backWheels(double length) {
    double axle = backAxles(length)[0];
    return Json::array({wheel(-kHalfTrack, axle, true, false), wheel(kHalfTrack, axle, true, false)});
}

// The drawn body and its wheels; `vehicle` (an id) is the controller the wheels turn with, none for a
// bus on show.
Node model(const std::string& body, double length, const Json& wheels, const std::string& vehicle) {
    (void)length;
    Node m = Node("Model").child(shape("Body", body, {1, 1, 1}, {1, 1, 1}));
    int n = 0;
    for (const auto& w : wheels) {
        const auto& p = w["position"];
        Node wheel = shape("Wheel " + std::to_string(n), "bus_wheel", {1, 1, 1}, {1, 1, 1})
                         .at({p[0].get<double>(), 0.5, p[2].get<double>()});
        if (!vehicle.empty())
            wheel.add("WheelSpin",
                      {{"vehicle", refTo(vehicle, "VehicleController")}, {"wheel", n}, {"radius", num(0.5)}});
        m.child(wheel);
        ++n;
    }
    return m;
}

std::string frontBody(int index) {
    return busId(index) + "_front";
}

std::string backBody(int index) {
    return busId(index) + "_back";
}

// Along the body, where its two doors are: the front door by the driver on the bus proper.
std::array<double, 2> doorPlaces(double length, bool front) {
    if (front) return {length / 2 - 0.9, -0.5};
    return {length / 2 - 1.5, -length / 2 + 1.5};
}

Node doors(double length, bool front) {
    auto [z1, z2] = doorPlaces(length, front);
    Node set = Node("Doors").add("Animator", {{"controller", "DoorSet"},
                                              {"openTime", num(0.8)},
                                              {"doorOpenAngle", 80},
                                              {"doorSlide", vec({0.15, 0, 0})}});
    set.child(shape("Door A", "bus_door", {1, 1, 1}, {1, 1, 1}).at({1.28, 1.7, z1}));
    set.child(shape("Door B", "bus_door", {1, 1, 1}, {1, 1, 1}).at({1.28, 1.7, z2}));
    return set;
}

constexpr int kDropFiguresPerDoor = 10;  // Two alighting at each of five stops.

// Door `door` of every bus as one rig anchor each: where that bus's part has the door.
Json doorAnchors(int door) {
    Json anchors = Json::array();
    for (int b = 0; b < static_cast<int>(busModels().size()); ++b) {
        const BusModel& bus = busModels().at(b);
        bool front = door < 2;
        double length = front ? bus.frontLength : bus.backLength;
        anchors.push_back({{"object", refTo(busId(b) + (front ? ".front" : ".back"))},
                           {"offset", vec({1.9, 0, doorPlaces(length, front)[door % 2]})}});
    }
    return anchors;
}

Node doorTarget(int door) {
    Node group = Node("DropGroup");
    for (int n = 0; n < kDropFiguresPerDoor; ++n)
        group.child(walkingFigure("Passenger " + std::to_string(n), "Drop", door * 3 + n).inactive());
    return Node("Door Target " + std::to_string(door))
        .id("rig.door" + std::to_string(door))
        .tag("Pick")
        .add("BoxCollider", {{"isTrigger", true}, {"center", vec({0, 1, 0})}, {"size", vec({1.2, 2, 1.2})}})
        .add("MatchPose", {{"anchors", doorAnchors(door)}})
        .child(group);
}

Node hull(double length) {
    return Node("Hull")
        .tag("PlayerBody")
        .add("BoxCollider",
             {{"center", vec({0, hullCentre(), 0})}, {"size", vec({2.5, kHullHeight, length})}});
}

// Shirts of the seated passengers, seen through the windows.
Rgb seatedLook(int n) {
    const Rgb looks[] = {{0.8, 0.25, 0.2}, {0.25, 0.4, 0.75}, {0.9, 0.75, 0.3}, {0.3, 0.6, 0.35}};
    return looks[n % 4];
}

Node lamps(const std::string& name, const std::string& id, std::vector<Vec> spots, Rgb tint, bool flashing) {
    Node group = Node(name).id(id).inactive();
    // Indicators flash with the button, a look a second, ticking as they light.
    if (flashing) group.add("IndicatorFlasher", {{"period", 1}, {"sound", refTo("game", "SoundManager")}});
    int n = 0;
    for (Vec spot : spots)
        group.child(lamp("Lamp " + std::to_string(n++), {0.3, 0.3, 0.1}, tint, "lamp").at(spot));
    return group;
}

// The tail lamps light with the head lamps, as on any road vehicle. They sit on the back part, which
// bends away from the bus proper, so they ride on it by pose while being the head lamps' to switch.
Node tailLamps(int index, const BusModel& bus) {
    double back = -bus.backLength / 2;
    Json anchors = Json::array();
    anchors.push_back({{"object", refTo(busId(index) + ".back")}, {"offset", vec({0, 0, 0})}});
    Node group = Node("Tail Lamps").add("MatchPose", {{"anchors", anchors}});
    int n = 0;
    // Just behind the lenses of the body, a little smaller, so the lens keeps a rim round the light.
    for (const LampSpot& lens : tailLampSpots(back))
        group.child(lamp("Lamp " + std::to_string(n++), {lens.size.x - 0.03, lens.size.y - 0.03, 0.012},
                         kTailLamp, "box")
                        .at({lens.at.x, lens.at.y, back - 0.058}));
    return group;
}

// Brighter over the lower tail lamps while the bus proper's brake is on: the back part has no brake
// of its own in use.
Node brakeLamps(int index, const BusModel& bus) {
    double back = -bus.backLength / 2;
    Node group = Node("Brake Lamps")
                     .add("BrakeLamps", {{"vehicle", refTo(busId(index) + ".front", "VehicleController")}});
    int n = 0;
    for (const LampSpot& lens : tailLampSpots(back))
        if (lens.at.y < kHullBase + 1)
            group.child(lamp("Lamp " + std::to_string(n++), {lens.size.x - 0.01, lens.size.y - 0.01, 0.012},
                             kBrakeLamp, "box")
                            .at({lens.at.x, lens.at.y, back - 0.07})
                            .inactive());
    return group;
}

Node cameraView(const BusModel& bus, double length) {
    double front = length / 2;
    return Node("CameraView")
        // The cab's view from just ahead of the windscreen, over the bumper, so the glass does not
        // stand in the way.
        .children({Node("Cabin").at({0.5, 2.3, front + 0.3}),
                   Node("Stop").at({6, 4, front + 4}).turn({20, -140, 0}),
                   Node("Side").at({-7, 3.5, 0}).turn({15, 90, 0}),
                   Node("Overhead").at({0, bus.followHeight + 6, -bus.followDistance}).turn({35, 0, 0})});
}

// The seated figures ride at the front of whichever bus proper is in use.
Node seats() {
    Json anchors = Json::array();
    for (int b = 0; b < static_cast<int>(busModels().size()); ++b)
        anchors.push_back({{"object", refTo(busId(b) + ".front")},
                           {"offset", vec({0, 0, busModels().at(b).frontLength / 2})}});
    Node row = Node("Seats").add("MatchPose", {{"anchors", anchors}});
    for (int n = 0; n < kSeats; ++n) {
        double x = n % 2 == 0 ? -0.7 : 0.7, z = -2 - (n / 2) * 1.1;
        row.child(shape("Passenger " + std::to_string(n), "seated_passenger", {1, 1, 1}, seatedLook(n))
                      .id("rig.seat" + std::to_string(n))
                      .at({x, 1.9, z})
                      .inactive());
    }
    return row;
}

Json vehicle(const BusModel& bus, Json wheels, double power) {
    return {{"wheels", std::move(wheels)},
            {"enginePower", num(power)},
            {"maxForwardSpeed", num(bus.maxForwardSpeed)},
            {"reverseSpeedLimit", 5}};
}

Json body(double mass) {
    return {{"mass", num(mass)}, {"centerOfMass", vec({0, 1, 0})}};
}

Node busProper(int index, const BusModel& bus) {
    const std::string id = busId(index) + ".front";
    double length = bus.frontLength, front = length / 2;
    Json wheels = frontWheels(length);
    return Node("Body")
        .id(id)
        .add("RigidBody", body(bus.frontMass))
        .add("VehicleController", vehicle(bus, wheels, bus.enginePower))
        .add("RigidBodyPause")
        // Off until a scheme that drives by keys asks for it: left on, it would write its idle keys over
        // the on-screen controls every frame.
        .add("KeyboardVehicleInput", {{"controller", refTo(id, "VehicleController")}}, false)
        .add("BusLights", {{"blink", refTo("ui.blink", "BlinkingEffect")},
                           {"LeftIndicatorLights", refTo(id + ".left")},
                           {"RightIndicatorLights", refTo(id + ".right")},
                           {"HeadLights", refTo(id + ".head")}})
        .children({
            model(frontBody(index), length, wheels, id),
            hull(length),
            Node("Sensor").tag("Player").add(
                "BoxCollider", {{"center", vec({0, 1.3, 0})}, {"size", vec({2.4, 1, length - 0.2})}}),
            Node("Parking").add("BoxCollider", {{"center", vec({0, 1.2, 0})}, {"size", vec({2, 0.5, 2})}}),
            cameraView(bus, length),
            doors(length, true),
            lamps("LeftIndicatorLights", id + ".left", {{-1.2, 1.1, front}, {-1.2, 1.1, -front}}, kAmber,
                  true),
            lamps("RightIndicatorLights", id + ".right", {{1.2, 1.1, front}, {1.2, 1.1, -front}}, kAmber,
                  true),
            lamps("HeadLights", id + ".head", {{-0.9, 1.1, front + 0.02}, {0.9, 1.1, front + 0.02}},
                  kHeadlamp, false)
                .child(tailLamps(index, bus)),
        });
}

Node backPart(int index, const BusModel& bus) {
    const std::string id = busId(index) + ".back";
    double length = bus.backLength;
    Json wheels = backWheels(length);
    return Node("BackPart")
        .id(id)
        .at({0, 0, -(bus.frontLength / 2 + kGap + length / 2)})
        .add("RigidBody", body(bus.backMass))
        .add("VehicleController", vehicle(bus, wheels, 0))
        .add("RigidBodyPause")
        .add("KeyboardVehicleInput", {{"controller", refTo(id, "VehicleController")}}, false)
        .children({model(backBody(index), length, wheels, id), hull(length), doors(length, false),
                   brakeLamps(index, bus)});
}

}  // namespace

int seatCount() {
    return kSeats;
}

Node busRig() {
    return Node("BusRig").children({doorTarget(0), doorTarget(1), doorTarget(2), doorTarget(3), seats()});
}

std::string busId(int index) {
    return "bus" + std::to_string(index);
}

Node busRoot(int index) {
    const BusModel& bus = busModels().at(index);
    const std::string id = busId(index);
    return Node("Bus " + std::to_string(index))
        .id(id)
        .inactive()
        .add("ArticulatedVehicle", {{"front", refTo(id + ".front")},
                                    {"back", refTo(id + ".back")},
                                    {"jointPoint", vec({0, 1, -(bus.frontLength / 2 + kGap / 2)})},
                                    {"maxBendAngle", 40}})
        .children({busProper(index, bus), backPart(index, bus)});
}

Node busDisplayModel(int index) {
    const BusModel& bus = busModels().at(index);
    // Turned to show its front three-quarters to the screens' cameras, which look along +z.
    Node display = Node("Bus " + std::to_string(index)).turn({0, 145, 0});
    if (index != 0) display.inactive();
    display.child(model(frontBody(index), bus.frontLength, frontWheels(bus.frontLength), "")
                      .at({0, 0, bus.backLength / 2}));
    display.child(model(backBody(index), bus.backLength, backWheels(bus.backLength), "")
                      .at({0, 0, -(bus.frontLength / 2 + kGap)}));
    return display;
}

}  // namespace content
