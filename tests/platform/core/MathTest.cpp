/*
 * Pins down the conventions and edge cases of the Math functions: which way positive angles turn,
 * how Euler angles compose and read back, and what zero vectors, opposite vectors and zero times
 * give. Most tests walk a table of inputs with hand-worked results and use SCOPED_TRACE to name
 * the failing row. The helpers Near, SameRotation and AnglesNear return an AssertionResult, so a
 * failure prints both values. The tests share no state, but many build their inputs with
 * Math::euler, so when euler breaks, start with the MathEuler tests and expect failures further
 * down as a consequence.
 */
#include "platform/core/Math.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace od {
namespace {

// Expected results are written in these axes, with x as right, y as up and z as forward. Changing
// one of them changes the convention that the tables below demand of Math.
constexpr glm::vec3 kRight(1.f, 0.f, 0.f);
constexpr glm::vec3 kUp(0.f, 1.f, 0.f);
constexpr glm::vec3 kForward(0.f, 0.f, 1.f);

std::string Str(glm::vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tol = 1e-4f) {
  // The tolerance applies to each component on its own, not to the distance between the points. A
  // NaN compares false here, so it ends in the failure branch.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tol)))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Str(actual) << " != " << Str(expected);
}

// Quaternions q and -q are the same rotation.
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b, float tol = 1e-5f) {
  // For unit quaternions this is the cosine of half the angle between the rotations, and abs makes
  // q and -q equal. The default tolerance of 1e-5 therefore still accepts a difference of about
  // half a degree. Both inputs should be close to unit length, because a longer one raises the
  // dot.
  const float d = std::abs(glm::dot(a, b));
  if (d >= 1.f - tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "|dot| = " << d << ", euler " << Str(Math::toEuler(a))
                                       << " vs " << Str(Math::toEuler(b));
}

// Compares angle triples modulo 360.
::testing::AssertionResult AnglesNear(glm::vec3 actual, glm::vec3 expected, float tol) {
  for (int i = 0; i < 3; ++i) {
    // Written as a negated "<=" so that a NaN fails; with "> tol" a NaN would slip through as a
    // match. Going through deltaAngle makes 359.9999 and 0 differ by 0.0001 instead of nearly 360.
    if (!(std::abs(Math::deltaAngle(actual[i], expected[i])) <= tol)) {
      return ::testing::AssertionFailure() << Str(actual) << " != " << Str(expected);
    }
  }
  return ::testing::AssertionSuccess();
}

bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// --- Frame and Euler ---------------------------------------------------------------------------

TEST(MathEuler, SingleAxesTurnTheWayTheFrameExpects) {
  // All three axes are listed because one alone can miss an error: a roll of 90 leaves forward
  // where it was. In the last row a pitch of 30 gives forward (0, -sin 30, cos 30) and up (0, cos
  // 30, sin 30).
  struct Case {
    glm::vec3 euler;
    glm::vec3 forward, right, up;
  } cases[] = {
      // Yaw right: forward swings towards +x.
      {{0, 90, 0}, kRight, -kForward, kUp},
      // Pitch positive: forward tilts down.
      {{90, 0, 0}, -kUp, kRight, kForward},
      // Roll positive: right lifts towards up.
      {{0, 0, 90}, kForward, kUp, -kRight},
      {{30, 0, 0}, {0, -0.5f, 0.8660254f}, kRight, {0, 0.8660254f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.euler));
    const glm::quat q = Math::euler(c.euler);
    EXPECT_TRUE(Near(Math::forward(q), c.forward));
    EXPECT_TRUE(Near(Math::right(q), c.right));
    EXPECT_TRUE(Near(Math::up(q), c.up));
  }
}

// The rows give other results if the order changes. For {30, 90, 0}, pitch first takes forward to
// (0, -0.5, 0.866) and the yaw then swings it to (0.866, -0.5, 0). Yaw first would put forward on
// +x, where a pitch about world x no longer moves it.
TEST(MathEuler, ComposesRollThenPitchThenYawAboutWorldAxes) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 forward, right;
  } cases[] = {
      // Pitched down 30 then turned to face +x.
      {{30, 90, 0}, {0.8660254f, -0.5f, 0}, -kForward},
      // Rolled onto the side, then yawed: right stays pointing up.
      {{0, 90, 90}, kRight, kUp},
      // Rolled (right -> up), then pitched 90 about world x (up -> forward).
      {{90, 0, 90}, -kUp, kForward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.euler));
    const glm::quat q = Math::euler(c.euler);
    EXPECT_TRUE(Near(Math::forward(q), c.forward));
    EXPECT_TRUE(Near(Math::right(q), c.right));
    // The overload taking three floats must read its arguments in the same pitch, yaw, roll order
    // as the vector's x, y, z.
    EXPECT_TRUE(SameRotation(Math::euler(c.euler.x, c.euler.y, c.euler.z), q));
  }
}

