/*
 * Provides the engine's angle, colour, rectangle and 4x4 matrix arithmetic. Matrices are stored by
 * column, so the entry at row r, column c is m[c * 4 + r] and the translation sits in m[12] to
 * m[14]. Euler angles are in degrees; Rotate and EulerFromRotation share one axis order and must
 * change together.
 */
#include "platform/engine/core/Math.h"

#include <algorithm>
#include <cstdio>

namespace tv {
namespace {
constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Brings an angle into [0, 360): -90 becomes 270. The last test is needed because a tiny negative
// value plus 360 can round to exactly 360.
float Wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

// The shortest signed turn from a to b, in (-180, 180]. From 350 to 10, fmod gives -340 and adding
// 360 gives 20.
float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha stays 1 when only six digits are given.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[i * 2]), lo = HexDigit(hex[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::string Color::ToHex(bool withAlpha) const {
    auto byte = [](float v) {
        // Clamped first so that each channel fits two digits; 0.5 becomes 127.5, rounds to 128 and
        // prints as 80.
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    // Room for '#', eight digits and the terminating zero.
    char buf[10];
    if (withAlpha)
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    else
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(r), byte(g), byte(b));
    return buf;
}

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap give a size of zero, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Mat4 Mat4::Rotate(Vec3 e) {
    // R = Ry * Rx * Rz: z applied first, then x, then y.
    const float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
    const float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
    const float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
    Mat4 r;
    // Row-major entries of Ry*Rx*Rz.
    const float m00 = cy * cz + sy * sx * sz, m01 = -cy * sz + sy * sx * cz, m02 = sy * cx;
    const float m10 = cx * sz, m11 = cx * cz, m12 = -sx;
    const float m20 = -sy * cz + cy * sx * sz, m21 = sy * sz + cy * sx * cz, m22 = cy * cx;
    r.m[0] = m00, r.m[1] = m10, r.m[2] = m20;
    r.m[4] = m01, r.m[5] = m11, r.m[6] = m21;
    r.m[8] = m02, r.m[9] = m12, r.m[10] = m22;
    return r;
}

Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
    // An unrotated transform skips the six sine and cosine calls.
    Mat4 r = (e == Vec3{}) ? Mat4{} : Rotate(e);
    for (int i = 0; i < 3; ++i) {
        // Scaling the columns equals multiplying by the scale on the right, so a point is scaled,
        // then rotated, then moved.
        r.m[0 + i] *= s.x;
        r.m[4 + i] *= s.y;
        r.m[8 + i] *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            // Row of this matrix times column of o, so the product applies o first.
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as directions and offsets need.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Inverts the upper 3x3 part by cofactors, then derives the translation from it. A scale of 2 with
// a shift of 10 on x inverts to a scale of 0.5 and a shift of -5.
Mat4 Mat4::InverseAffine() const {
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6],
                i = m[10];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // A flattened matrix, such as one with a zero scale, has no inverse; a default matrix is
    // returned instead of dividing by almost zero.
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    Mat4 r;
    r.m[0] = A * inv;
    r.m[4] = -(b * i - c * h) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[1] = B * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[9] = -(a * f - c * d) * inv;
    r.m[2] = C * inv;
    r.m[6] = -(a * h - b * g) * inv;
    r.m[10] = (a * e - b * d) * inv;
    const Vec3 t{m[12], m[13], m[14]};
    // The old translation has to pass through the inverted 3x3 part before it is negated.
    const Vec3 it = r.MultiplyVector(t);
    r.m[12] = -it.x;
    r.m[13] = -it.y;
    r.m[14] = -it.z;
    return r;
}

Vec3 EulerFromRotation(const Mat4& r) {
    // Inverse of Rotate: m12 = -sin(x); m02 = sin(y)cos(x), m22 = cos(y)cos(x);
    // m10 = cos(x)sin(z), m11 = cos(x)cos(z).
    const float m12 = r(1, 2);
    // Rounding can push the entry slightly past 1, where asin would return NaN.
    const float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float y, z;
    // The limit is reached at about 89.2 degrees of x. Beyond it cos(x) is nearly zero and the
    // atan2 arguments below carry too little precision.
    if (std::fabs(m12) < 0.9999f) {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {
        // Gimbal lock: put everything on y.
        z = 0;
        // With z taken as 0, m20 is -sin(y) and m00 is cos(y).
        y = std::atan2(-r(2, 0), r(0, 0));
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

}  // namespace tv
