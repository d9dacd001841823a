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

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float t) { return Clamp(t, 0.f, 1.f); }

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static glm::vec3 LerpUnclamped(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

  // Where v lies between a and b, clamped to 0..1; 0 when the range is empty.
  static float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
  }

  // Wraps t into [0, length), also for negative t.
  static float Repeat(float t, float length);
  // Bounces t back and forth between 0 and length.
  static float PingPong(float t, float length);

  // Relative tolerance above 1, absolute below it.
  static bool Approximately(float a, float b) {
    return std::abs(a - b) <= Epsilon * std::max({1.f, std::abs(a), std::abs(b)});
  }

  // --- Angles (degrees) ----------------------------------------------------------------------

  // Shortest signed turn from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);

  static float MoveTowards(float current, float target, float maxDelta);
  static glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);
  // The result is not wrapped: it stays continuous with current.
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // Critically damped spring: eases towards target in about smoothTime seconds without
  // overshooting it. velocity is state the caller keeps between frames.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float deltaTime, float maxSpeed = Infinity);
  static glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity,
                              float smoothTime, float deltaTime, float maxSpeed = Infinity);
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                               float deltaTime, float maxSpeed = Infinity);

  // --- Rotations -----------------------------------------------------------------------------

  // Roll about z, then pitch about x, then yaw about y, all about the fixed world axes.
  static glm::quat Euler(float x, float y, float z);
  static glm::quat Euler(glm::vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Inverse of Euler; each angle in [0, 360). At pitch ±90 the roll is folded into the yaw.
  static glm::vec3 ToEuler(const glm::quat& q);

  static glm::quat AngleAxis(float degrees, glm::vec3 axis);
  // Forward (+z) along forward, up as close to up as possible. Zero forward gives identity.
  static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.f, 1.f, 0.f));
  static glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);

  static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
  static glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
  // Interpolates direction by angle and length linearly.
  static glm::vec3 Slerp(glm::vec3 a, glm::vec3 b, float t);
  static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

  static float Angle(const glm::quat& a, const glm::quat& b);
  static float Angle(glm::vec3 a, glm::vec3 b);
  // Angle(from, to) signed by the turn's sense about axis (positive: yaw right about +y).
  static float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

  static glm::vec3 Forward(const glm::quat& q) { return q * glm::vec3(0.f, 0.f, 1.f); }
  static glm::vec3 Right(const glm::quat& q) { return q * glm::vec3(1.f, 0.f, 0.f); }
  static glm::vec3 Up(const glm::quat& q) { return q * glm::vec3(0.f, 1.f, 0.f); }

  // --- Vectors -------------------------------------------------------------------------------

  static glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal);
  static glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength);
};

}  // namespace od
