#pragma once
// Small value types of the engine: 2- and 3-vectors, colours, rectangles and affine 4x4 matrices.
// Coordinates: y grows upward, one unit is one design pixel.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

inline constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// The signed shortest difference from angle a to angle b, in degrees, in (-180, 180].
float DeltaAngle(float a, float b);

// RGBA, each channel in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nullopt when malformed.
    static std::optional<Color> FromHex(std::string_view hex);
    std::string ToHex(bool withAlpha = false) const;  // "#RRGGBB" / "#RRGGBBAA", upper case
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};
inline constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// An axis-aligned rectangle: (x, y) is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // The overlap of two rectangles (empty width/height when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b);
    constexpr bool operator==(const Rect&) const = default;
};

// Column-major affine 4x4 matrix: m[col * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(Vec3 t);
    static Mat4 Scale(Vec3 s);
    // Euler angles in degrees, applied as the engine does: about z, then x, then y.
    static Mat4 Rotate(Vec3 eulerDeg);
    static Mat4 TRS(Vec3 t, Vec3 eulerDeg, Vec3 s);

    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    // Inverse of an affine matrix; identity when singular.
    Mat4 InverseAffine() const;
    Vec3 translation() const { return {m[12], m[13], m[14]}; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
};

// Euler angles (degrees, each in [0, 360)) of a pure rotation matrix in z-x-y order.
Vec3 EulerFromRotation(const Mat4& r);

}  // namespace tv