// Read-back angles are wrapped into one turn, so {-45, -120, 400} comes back as {315, 240, 40}.
TEST(MathEuler, ReadsBackEachAngleInZeroTo360) {
  struct Case {
    glm::vec3 in, out;
  } cases[] = {
      {{-10, 0, 0}, {350, 0, 0}},
      {{0, 45, 20}, {0, 45, 20}},
      {{0, -90, 0}, {0, 270, 0}},
      {{30, 0, 0}, {30, 0, 0}},
      {{0, 0, -30}, {0, 0, 330}},
      {{20, 30, 40}, {20, 30, 40}},
      {{10, 200, 300}, {10, 200, 300}},
      {{-45, -120, 400}, {315, 240, 40}},
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 360, 0}, {0, 0, 0}},
      // Pitch past 90 is read back as the equivalent pitch inside (-90, 90).
      {{180, 0, 0}, {0, 180, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.in));
    const glm::vec3 e = Math::toEuler(Math::euler(c.in));
    for (int i = 0; i < 3; ++i) {
      // The range needs its own check, because AnglesNear works modulo 360 and would accept 360
      // where 0 is meant.
      EXPECT_GE(e[i], 0.f);
      EXPECT_LT(e[i], 360.f);
    }
    EXPECT_TRUE(AnglesNear(e, c.out, 1e-3f));
  }
}

TEST(MathEuler, ReadBackRoundTrips) {
  // Covers pitches at and close to plus or minus 90, pitches beyond that, and angles of more than
  // one turn.
  const glm::vec3 cases[] = {
      {12.5f, 33.f, -71.f},  {-80.f, 170.f, 95.f},  {45.f, -135.f, 225.f},  {89.f, 10.f, 20.f},
      {-89.f, 300.f, 5.f},   {89.95f, 40.f, 70.f},  {-89.95f, 15.f, -60.f}, {90.f, 30.f, 20.f},
      {-90.f, 30.f, 20.f},   {270.f, 0.f, 45.f},    {135.f, 60.f, -30.f},   {3.f, 721.f, -359.f},
      {0.001f, 0.f, 0.001f}, {-0.001f, 180.f, 0.f}, {60.f, 250.f, 170.f},   {-33.f, -33.f, -33.f},
  };
  for (glm::vec3 in : cases) {
    SCOPED_TRACE(Str(in));
    const glm::quat q = Math::euler(in);
    const glm::vec3 e = Math::toEuler(q);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(std::isfinite(e[i]));
      EXPECT_GE(e[i], 0.f);
      EXPECT_LT(e[i], 360.f);
    }
    // Rotations are compared rather than angles, since the same triple need not come back: {135,
    // 60, -30} is also pitch 45, yaw 240, roll 150.
    EXPECT_TRUE(SameRotation(Math::euler(e), q));
  }
}

// At a pitch of plus or minus 90, yaw and roll turn about the same line, so only their combination
// can be recovered. The convention is to report roll as 0: {90, 30, 20} becomes yaw 30 - 20 = 10,
// and {-90, 30, 20} becomes yaw 30 + 20 = 50 with pitch 270.
TEST(MathEuler, GimbalLockFoldsRollIntoYaw) {
  struct Case {
    glm::vec3 in, out;
  } cases[] = {
      // Looking straight down, yaw and roll cancel; looking straight up they add.
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
      {{90, 0, 0}, {90, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.in));
    const glm::quat q = Math::euler(c.in);
    const glm::vec3 e = Math::toEuler(q);
    // The tolerance is wide because an angle taken from a sine near 1 is very sensitive: an error
    // of 1e-7 in the sine already moves the pitch by about 0.026 degrees.
    EXPECT_TRUE(AnglesNear(e, c.out, 0.05f));
    EXPECT_TRUE(SameRotation(Math::euler(e), q));
  }
  // A slightly denormalised quaternion must not push the asin out of its domain.
  const glm::quat big = Math::euler(90, 0, 0) * 1.001f;
  // The sine of the pitch comes from products of two components, so a scale of 1.001 lifts it from
  // 1 to about 1.002. An asin of that is NaN, which AnglesNear reports as a failure.
  EXPECT_TRUE(AnglesNear(Math::toEuler(big), {90, 0, 0}, 0.05f));
}

