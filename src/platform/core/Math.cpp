#include "platform/core/Math.h"

namespace od {

namespace {

// Any unit vector perpendicular to v (v need not be unit).
glm::vec3 AnyPerpendicular(glm::vec3 v) {
  glm::vec3 p = glm::cross(v, glm::vec3(1.f, 0.f, 0.f));
  if (glm::dot(p, p) < 1e-6f * glm::dot(v, v)) p = glm::cross(v, glm::vec3(0.f, 1.f, 0.f));
  return glm::normalize(p);
}

// Wraps into [0, 360) and snaps values a hair below 360 to 0, so exact angles read back clean.
float WrapDegrees(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r < 0.0) r += 360.0;
  if (r > 360.0 - 1e-4 || r == 0.0) r = 0.0;  // also turns -0 into 0
  return static_cast<float>(r);
}

}  // namespace

float Math::repeat(float t, float length) {
  if (!(length > 0.f)) return 0.f;
  float r = t - std::floor(t / length) * length;
  // Rounding can land exactly on length (e.g. t a tiny negative); that is the same point as 0.
  if (r >= length || r < 0.f) r = 0.f;
  return r;
}

float Math::pingPong(float t, float length) {
  t = repeat(t, length * 2.f);
  return length - std::abs(t - length);
}

float Math::deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}

float Math::lerpAngle(float a, float b, float t) {
  return a + deltaAngle(a, b) * clamp01(t);
}

float Math::moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 Math::moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
  glm::vec3 diff = target - current;
  float dist = glm::length(diff);
  if (dist <= maxDelta || dist == 0.f) return target;
  return current + diff / dist * maxDelta;
}

float Math::moveTowardsAngle(float current, float target, float maxDelta) {
  float delta = deltaAngle(current, target);
  if (std::abs(delta) <= maxDelta) return target;
  return moveTowards(current, current + delta, maxDelta);
}

float Math::smoothDamp(float current, float target, float& velocity, float smoothTime,
                       float deltaTime, float maxSpeed) {
  if (!(deltaTime > 0.f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // A cheap, accurate stand-in for exp(-x).
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);

  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;

  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;

  // Arriving past the goal means the step overshot: stop there.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    velocity = 0.f;
  }
  return output;
}

glm::vec3 Math::smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity,
                           float smoothTime, float deltaTime, float maxSpeed) {
  if (!(deltaTime > 0.f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);

  const glm::vec3 originalTo = target;
  const glm::vec3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;

  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  glm::vec3 output = target + (change + temp) * exp;

  if (glm::dot(originalTo - current, output - originalTo) > 0.f) {
    output = originalTo;
    velocity = glm::vec3(0.f);
  }
  return output;
}

float Math::smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

glm::quat Math::euler(float x, float y, float z) {
  const glm::quat yaw = glm::angleAxis(y * Deg2Rad, glm::vec3(0.f, 1.f, 0.f));
  const glm::quat pitch = glm::angleAxis(x * Deg2Rad, glm::vec3(1.f, 0.f, 0.f));
  const glm::quat roll = glm::angleAxis(z * Deg2Rad, glm::vec3(0.f, 0.f, 1.f));
  return yaw * pitch * roll;
}

glm::vec3 Math::toEuler(const glm::quat& q) {
  // Work in double: the pitch comes from an asin that is badly conditioned near ±90.
  glm::dquat d(static_cast<double>(q.w), glm::dvec3(q.x, q.y, q.z));
  const double len = glm::length(d);
  if (len < 1e-12) return glm::vec3(0.f);
  d /= len;
  // Matrix entries (row, column) of R = Ryaw * Rpitch * Rroll that the angles come from.
  const double m00 = 1.0 - 2.0 * (d.y * d.y + d.z * d.z);
  const double m01 = 2.0 * (d.x * d.y - d.w * d.z);
  const double m02 = 2.0 * (d.x * d.z + d.w * d.y);
  const double m10 = 2.0 * (d.x * d.y + d.w * d.z);
  const double m11 = 1.0 - 2.0 * (d.x * d.x + d.z * d.z);
  const double m12 = 2.0 * (d.y * d.z - d.w * d.x);
  const double m22 = 1.0 - 2.0 * (d.x * d.x + d.y * d.y);

  const double sinPitch = std::clamp(-m12, -1.0, 1.0);
  const double pitch = std::asin(sinPitch);
  double yaw;
  double roll;
  if (std::abs(sinPitch) < 0.999999) {
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // Gimbal lock: yaw and roll turn about the same axis, so only their sum (or difference)
    // is defined. Put it all into yaw.
    yaw = sinPitch > 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    roll = 0.0;
  }
  constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
  return glm::vec3(WrapDegrees(pitch * kRad2Deg), WrapDegrees(yaw * kRad2Deg),
                   WrapDegrees(roll * kRad2Deg));
}

glm::quat Math::angleAxis(float degrees, glm::vec3 axis) {
  const float len = glm::length(axis);
  if (len < Epsilon) return glm::identity<glm::quat>();
  return glm::angleAxis(degrees * Deg2Rad, axis / len);
}

glm::quat Math::lookRotation(glm::vec3 forward, glm::vec3 up) {
  const float len = glm::length(forward);
  if (len < Epsilon) return glm::identity<glm::quat>();
  const glm::vec3 f = forward / len;

  glm::vec3 right = glm::cross(up, f);
  if (!(glm::length(right) > Epsilon * glm::length(up)))
    right = glm::cross(glm::vec3(0.f, 1.f, 0.f), f);
  if (glm::length(right) < Epsilon) {
    // Looking straight up or down: keep +x as right, as a pure pitch would.
    right = glm::vec3(1.f, 0.f, 0.f);
  }
  right = glm::normalize(right);
  const glm::vec3 u = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, u, f)));
}

