#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The value vocabulary of scene files. Every number goes through num() so that the files do not change
// with the last bits of a floating-point sum.
namespace content {

using Json = nlohmann::ordered_json;

struct Vec {
    double x = 0, y = 0, z = 0;
};

inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec operator*(Vec a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}

struct Rgb {
    double r = 1, g = 1, b = 1;
};

Json num(double value);
Json vec(Vec v);
Json color(Rgb c);
Json color(Rgb c, double alpha);
Json refTo(const std::string& id);
Json refTo(const std::string& id, const std::string& component);
// A button or slider event bound to an operation of a component on the object with `id`.
Json callOn(const std::string& id, const std::string& component, const std::string& method);
Json callOn(const std::string& id, const std::string& component, const std::string& method, Json arg);
Json refs(const std::string& prefix, int count);

// Fields that each name a component: {field, object id, component type}.
struct ComponentField {
    std::string field, id, type;
};
Json componentFields(const std::vector<ComponentField>& fields);

}  // namespace content