// --- Rotations built from directions -----------------------------------------------------------

TEST(MathLookRotation, ForwardMatchesAndUpStaysNearUp) {
  // Forward must be met exactly, while up is only a wish that is bent until it is perpendicular.
  // The inputs need not be unit length: {3, 0, 4} has length 5.
  struct Case {
    glm::vec3 forward, up;
  } cases[] = {
      {kRight, kUp},          {-kForward, kUp},   {{1, 1, 1}, kUp},       {{0, -1, 1}, kUp},
      {{3, 0, 4}, {1, 1, 0}}, {kForward, kRight}, {{0.2f, 5, 0.1f}, kUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.forward) + " up " + Str(c.up));
    const glm::quat q = Math::lookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
    EXPECT_TRUE(Near(Math::forward(q), glm::normalize(c.forward)));
    // Up lies in the plane of forward and the wanted up, on the wanted up's side.
    EXPECT_NEAR(glm::dot(Math::right(q), c.up), 0.f, 1e-4f);
    // The check above also holds for an upside-down result, so the sign is tested here. The
    // tightest row is {0.2, 5, 0.1}, almost parallel to up, where the dot is still about 0.045.
    EXPECT_GT(glm::dot(Math::up(q), c.up), 0.f);
  }
  // For a roll-free rotation, looking along its forward rebuilds it.
  const glm::quat q = Math::euler(30, 60, 0);
  // Forward alone carries no roll, so this works only because the roll of q is 0. The call also
  // relies on the default up direction.
  EXPECT_TRUE(SameRotation(Math::lookRotation(Math::forward(q)), q));
}

TEST(MathLookRotation, DegenerateInputsStayFinite) {
  // A zero vector has no direction to look along, so the agreed result is no rotation at all.
  EXPECT_TRUE(SameRotation(Math::lookRotation(glm::vec3(0.f)), glm::identity<glm::quat>()));

  // In these rows up is zero or parallel to forward, so the cross product of the two vanishes and
  // gives no right axis. The function has to choose another up, and the expected column fixes
  // which one.
  struct Case {
    glm::vec3 forward, up, expectedUp;
  } cases[] = {
      // Straight up or down along the up axis: behaves like a pure pitch.
      {kUp, kUp, -kForward},
      {-kUp * 2.f, kUp, kForward},
      // Parallel to a non-vertical up: falls back to the world up.
      {kRight * 2.f, kRight, kUp},
      {kForward, glm::vec3(0.f), kUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.forward) + " up " + Str(c.up));
    const glm::quat q = Math::lookRotation(c.forward, c.up);
    ASSERT_TRUE(Finite(q));
    EXPECT_TRUE(Near(Math::forward(q), glm::normalize(c.forward)));
    EXPECT_TRUE(Near(Math::up(q), c.expectedUp));
  }
}

// The opposite pairs have no single shortest arc, since any perpendicular axis will do. The checks
// therefore look at where `from` lands and how far it turned, not at one particular quaternion.
TEST(MathFromToRotation, TurnsFromOntoToByTheShortestArc) {
  struct Case {
    glm::vec3 from, to;
  } cases[] = {
      {kForward, kRight}, {kRight, {1, 1, 0}}, {{1, 2, 3}, {-3, 0.5f, 2}}, {kForward, -kForward},
      {kUp, -kUp * 3.f},  {kRight, -kRight},   {{1, 1, 1}, {-1, -1, -1}},  {kUp, kUp * 5.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.from) + " -> " + Str(c.to));
    const glm::quat q = Math::fromToRotation(c.from, c.to);
    ASSERT_TRUE(Finite(q));
    EXPECT_TRUE(Near(q * glm::normalize(c.from), glm::normalize(c.to)));
    // Landing on `to` is not enough, because an added twist about `to` would land there as well.
    // No rotation that does the job can be smaller than the angle between the vectors, so equality
    // proves the arc is the shortest.
    EXPECT_NEAR(Math::angle(q, glm::identity<glm::quat>()), Math::angle(c.from, c.to), 1e-2f);
  }
  EXPECT_TRUE(SameRotation(Math::fromToRotation(glm::vec3(0.f), kUp), glm::identity<glm::quat>()));
}

