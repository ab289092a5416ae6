/*
 * Turns the level plans into scene nodes and into the figures that the timer and camera animator
 * need. legOf shifts the stretch between two neighbouring junctions onto its right-hand lane, and
 * the start, bays, gates, views and route length are derived from such legs. levelRoot checks a
 * plan, builds one task per bay with each naming the next, then adds the gates and view markers.
 * flyThrough refers to those markers by id, so both work from the same list of points.
 */
#include "levels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "figures.h"
#include "level_plans.h"
#include "parts.h"
#include "town.h"
#include "town_plan.h"

namespace content {

namespace {

constexpr double kStartRun = 10;  // Metres into the first leg where the bus waits.
// The bay fires a second after the middle of the bus proper enters it; a bus still rolling by then
// comes to rest over the paint.
constexpr double kBayToTrigger = 6;
// Metres from the bay's marker forward to the paint, along the marker's own z axis.
constexpr double kPaintAhead = 1;
// Metres before the middle of a bay at which its gate stands.
constexpr double kGateBeforeBay = 14;
// Metres between a junction and the gates on either side of it, measured along each leg.
constexpr double kGateIntoLeg = 12;
constexpr double kCarefulSpeed = 6;  // Metres per second, junctions and all.
constexpr double kStopService = 35;  // Doors, boarding, alighting, doors again.
// Seconds added to a level's time on top of driving and stops.
constexpr double kMargin = 60;

// The ends already lie in the lane and not at the junction centres. The heading has unit length,
// so multiplying it by metres gives a distance along the leg.
struct Leg {
    Vec from, to, heading;
};

// Leg k joins path points k and k + 1, so k may be at most path.size() - 2. At a turn the end of
// one leg and the start of the next differ: northbound ends one lane offset east of the junction,
// while eastbound starts one lane offset south of it.
Leg legOf(const LevelPlan& plan, std::size_t k) {
    Vec a = junction(plan.path[k][0], plan.path[k][1]),
        b = junction(plan.path[k + 1][0], plan.path[k + 1][1]);
    Vec heading = unit(b - a), lane = rightOf(heading) * kLaneOffset;
    return {a + lane, b + lane, heading};
}

Vec midOf(const Leg& leg) {
    return (leg.from + leg.to) * 0.5;
}

// The last leg's index is path.size() - 2: five junctions make legs 0 to 3. The subtraction is
// unsigned and would wrap on a path of fewer than two junctions. The bay lies 20 metres short of
// the leg's end.
Vec finishBay(const LevelPlan& plan) {
    Leg last = legOf(plan, plan.path.size() - 2);
    return last.to - last.heading * 20;
}

std::string name(const std::string& word, int n) {
    return word + " " + std::to_string(n);
}

// Turns the node so that its own z axis points along the heading, which lets children be placed by
// how far ahead or aside they are.
Node marker(const std::string& label, Vec at, Vec heading) {
    return Node(label).at(at).turn({0, yawOf(heading), 0});
}

// Offsets are along the world axes, which suits stops because check() allows them just on
// northbound legs. Both groups wait 4.5 to the right of the bay, one towards the front of the bus
// and one towards the rear.
Node civilians(const std::string& id, Vec bay) {
    Node all = Node("Civilians").id(id + ".civilians");
    for (int g = 0; g < 2; ++g) {
        Node group = Node(name("Group", g + 1)).at(bay + Vec{4.5, 0.15, g == 0 ? 7.5 : -4.0});
        // f % 2 makes two columns 1.2 apart, and f spreads the four along z at -2.25, -0.75, 0.75
        // and 2.25. The number g * 4 + f runs from 0 to 7 over both groups, so no two figures get
        // the same one.
        for (int f = 0; f < 4; ++f)
            group.child(walkingFigure(name("Civilian", f + 1), "Pick", g * 4 + f)
                            .at({(f % 2) * 1.2, 0, (f - 1.5) * 1.5})
                            .turn({0, -90, 0}));
        all.child(group);
    }
    return all;
}

// Points 2i and 2i + 1 serve door target i, front doors first.
Node dropPoints(const std::string& id, Vec bay) {
    Node all = Node("DropPoints").id(id + ".drops");
    const double doorZ[] = {10, 5.5, -0.5, -5.5};  // Beside the doors of a bus at rest in the bay.
    // p / 2 picks the door and p % 2 the nearer or farther spot beside it. For p = 5 that is
    // doorZ[2] = -0.5 and x = 9.0, labelled "Point 6".
    for (int p = 0; p < 8; ++p)
        all.child(Node(name("Point", p + 1))
                      .tag("DropPoint")
                      .at(bay + Vec{p % 2 == 0 ? 7.5 : 9.0, 0.15, doorZ[p / 2]})
                      .add("SphereCollider",
                           {{"isTrigger", true}, {"center", vec({0, 1, 0})}, {"radius", num(0.6)}}));
    return all;
}

Node bay(Vec at, Vec heading) {
    Node trigger = Node("Trigger")
                       .at(heading * kBayToTrigger + Vec{0, 1.5, 0})
                       .add("BoxCollider", {{"isTrigger", true}, {"size", vec({4, 3, 5})}})
                       .add("ParkingHandling");
    Node area = Node("Bay").children(
        {shape("Paint", "bay_marking", {1, 1, 1}, {1, 1, 1}).at({0, 0.03, kPaintAhead}), trigger});
    return marker("BayMarker", at, heading).child(area);
}

// The first task starts active and the later ones inactive, to be reached through next_task; an
// empty `next` becomes null and ends the chain. The first task's position is the start of the
// route, a later one's is its own bay. A finish task gets no civilians or drop points.
Node task(const std::string& id, const std::string& label, bool first, const std::string& next, Vec at,
          Vec heading, Vec start, Vec startHeading, bool finish) {
    Json fields{{"current_task_type", finish ? "TaskComplete" : "PickDropCivilians"},
                {"next_task", next.empty() ? Json(nullptr) : refTo(next)}};
    Node t = Node(label).id(id).add("Task", fields);
    if (!first) t.inactive();
    t.child(
        Node("Positions").child(first ? marker("Start", start, startHeading) : marker("Bay", at, heading)));
    if (!finish) t.children({civilians(id, at), dropPoints(id, at)});
    return t.child(bay(at, heading));
}

// The trigger spans the road's full width, so a bus out of its lane still passes through it.
// Raising the centre by 2 makes the 4-high box start at the height of `at`.
Node gate(int n, Vec at, Vec heading) {
    return marker(name("CheckPoint", n), at + Vec{0, 2, 0}, heading)
        .add("BoxCollider", {{"isTrigger", true}, {"size", vec({kRoadWidth, 4, 2})}})
        .add("CheckPointTrigger")
        .child(shape("Gate", "checkpoint_gate", {1, 1, 1}, {1, 1, 1}));
}

// Gates stand in the lane the bus should keep: one just short of each bay, and at every junction one
// on the way in and one a little way into the next leg, so that a turn ends on the right-hand side.
Node route(const LevelPlan& plan) {
    Node gates = Node("CheckPoints").add("CheckPointsHandling");
    // Counts the gates actually made, so labels run on without gaps. Four junctions with two stops
    // and a finish give 2 + 4 + 1 = 7 gates.
    int n = 0;
    for (std::size_t k = 0; k + 1 < plan.path.size(); ++k) {
        Leg leg = legOf(plan, k);
        bool stop =
            std::find(plan.stopLegs.begin(), plan.stopLegs.end(), static_cast<int>(k)) != plan.stopLegs.end();
        if (stop) gates.child(gate(++n, midOf(leg) - leg.heading * kGateBeforeBay, leg.heading));
        // The last leg leads into no further one, and this test keeps legOf from reading past the
        // end of the path.
        if (k + 2 < plan.path.size()) {
            Leg next = legOf(plan, k + 1);
            gates.child(gate(++n, leg.to - leg.heading * kGateIntoLeg, leg.heading));
            gates.child(gate(++n, next.from + next.heading * kGateIntoLeg, next.heading));
        }
    }
    if (plan.finish) {
        Leg last = legOf(plan, plan.path.size() - 2);
        gates.child(gate(++n, finishBay(plan) - last.heading * kGateBeforeBay, last.heading));
    }
    return gates;
}

// Shifting a leg into its lane leaves its length unchanged. Whole legs are counted although the
// bus starts some way into the first, so the total errs on the long side.
double routeLength(const LevelPlan& plan) {
    double total = 0;
    for (std::size_t k = 0; k + 1 < plan.path.size(); ++k) {
        Leg leg = legOf(plan, k);
        total += length(leg.to - leg.from);
    }
    return total;
}

Vec startOf(const LevelPlan& plan) {
    Leg first = legOf(plan, 0);
    return first.from + first.heading * kStartRun;
}

// Keeps the order of stopLegs and puts the finish last. levelRoot chains tasks in this order and
// takes the last spot for the finish, so stopLegs must be listed in driving order.
std::vector<Vec> bays(const LevelPlan& plan) {
    std::vector<Vec> spots;
    for (int k : plan.stopLegs)
        spots.push_back(midOf(legOf(plan, static_cast<std::size_t>(k))));
    if (plan.finish) spots.push_back(finishBay(plan));
    return spots;
}

// Views from above the start, over the stops and down behind the bus.
std::vector<Vec> flyPoints(const LevelPlan& plan) {
    std::vector<Vec> spots = bays(plan);
    Vec start = startOf(plan), heading = legOf(plan, 0).heading;
    // Needs at least one bay for front(). There are three views, or four once a plan has more than
    // two bays; the last is 16 metres behind the start and 6 up.
    std::vector<Vec> points = {start + Vec{25, 45, -30}, spots.front() + Vec{-15, 30, -25}};
    if (spots.size() > 2) points.push_back(spots.back() + Vec{20, 35, -10});
    points.push_back(start - heading * 16 + Vec{0, 6, 0});
    return points;
}

Node flyMarkers(int level) {
    const LevelPlan& plan = levelPlans().at(static_cast<std::size_t>(level));
    Node all = Node("FlyThrough");
    std::vector<Vec> points = flyPoints(plan);
    Vec heading = legOf(plan, 0).heading;
    for (std::size_t k = 0; k < points.size(); ++k) {
        // The last view ends low behind the bus, so it looks down by 15 degrees where the others
        // use 40.
        double pitch = k + 1 == points.size() ? 15 : 40;
        all.child(Node(name("View", static_cast<int>(k)))
                      .id(levelId(level) + ".view" + std::to_string(k))
                      .at(points[k])
                      .turn({pitch, yawOf(heading), 0}));
    }
    return all;
}

bool shelterAt(int column, int row) {
    const auto& sites = stopSites();
    return std::any_of(sites.begin(), sites.end(),
                       [&](StopSite s) { return s.column == column && s.row == row; });
}

// A route runs junction to neighbouring junction, and a bus stops only where a shelter stands on the
// northbound kerb.
void check(const LevelPlan& plan, int level) {
    auto fail = [&](const std::string& what) {
        throw std::runtime_error("level " + std::to_string(level + 1) + ": " + what);
    };
    if (plan.path.size() < 2) fail("a route needs two junctions");
    for (std::size_t k = 0; k + 1 < plan.path.size(); ++k) {
        int dx = plan.path[k + 1][0] - plan.path[k][0], dz = plan.path[k + 1][1] - plan.path[k][1];
        // A neighbour differs by one step along one axis. A diagonal move sums to 2 and a repeated
        // junction to 0, so both are refused; the latter would leave a leg without a direction.
        if (std::abs(dx) + std::abs(dz) != 1) fail("leg " + std::to_string(k) + " skips a junction");
    }
    for (int leg : plan.stopLegs) {
        // Comes before the path is read below; fail() throws, so a bad index goes no further.
        if (leg < 0 || leg + 1 >= static_cast<int>(plan.path.size())) fail("stop on a leg the route lacks");
        const auto& from = plan.path[static_cast<std::size_t>(leg)];
        const auto& to = plan.path[static_cast<std::size_t>(leg) + 1];
        if (to[1] != from[1] + 1 || !shelterAt(from[0], from[1]))
            fail("leg " + std::to_string(leg) + " has no northbound shelter");
    }
    if (plan.stopLegs.size() < 2 || plan.stopLegs.size() > 5) fail("a chain holds two to five stops");
}

}  // namespace

int levelCount() {
    return static_cast<int>(levelPlans().size());
}

// Task and view ids are built on this one, as in level0.task1 or level0.view2, and the scene
// refers to level roots by it.
std::string levelId(int level) {
    return "level" + std::to_string(level);
}

Node levelRoot(int level) {
    const LevelPlan& plan = levelPlans().at(static_cast<std::size_t>(level));
    // Has to come before bays() and legOf(), which index the path without testing bounds.
    check(plan, level);
    const std::string id = levelId(level);
    std::vector<Vec> spots = bays(plan);
    Leg first = legOf(plan, 0);
    Node root = Node(name("Level", level + 1)).id(id).inactive();
    // Two stops and a finish give task0, task1 and task2, labelled "Stop 1", "Stop 2" and
    // "Finish", with the last having no next task.
    for (std::size_t t = 0; t < spots.size(); ++t) {
        bool finish = plan.finish && t + 1 == spots.size();
        std::string taskId = id + ".task" + std::to_string(t);
        std::string next = t + 1 < spots.size() ? id + ".task" + std::to_string(t + 1) : "";
        Vec heading = finish ? legOf(plan, plan.path.size() - 2).heading : Vec{0, 0, 1};
        root.child(task(taskId, finish ? "Finish" : name("Stop", static_cast<int>(t) + 1), t == 0, next,
                        spots[t], heading, startOf(plan), first.heading, finish));
    }
    return root.children({route(plan), flyMarkers(level)});
}

// Rounds up to whole tens of seconds. A 600 metre route with three stops takes 100 + 105 + 60 =
// 265, which becomes 270.
double allottedTime(int level) {
    const LevelPlan& plan = levelPlans().at(static_cast<std::size_t>(level));
    double seconds = routeLength(plan) / kCarefulSpeed +
                     kStopService * static_cast<double>(plan.stopLegs.size()) + kMargin;
    return std::ceil(seconds / 10) * 10;
}

Json flyThrough(int level) {
    std::size_t views = flyPoints(levelPlans().at(static_cast<std::size_t>(level))).size();
    Json frames = Json::array();
    // n views make n - 1 frames, each starting where the one before ended. The first frame
    // switches the driving camera's components off and the last switches them back on, so they
    // stay off in between.
    for (std::size_t k = 0; k + 1 < views; ++k) {
        frames.push_back(
            {{"startTransform", refTo(levelId(level) + ".view" + std::to_string(k))},
             {"endTransform", refTo(levelId(level) + ".view" + std::to_string(k + 1))},
             {"animationSpeed", 30},
             {"disableAtStart", k == 0 ? Json::array({"FollowCamera", "CameraControl"}) : Json::array()},
             {"enableAtEnd",
              k + 2 == views ? Json::array({"FollowCamera", "CameraControl"}) : Json::array()}});
    }
    return {{"animationFrames", frames}};
}

}  // namespace content