glm::quat Math::fromToRotation(glm::vec3 from, glm::vec3 to) {
  const float lf = glm::length(from);
  const float lt = glm::length(to);
  if (lf < Epsilon || lt < Epsilon) return glm::identity<glm::quat>();
  const glm::vec3 a = from / lf;
  const glm::vec3 b = to / lt;
  const float d = glm::dot(a, b);
  if (d >= 1.f - 1e-6f) return glm::identity<glm::quat>();
  if (d <= -1.f + 1e-6f) return glm::angleAxis(Pi, AnyPerpendicular(a));
  // Half-way quaternion: (1 + cos, sin * axis) normalised is the rotation by the full angle.
  return glm::normalize(glm::quat(1.f + d, glm::cross(a, b)));
}

glm::quat Math::slerp(const glm::quat& a, const glm::quat& b, float t) {
  return slerpUnclamped(a, b, clamp01(t));
}

glm::quat Math::slerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
  glm::quat end = b;
  float cosTheta = glm::dot(a, b);
  // q and -q are the same rotation; pick the one that makes the arc short.
  if (cosTheta < 0.f) {
    end = -b;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 1.f - 1e-6f) return glm::normalize(a + (end - a) * t);
  const float theta = std::acos(std::min(cosTheta, 1.f));
  const float s = std::sin(theta);
  return glm::normalize(a * (std::sin((1.f - t) * theta) / s) + end * (std::sin(t * theta) / s));
}

glm::vec3 Math::slerp(glm::vec3 a, glm::vec3 b, float t) {
  t = clamp01(t);
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la < Epsilon || lb < Epsilon) return lerp(a, b, t);
  const glm::vec3 da = a / la;
  const glm::vec3 db = b / lb;
  const float length = lerpUnclamped(la, lb, t);
  glm::vec3 axis = glm::cross(da, db);
  const float sinAngle = glm::length(axis);
  const float cosAngle = glm::dot(da, db);
  if (sinAngle < 1e-6f) {
    if (cosAngle > 0.f) return glm::normalize(lerpUnclamped(da, db, t)) * length;
    axis = AnyPerpendicular(da);  // opposite: any great circle will do
  } else {
    axis /= sinAngle;
  }
  const float angle = std::atan2(sinAngle, cosAngle);
  return (glm::angleAxis(angle * t, axis) * da) * length;
}

glm::quat Math::rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float degrees = angle(from, to);
  if (degrees <= 0.f) return to;
  return slerpUnclamped(from, to, clamp01(maxDegrees / degrees));
}

float Math::angle(const glm::quat& a, const glm::quat& b) {
  // The rotation taking a to b; atan2 stays accurate at small angles where acos does not.
  const glm::quat r = glm::conjugate(a) * b;
  const float s = glm::length(glm::vec3(r.x, r.y, r.z));
  return 2.f * std::atan2(s, std::abs(r.w)) * Rad2Deg;
}

float Math::angle(glm::vec3 a, glm::vec3 b) {
  if (glm::length(a) < Epsilon || glm::length(b) < Epsilon) return 0.f;
  return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * Rad2Deg;
}

float Math::signedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
  const float degrees = angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0.f ? -degrees : degrees;
}

glm::vec3 Math::projectOnPlane(glm::vec3 v, glm::vec3 normal) {
  const float n2 = glm::dot(normal, normal);
  if (n2 < Epsilon * Epsilon) return v;
  return v - normal * (glm::dot(v, normal) / n2);
}

glm::vec3 Math::clampMagnitude(glm::vec3 v, float maxLength) {
  maxLength = std::max(0.f, maxLength);
  const float l2 = glm::dot(v, v);
  if (l2 <= maxLength * maxLength || l2 == 0.f) return v;
  return v * (maxLength / std::sqrt(l2));
}

}  // namespace od