// --- Angles ------------------------------------------------------------------------------------

TEST(MathAngles, DeltaAngleIsShortestSignedTurn) {
  // The result lies in (-180, 180]. From 350 to 10 the raw difference is -340, and adding a turn
  // gives 20. An exact half turn is reported as +180 in either direction, as the rows 180 to 0 and
  // 0 to -180 show.
  struct Case {
    float current, target, expected;
  } cases[] = {
      {350, 10, 20}, {10, 350, -20}, {0, 180, 180},  {180, 0, 180}, {0, -180, 180},
      {720, 30, 30}, {-30, 30, 60},  {0, 190, -170}, {45, 45, 0},   {-1e-6f, 0, 1e-6f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Math::deltaAngle(c.current, c.target), c.expected, 1e-4f)
        << c.current << " -> " << c.target;
  }
}

TEST(MathAngles, InterpolatorsGoTheShortWayRound) {
  // From 350 to 10 the value must climb through 360, never fall through 180.
  EXPECT_NEAR(Math::lerpAngle(350, 10, 0.25f), 355.f, 1e-4f);
  // The result is not wrapped back into one turn: it is 350 + 20 * 0.5 = 360, not 0. Callers that
  // compare such values need deltaAngle.
  EXPECT_NEAR(Math::lerpAngle(350, 10, 0.5f), 360.f, 1e-4f);
  EXPECT_NEAR(Math::lerpAngle(350, 10, 2.f), 370.f, 1e-4f);  // t clamped
  EXPECT_NEAR(Math::lerpAngle(350, 10, -1.f), 350.f, 1e-4f);
  EXPECT_NEAR(Math::lerpAngle(10, 350, 0.5f), 0.f, 1e-4f);

  EXPECT_NEAR(Math::moveTowardsAngle(350, 10, 5), 355.f, 1e-4f);
  // When the goal is within reach the target comes back as it was passed in, 10 and not 370,
  // unlike lerpAngle above.
  EXPECT_NEAR(Math::moveTowardsAngle(350, 10, 30), 10.f, 1e-4f);
  EXPECT_NEAR(Math::moveTowardsAngle(10, 350, 5), 5.f, 1e-4f);

  // smoothDampAngle keeps its state in `velocity`, so the same variable must be handed to each
  // step. The 250 steps of 0.02 make 5 seconds, many times the smooth time of 0.3.
  float velocity = 0.f;
  float angle = 350.f;
  for (int i = 0; i < 250; ++i) {
    const float next = Math::smoothDampAngle(angle, 10.f, velocity, 0.3f, 0.02f);
    ASSERT_GE(next, angle) << "step " << i;
    ASSERT_LE(next, 370.f) << "step " << i;
    angle = next;
  }
  // The angle has climbed to about 370 without wrapping, so it is compared with 10 modulo 360.
  EXPECT_NEAR(Math::deltaAngle(angle, 10.f), 0.f, 1e-2f);
}

TEST(MathAngles, AngleBetweenRotationsAndVectors) {
  const glm::quat yaw90 = Math::euler(0, 90, 0);
  EXPECT_NEAR(Math::angle(glm::identity<glm::quat>(), yaw90), 90.f, 1e-3f);
  EXPECT_NEAR(Math::angle(yaw90, -yaw90), 0.f, 1e-3f);
  // The dot of these two quaternions is cos 170, which is negative. Without taking its absolute
  // value the answer would be the long way round, 340.
  EXPECT_NEAR(Math::angle(Math::euler(0, 350, 0), Math::euler(0, 10, 0)), 20.f, 1e-3f);
  // The tolerance is strict for equal rotations: a plain acos of a dot that is rounded down by one
  // float step, 6e-8, would already give about 0.04 degrees.
  EXPECT_NEAR(Math::angle(yaw90, yaw90), 0.f, 1e-3f);

  EXPECT_NEAR(Math::angle(kRight, kUp * 3.f), 90.f, 1e-4f);
  EXPECT_NEAR(Math::angle(kRight, -kRight), 180.f, 1e-4f);
  // A zero vector has no direction, so the angle is defined as exactly 0 instead of the NaN that
  // normalizing would bring.
  EXPECT_EQ(Math::angle(glm::vec3(0.f), kUp), 0.f);
  // A positive yaw about +y turns forward to right.
  EXPECT_NEAR(Math::signedAngle(kForward, kRight, kUp), 90.f, 1e-4f);
  EXPECT_NEAR(Math::signedAngle(kForward, -kRight, kUp), -90.f, 1e-4f);
}

