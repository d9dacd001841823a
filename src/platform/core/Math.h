#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace od {

// Scalar, angle and rotation helpers in the engine's frame: y up, left-handed, forward +z,
// right +x. Angles are in degrees everywhere in the public API.
class Math {
 public:
  static constexpr float Pi = 3.14159265358979323846f;
  static constexpr float Deg2Rad = Pi / 180.f;
  static constexpr float Rad2Deg = 180.f / Pi;
  static constexpr float Epsilon = 1e-5f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // --- Scalars -------------------------------------------------------------------------------

  static float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float clamp01(float t) { return clamp(t, 0.f, 1.f); }

  static float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
  static glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * clamp01(t); }
  static float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static glm::vec3 lerpUnclamped(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

  // Where v lies between a and b, clamped to 0..1; 0 when the range is empty.
  static float inverseLerp(float a, float b, float v) {
    return a != b ? clamp01((v - a) / (b - a)) : 0.f;
  }

  // Wraps t into [0, length), also for negative t.
  static float repeat(float t, float length);
  // Bounces t back and forth between 0 and length.
  static float pingPong(float t, float length);

  // Relative tolerance above 1, absolute below it.
  static bool approximately(float a, float b) {
    return std::abs(a - b) <= Epsilon * std::max({1.f, std::abs(a), std::abs(b)});
  }

  // --- Angles (degrees) ----------------------------------------------------------------------

  // Shortest signed turn from current to target, in (-180, 180].
  static float deltaAngle(float current, float target);
  static float lerpAngle(float a, float b, float t);

  static float moveTowards(float current, float target, float maxDelta);
  static glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);
  // The result is not wrapped: it stays continuous with current.
  static float moveTowardsAngle(float current, float target, float maxDelta);

  // Critically damped spring: eases towards target in about smoothTime seconds without
  // overshooting it. velocity is state the caller keeps between frames.
  static float smoothDamp(float current, float target, float& velocity, float smoothTime,
                          float deltaTime, float maxSpeed = Infinity);
  static glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity,
                              float smoothTime, float deltaTime, float maxSpeed = Infinity);
  static float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                               float deltaTime, float maxSpeed = Infinity);

  // --- Rotations -----------------------------------------------------------------------------

  // Roll about z, then pitch about x, then yaw about y, all about the fixed world axes.
  static glm::quat euler(float x, float y, float z);
  static glm::quat euler(glm::vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
  // Inverse of Euler; each angle in [0, 360). At pitch ±90 the roll is folded into the yaw.
  static glm::vec3 toEuler(const glm::quat& q);

  static glm::quat angleAxis(float degrees, glm::vec3 axis);
  // Forward (+z) along forward, up as close to up as possible. Zero forward gives identity.
  static glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.f, 1.f, 0.f));
  static glm::quat fromToRotation(glm::vec3 from, glm::vec3 to);

  static glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
  static glm::quat slerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
  // Interpolates direction by angle and length linearly.
  static glm::vec3 slerp(glm::vec3 a, glm::vec3 b, float t);
  static glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

  static float angle(const glm::quat& a, const glm::quat& b);
  static float angle(glm::vec3 a, glm::vec3 b);
  // angle(from, to) signed by the turn's sense about axis (positive: yaw right about +y).
  static float signedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

  static glm::vec3 forward(const glm::quat& q) { return q * glm::vec3(0.f, 0.f, 1.f); }
  static glm::vec3 right(const glm::quat& q) { return q * glm::vec3(1.f, 0.f, 0.f); }
  static glm::vec3 up(const glm::quat& q) { return q * glm::vec3(0.f, 1.f, 0.f); }

  // --- Vectors -------------------------------------------------------------------------------

  static glm::vec3 projectOnPlane(glm::vec3 v, glm::vec3 normal);
  static glm::vec3 clampMagnitude(glm::vec3 v, float maxLength);
};

}  // namespace od
