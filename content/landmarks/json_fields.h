/*
 * Looks up a key, checks the stored type and, where needed, the range, and only then converts, so
 * a bad field costs its default instead of an exception. The vector readers share one template
 * that accepts or rejects an array as a whole. Callers cannot tell a default from the same value
 * written in the data.
 */
#pragma once
// Typed reads of optional JSON fields that answer a default for a missing or mistyped value.

#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace content::landmarks::fields {

using Json = nlohmann::json;

inline float Number(const Json& o, const char* key, float fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    return std::isfinite(v) ? static_cast<float>(v) : fallback;
}
inline int Integer(const Json& o, const char* key, int fallback) {
    auto it = o.find(key);
    // A number written as 3.0 is stored as floating point and gets the fallback.
    if (it == o.end() || !it->is_number_integer()) return fallback;
    const auto v = it->get<long long>();
    // The range is tested before narrowing to int; 1000000 passes, 1000001 does not.
    return v < -1000000 || v > 1000000 ? fallback : static_cast<int>(v);
}
inline std::string Text(const Json& o, const char* key, const std::string& fallback = {}) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}
inline bool Flag(const Json& o, const char* key, bool fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
template <int N>
glm::vec<N, float> Vector(const Json& o, const char* key, glm::vec<N, float> fallback) {
    auto it = o.find(key);
    // The length must match exactly: [1, 2] read as a Vec3 gives the whole fallback, not a mix.
    if (it == o.end() || !it->is_array() || it->size() != N) return fallback;
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        const Json& c = (*it)[static_cast<size_t>(i)];
        if (!c.is_number() || !std::isfinite(c.get<double>())) return fallback;
        v[i] = static_cast<float>(c.get<double>());
    }
    return v;
}
inline glm::vec3 Vec3(const Json& o, const char* key, glm::vec3 fallback) { return Vector<3>(o, key, fallback); }
inline glm::vec2 Vec2(const Json& o, const char* key, glm::vec2 fallback) { return Vector<2>(o, key, fallback); }
inline glm::ivec3 IVec3(const Json& o, const char* key, glm::ivec3 fallback) {
    // Rounds before the cast, which would truncate: [1.6, -0.4, 2] becomes (2, 0, 2).
    return glm::ivec3(glm::round(Vector<3>(o, key, glm::vec3(fallback))));
}

}  // namespace content::landmarks::fields