TEST(MathAngles, RotateTowardsStepsByAtMostMaxDegrees) {
  const glm::quat from = glm::identity<glm::quat>();
  const glm::quat to = Math::euler(0, 90, 0);
  // The whole turn is 90 degrees, so a limit of 30 covers a third of it. A limit beyond the
  // remaining angle lands on the goal, and equal rotations must not lead to a division by their
  // zero angle.
  EXPECT_TRUE(SameRotation(Math::rotateTowards(from, to, 30.f), Math::euler(0, 30, 0)));
  EXPECT_TRUE(SameRotation(Math::rotateTowards(from, to, 200.f), to));
  EXPECT_TRUE(SameRotation(Math::rotateTowards(to, to, 5.f), to));
}

// --- Interpolation -----------------------------------------------------------------------------

TEST(MathInterpolation, LerpClampsAndUnclampedExtrapolates) {
  struct Case {
    float t, clamped, unclamped;
  } cases[] = {{-1, 0, -10}, {0, 0, 0}, {0.25f, 2.5f, 2.5f}, {1, 10, 10}, {2, 10, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_FLOAT_EQ(Math::lerp(0, 10, c.t), c.clamped);
    EXPECT_FLOAT_EQ(Math::lerpUnclamped(0, 10, c.t), c.unclamped);
    // The vector overload must treat t the same way. The z component runs from 0 to -10, so it
    // shows that components are handled separately.
    EXPECT_TRUE(Near(Math::lerp(glm::vec3(0.f), glm::vec3(10, 0, -10), c.t),
                     glm::vec3(c.clamped, 0, -c.clamped)));
    EXPECT_TRUE(Near(Math::lerpUnclamped(glm::vec3(0.f), glm::vec3(10, 0, -10), c.t),
                     glm::vec3(c.unclamped, 0, -c.unclamped)));
  }
  EXPECT_FLOAT_EQ(Math::inverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(Math::inverseLerp(10, 20, 30), 1.f);
  // The range may run backwards: (30 - 20) / (10 - 20) is -1, which is clamped to 0. The empty
  // range below would be 0 / 0 and is defined as 0.
  EXPECT_FLOAT_EQ(Math::inverseLerp(20, 10, 30), 0.f);
  EXPECT_FLOAT_EQ(Math::inverseLerp(5, 5, 5), 0.f);
}

TEST(MathInterpolation, QuaternionSlerpClampsAndTakesTheShortPath) {
  const glm::quat a = Math::euler(0, 0, 0);
  const glm::quat b = Math::euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Math::slerp(a, b, 0.5f), Math::euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Math::slerp(a, b, 2.f), b));
  EXPECT_TRUE(SameRotation(Math::slerp(a, b, -1.f), a));
  EXPECT_TRUE(
      SameRotation(Math::slerpUnclamped(a, Math::euler(0, 30, 0), 2.f), Math::euler(0, 60, 0)));
  // These two quaternions have a negative dot; the short way round passes yaw 0, not 180.
  const glm::quat y350 = Math::euler(0, 350, 0);
  const glm::quat y10 = Math::euler(0, 10, 0);
  // Guards the setup: if Math::euler began to return quaternions with a fixed sign, the dot could
  // turn positive and the next check would no longer exercise the short-path case.
  ASSERT_LT(glm::dot(y350, y10), 0.f);
  EXPECT_TRUE(SameRotation(Math::slerp(y350, y10, 0.5f), a));
  EXPECT_TRUE(SameRotation(Math::slerp(a, -b, 0.5f), Math::euler(0, 45, 0)));
}

