/*
 * Checks the engine's math helpers and animation curves against values worked out by hand.
 * ExpectVec compares vectors per component within a tolerance, while rotations are compared by the
 * angle between them, because different Euler triples can describe one rotation. The damping and
 * random tests carry state from call to call, so the order of calls matters there.
 */
#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"

namespace {

using namespace eng;

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, EulerAppliesZThenXThenYLeftHanded) {
  // +90 about y turns forward (+z) to the right (+x) in a left-handed frame.
  ExpectVec(Euler(0, 90, 0) * kForward, kRight);
  // +90 about x turns forward down.
  ExpectVec(Euler(90, 0, 0) * kForward, Vec3(0, -1, 0));
  // Order: z first, then x, then y.
  const Quat q = Euler(30, 40, 50);
  // In a quaternion product the rightmost factor acts first, so this spells out z by 50, then x by
  // 30, then y by 40.
  const Quat manual = AngleAxis(40, kUp) * AngleAxis(30, kRight) * AngleAxis(50, kForward);
  EXPECT_LT(Angle(q, manual), 0.01f);
}

TEST(Math, EulerReadsBackInZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {350, 10, 5}, {0, 270, 0}, {-20, -30, -40}, {80, 200, 100}};
  for (const Vec3& e : cases) {
    const Vec3 back = ToEuler(Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Compares rotations, not the numbers: an input of -20 reads back as 340, which is the same
    // turn.
    EXPECT_LT(Angle(Euler(back), Euler(e)), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectVec(ToEuler(Euler(-20, -30, -40)), Vec3(340, 330, 320));
}

TEST(Math, ScalarHelpersTable) {
  // LerpAngle takes the short way and does not wrap its result: 350 + 20 * 0.5 = 360, not 0.
  // RoundHalfEven sends exact halves to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
  struct Case {
    float got, want;
  } cases[] = {
      {Lerp(0, 10, 1.5f), 10},          {Lerp(0, 10, -1), 0},          {LerpAngle(350, 10, 0.5f), 360},
      {DeltaAngle(10, 350), -20},       {Repeat(-1, 360), 359},        {Repeat(725, 360), 5},
      {MoveTowards(0, 10, 3), 3},       {MoveTowards(9, 10, 3), 10},   {RoundHalfEven(2.5f), 2},
      {RoundHalfEven(3.5f), 4},         {RoundHalfEven(-2.5f), -2},    {RoundHalfEven(2.51f), 3},
      {InverseLerp(10, 20, 15), 0.5f},  {MoveTowardsAngle(350, 10, 5), 355},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(cases[i].got, cases[i].want, 1e-4f) << "case " << i;
}

TEST(Math, SmoothDampConvergesWithoutOvershoot) {
  // The velocity v is updated by each call and must be handed back to the next. 300 steps of 0.02
  // make 6 s, twenty times the smoothing time.
  float v = 0, x = 0;
  for (int i = 0; i < 300; ++i) {
    x = SmoothDamp(x, 10, v, 0.3f, 0.02f);
    EXPECT_LE(x, 10.0f + 1e-4f);
  }
  EXPECT_NEAR(x, 10, 1e-2f);
  float va = 0, a = 350;
  for (int i = 0; i < 300; ++i) a = SmoothDampAngle(a, 10, va, 0.2f, 0.02f);
  // Measured as an angle difference, so ending at 370 counts as 10.
  EXPECT_NEAR(DeltaAngle(a, 10), 0, 0.05f);
}

TEST(Math, SafeNormalizeOfZeroIsZero) {
  EXPECT_EQ(SafeNormalize(Vec3(0)), Vec3(0));
  ExpectVec(SafeNormalize(Vec3(0, 0, 5)), kForward);
}

TEST(Math, FloatToTextIsCultureIndependent) {
  EXPECT_EQ(FloatToText(1.5f, 2), "1.50");
  EXPECT_EQ(FloatToText(0.405f), "0.405");
  EXPECT_EQ(FloatToText(-3.0f, 0), "-3");
}

TEST(Math, RandomIsSeedableAndInRange) {
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) {
    const float x = a.Range(-2.0f, 3.0f);
    EXPECT_EQ(x, b.Range(-2.0f, 3.0f));
    EXPECT_GE(x, -2.0f);
    EXPECT_LE(x, 3.0f);
    const int n = a.Range(0, 4);
    // The second generator must draw here too, or the two sequences would drift apart and the next
    // float comparison would fail.
    b.Range(0, 4);
    EXPECT_GE(n, 0);
    // The integer range leaves out its upper bound, giving 0 to 3, while the float range above
    // admits it.
    EXPECT_LT(n, 4);
  }
}

TEST(AnimationCurveTest, HermiteInsideClampedOutside) {
  const AnimationCurve lin = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(lin.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(lin.Evaluate(-5), 0);
  EXPECT_FLOAT_EQ(lin.Evaluate(9), 4);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
  // A Hermite segment with flat ends gives 3 * 0.01 - 2 * 0.001 = 0.028 here, well below the
  // straight line's 0.1.
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

}  // namespace
