/*
 * Builds the JSON values that scene nodes are made of, from numbers, vectors and colours to
 * references that name another object, its component and a method to call.
 */
#include "json_value.h"

#include <cmath>

namespace content {

Json num(double value) {
    double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == 0) return 0;  // Also folds -0.
    // Whole numbers are written without a fraction: 2.0004 rounds to 2.0 and becomes the integer
    // 2, while 1.2346 stays 1.235. The 1e9 limit keeps the cast in range for long long.
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e9) return static_cast<long long>(rounded);
    return rounded;
}

Json vec(Vec v) {
    return Json::array({num(v.x), num(v.y), num(v.z)});
}

Json color(Rgb c) {
    return Json::array({num(c.r), num(c.g), num(c.b)});
}

Json refTo(const std::string& id) {
    return Json{{"ref", id}};
}

Json refTo(const std::string& id, const std::string& component) {
    return Json{{"ref", id}, {"component", component}};
}

Json callOn(const std::string& id, const std::string& component, const std::string& method) {
    return Json{{"ref", id}, {"component", component}, {"method", method}};
}

Json callOn(const std::string& id, const std::string& component, const std::string& method, Json arg) {
    Json call = callOn(id, component, method);
    call["arg"] = std::move(arg);
    return call;
}

Json componentFields(const std::vector<ComponentField>& fields) {
    Json object = Json::object();
    for (const ComponentField& f : fields)
        object[f.field] = refTo(f.id, f.type);
    return object;
}

}  // namespace content