TEST(MathInterpolation, VectorSlerpInterpolatesAngleAndLength) {
  // Direction and length are interpolated separately. Half-way from length 1 to length 2 is 1.5,
  // pointing 45 degrees between the axes, where a straight lerp would give (0.5, 0, 1) with length
  // about 1.12.
  struct Case {
    glm::vec3 a, b;
    float t;
    glm::vec3 expected;
  } cases[] = {
      {kRight, kForward * 2.f, 0.5f, glm::normalize(glm::vec3(1, 0, 1)) * 1.5f},
      {kRight, kForward * 2.f, 2.f, kForward * 2.f},
      {kRight, kForward * 2.f, -1.f, kRight},
      {kUp, kUp * 3.f, 0.5f, kUp * 2.f},
      {glm::vec3(0.f), kUp * 2.f, 0.5f, kUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.a) + " -> " + Str(c.b));
    EXPECT_TRUE(Near(Math::slerp(c.a, c.b, c.t), c.expected));
  }
  // Opposite directions: half-way is some perpendicular, with the length kept.
  const glm::vec3 mid = Math::slerp(kRight, -kRight, 0.5f);
  EXPECT_NEAR(glm::length(mid), 1.f, 1e-5f);
  EXPECT_NEAR(glm::dot(mid, kRight), 0.f, 1e-5f);
}

// --- Stepping towards a goal -------------------------------------------------------------------

TEST(MathMoveTowards, NeverOvershoots) {
  struct Case {
    float current, target, maxDelta, expected;
  } cases[] = {{0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {-2, -3, 0.5f, -2.5f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Math::moveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }
  // For vectors maxDelta limits the length of the step, not each component: (3, 4, 0) is 5 away,
  // so a step of 1 covers a fifth of it. With current equal to target the distance is 0, and
  // dividing by it would give NaN.
  struct VecCase {
    glm::vec3 current, target;
    float maxDelta;
    glm::vec3 expected;
  } vecCases[] = {
      {glm::vec3(0.f), {3, 4, 0}, 1, {0.6f, 0.8f, 0}},
      {glm::vec3(0.f), {3, 4, 0}, 10, {3, 4, 0}},
      {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},
      {{1, 0, 0}, {1, 0, -2}, 1.5f, {1, 0, -1.5f}},
  };
  for (const VecCase& c : vecCases) {
    SCOPED_TRACE(Str(c.current) + " -> " + Str(c.target));
    EXPECT_TRUE(Near(Math::moveTowards(c.current, c.target, c.maxDelta), c.expected));
  }
}

TEST(MathSmoothDamp, ConvergesWithoutOvershoot) {
  struct Case {
    float from, to, initialVelocity, maxSpeed;
  } cases[] = {
      {0, 10, 0, Math::Infinity},
      {10, -5, 0, Math::Infinity},
      // Already rushing towards the goal: must stop on it, not fly past.
      {0, 1, 100, Math::Infinity},
      {0, 10, 0, 2},
  };
  const float dt = 0.02f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    float value = c.from;
    // In the third row a speed of 100 would cover 2 units in a single step of 0.02, which is past
    // the goal at 1.
    float velocity = c.initialVelocity;
    // Multiplying by the sign lets one pair of checks serve rising and falling goals: progress is
    // positive in both.
    const float sign = c.to > c.from ? 1.f : -1.f;
    // At a top speed of 2, the distance of 10 takes 5 seconds, which is all of 250 steps, so the
    // limited row gets twice as many.
    const int steps = c.maxSpeed < 100.f ? 500 : 250;
    for (int i = 0; i < steps; ++i) {
      const float next = Math::smoothDamp(value, c.to, velocity, 0.3f, dt, c.maxSpeed);
      ASSERT_GE((next - value) * sign, 0.f) << "step " << i;
      ASSERT_LE((next - c.to) * sign, 0.f) << "overshot at step " << i;
      // With maxSpeed 2 a step may cover at most 0.04, plus a little room for rounding. For an
      // infinite maxSpeed the bound is infinite and the check passes.
      ASSERT_LE(std::abs(next - value), c.maxSpeed * dt * 1.001f) << "step " << i;
      value = next;
    }
    EXPECT_NEAR(value, c.to, 1e-3f);
    EXPECT_NEAR(velocity, 0.f, 1e-2f);
  }
}

TEST(MathSmoothDamp, VectorConvergesAlongTheLine) {
  const glm::vec3 target(4, -2, 8);
  glm::vec3 value(0.f);
  glm::vec3 velocity(0.f);
  float lastDistance = glm::length(target - value);
  for (int i = 0; i < 250; ++i) {
    value = Math::smoothDamp(value, target, velocity, 0.25f, 0.02f);
    const float distance = glm::length(target - value);
    ASSERT_LE(distance, lastDistance + 1e-5f) << "step " << i;
    // Motion starts at the origin, so `target` is also the direction of travel, and a negative dot
    // means that the value has gone past the goal.
    ASSERT_GE(glm::dot(target - value, target), -1e-4f) << "overshot at step " << i;
    lastDistance = distance;
  }
  EXPECT_TRUE(Near(value, target, 1e-3f));
}

TEST(MathSmoothDamp, DegenerateTimesStayFinite) {
  float velocity = 0.f;
  // With no time elapsed, deriving a velocity by dividing by the step would be 0 / 0. The value
  // must stay put and the velocity must stay 0.
  EXPECT_FLOAT_EQ(Math::smoothDamp(3, 10, velocity, 0.3f, 0.f), 3.f);
  EXPECT_FLOAT_EQ(velocity, 0.f);
  // A zero smooth time is clamped: the step lands on the goal instead of dividing by zero.
  const float snapped = Math::smoothDampAngle(350, 10, velocity, 0.f, 0.02f);
  // The landing value may be 370 or 10, so it is compared modulo 360.
  EXPECT_NEAR(Math::deltaAngle(snapped, 10.f), 0.f, 1e-3f);
  EXPECT_TRUE(std::isfinite(velocity));
}

// --- Small helpers -----------------------------------------------------------------------------

TEST(MathScalar, RepeatAndPingPongWrap) {
  // Repeat must round down, not towards zero: -90 over 360 gives 270. PingPong has a period of
  // twice the length, so 370 over 360 is 720 - 370 = 350, and 5 over 2 is 5 - 4 = 1.
  struct Case {
    float t, length, repeat, pingPong;
  } cases[] = {
      {370, 360, 10, 350}, {-90, 360, 270, 90}, {720, 360, 0, 0},
      {3, 2, 1, 1},        {5, 2, 1, 1},        {-1, 2, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Math::repeat(c.t, c.length), c.repeat, 1e-4f) << c.t << " % " << c.length;
    EXPECT_NEAR(Math::pingPong(c.t, c.length), c.pingPong, 1e-4f) << c.t << " <> " << c.length;
  }
  // Tiny negatives must not round up onto the length itself.
  const float r = Math::repeat(-1e-7f, 360.f);
  // Neighbouring floats near 360 are about 3e-5 apart, so -1e-7 + 360 rounds to exactly 360, which
  // lies outside the half-open range.
  EXPECT_GE(r, 0.f);
  EXPECT_LT(r, 360.f);
}

TEST(MathScalar, VectorHelpers) {
  // The normal need not be unit length: the dot is 8 and the squared length 16, so half of the
  // normal, y = 2, is taken away. A zero normal defines no plane and leaves the vector unchanged.
  EXPECT_TRUE(Near(Math::projectOnPlane({1, 2, 3}, kUp * 4.f), {1, 0, 3}));
  EXPECT_TRUE(Near(Math::projectOnPlane({1, 2, 3}, glm::vec3(0.f)), {1, 2, 3}));
  EXPECT_TRUE(Near(Math::clampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0}));
  EXPECT_TRUE(Near(Math::clampMagnitude({3, 4, 0}, 10), {3, 4, 0}));
  EXPECT_TRUE(Math::approximately(1.f, 1.000001f));
  // The tolerance grows with the values. A difference of 1 at a million is the same relative error
  // as 0.000001 at 1, while 0.001 is too much both at 1 and at 0.
  EXPECT_TRUE(Math::approximately(1e6f, 1e6f + 1.f));
  EXPECT_FALSE(Math::approximately(1.f, 1.001f));
  EXPECT_FALSE(Math::approximately(0.f, 1e-3f));
}

}  // namespace
}  // namespace od
