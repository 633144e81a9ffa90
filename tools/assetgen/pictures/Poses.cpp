// The animation of every class and action, as poses keyed over time.

#include "pictures/Character.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace assetgen::pictures {

namespace {

// Turns the cycle fraction t, from 0 to 1, into radians for one full loop.
constexpr float pi = 3.14159265f;

// These two overloads let track ease floats and Vec3 values with the same template code.
float mixValue(float a, float b, float t) { return a + (b - a) * t; }
Vec3 mixValue(Vec3 a, Vec3 b, float t) { return lerp(a, b, t); }

// A value keyed at times, eased between keys and held outside them.
template <typename T>
T track(float t, std::initializer_list<std::pair<float, T>> keys) {
    // The keys must be non-empty, since the first one is read unconditionally, and sorted by
    // ascending time. Before the first key the first value is returned, and after the last key the
    // last value is returned.
    const auto* prev = keys.begin();
    if (t <= prev->first) {
        return prev->second;
    }
    for (const auto* k = keys.begin() + 1; k != keys.end(); ++k) {
        if (t <= k->first) {
            // The span is clamped so that two keys at the same time never divide by zero.
            const float span = std::max(k->first - prev->first, 1e-4f);
            float u = (t - prev->first) / span;
            // This is smoothstep: the slope is zero at each key, so motion eases in and out. For
            // example, u = 0.25 becomes 0.15625.
            u = u * u * (3.f - 2.f * u);
            return mixValue(prev->second, k->second, u);
        }
        prev = k;
    }
    return prev->second;
}

// A bump that rises from `start` to 1 at `peak` and falls back to 0 at `end`.
float bump(float t, float start, float peak, float end) {
    // The result is 0 at or before `start`, 1 at `peak`, and 0 at or after `end`. For example,
    // bump(0.45, 0.36, 0.55, 0.72) has u ≈ 0.47 before easing, which gives about 0.46.
    return track(t, {std::pair{start, 0.f}, {peak, 1.f}, {end, 0.f}});
}

// Directions can be written with unscaled components and become unit length here.
Vec3 unit(float x, float y, float z) { return normalized({x, y, z}); }

// Puts the left hand on the grip just below the right hand (two-handed weapons).
void bothHands(Pose& pose, const Build& build, float gap) {
    // Hand positions are offsets from each arm's own shoulder, and the shoulders sit shoulderHalf
    // either side of the chest. Adding 2 * shoulderHalf in x therefore brings the left hand across
    // to the right hand's grip, and it is then moved back along the right tool by `gap`. This must
    // run after the right hand and right tool are final for the frame.
    pose.hand[Left] = pose.hand[Right] + Vec3{2.f * build.shoulderHalf, 0.f, 0.f} - pose.tool[Right] * gap;
    pose.elbowHint[Left] = {-1.f, -0.3f, -0.2f};
}

// The class's stance when nothing happens.
Pose ready(ClassKind kind) {
    // Any field not set below keeps the Pose default. The switch covers all four classes.
    Pose pose;
    switch (kind) {
    case ClassKind::Mage:
        pose.hand[Right] = {20.f, -38.f, 6.f};
        pose.tool[Right] = unit(0.3f, 1.f, 0.05f);
        pose.hand[Left] = {-4.f, -48.f, 7.f};
        break;
    case ClassKind::Archer:
        pose.hand[Left] = {-6.f, -44.f, 14.f};
        pose.tool[Left] = unit(0.1f, 1.f, 0.3f);
        pose.hand[Right] = {4.f, -49.f, 3.f};
        break;
    case ClassKind::Protecteur:
        pose.hand[Left] = {6.f, -30.f, 24.f};
        pose.tool[Left] = unit(-0.3f, 0.f, 1.f);
        pose.hand[Right] = {6.f, -42.f, 12.f};
        pose.tool[Right] = unit(0.1f, 0.5f, 0.85f);
        break;
    case ClassKind::Guerrier:
        // The greatsword rests on the right shoulder; both hands take it to strike.
        pose.hand[Right] = {-4.f, -24.f, 14.f};
        // The tool direction points up and backwards (negative z), so the blade lies over the
        // shoulder.
        pose.tool[Right] = unit(0.3f, 0.6f, -0.72f);
        pose.hand[Left] = {-4.f, -48.f, 6.f};
        break;
    }
    return pose;
}

// The guerrier's two-handed guard, from which both attacks start.
void guard(Pose& pose, const Build& build) {
    pose.hand[Right] = {-6.f, -40.f, 18.f};
    pose.tool[Right] = unit(0.3f, 0.8f, 0.5f);
    bothHands(pose, build, 10.f);
}

Pose idle(ClassKind kind, float t) {
    Pose pose = ready(kind);
    // A full turn over t from 0 to 1 makes t = 1 match t = 0, so the cycle loops seamlessly. For
    // example, at t = 0.5 the crouch peaks at 0.10, and at t = 0 it is 0.05.
    const float phase = 2.f * pi * t;
    pose.crouch = 0.05f + 0.05f * (1.f - std::cos(phase)) * 0.5f;
    pose.lean = 0.02f + 0.015f * std::sin(phase);
    pose.headPitch = 0.03f * std::sin(phase + 0.6f);
    for (auto& hand : pose.hand) {
        hand.y += 1.2f * std::sin(phase);
    }
    if (kind == ClassKind::Mage) {
        pose.glow = 0.12f + 0.08f * std::sin(phase);
    }
    return pose;
}

Pose walk(ClassKind kind, float t) {
    Pose pose = ready(kind);
    const float phase = 2.f * pi * t;
    const float swing = std::sin(phase);
    // The legs swing in opposite directions. A knee bends only while its cosine term is positive:
    // at t = 0 the right knee bend is 0.95 and the left knee bend is 0.1.
    pose.legSwing[Right] = 0.45f * swing;
    pose.legSwing[Left] = -0.45f * swing;
    pose.kneeBend[Right] = 0.1f + 0.85f * std::pow(std::max(0.f, std::cos(phase)), 1.2f);
    pose.kneeBend[Left] = 0.1f + 0.85f * std::pow(std::max(0.f, -std::cos(phase)), 1.2f);
    pose.lean = 0.09f;
    pose.crouch = 0.03f;
    pose.twist = -0.08f * swing;
    // Arms swing against the legs; a hand that holds something swings less.
    const float free[2] = {kind == ClassKind::Protecteur ? 0.15f : (kind == ClassKind::Archer ? 0.5f : 1.f),
                           kind == ClassKind::Mage ? 0.35f : (kind == ClassKind::Guerrier ? 0.f : 1.f)};
    pose.hand[Right].z += -13.f * swing * free[Right];
    pose.hand[Left].z += 13.f * swing * free[Left];
    if (kind == ClassKind::Guerrier) {
        // The sword hand bobs up with |swing| instead, which happens twice per stride.
        pose.hand[Right].y += 2.f * std::abs(swing);
    }
    return pose;
}

Pose magicalAttack(ClassKind kind, const Build& build, float t) {
    Pose pose = ready(kind);
    if (kind == ClassKind::Guerrier) {
        // The guerrier's attack starts from its guard. Base is copied after this step, so every
        // track starts and ends at the guard and t = 0 and t = 1 match the rest pose.
        guard(pose, build);
    }
    // The glow and lean set here are shared by every class, though the guerrier replaces lean
    // further down.
    pose.glow = track(t, {std::pair{0.f, 0.f}, {0.35f, 0.45f}, {0.5f, 1.f}, {0.68f, 0.7f}, {1.f, 0.f}});
    pose.lean = track(t, {std::pair{0.f, 0.f}, {0.35f, -0.1f}, {0.5f, 0.14f}, {0.7f, 0.1f}, {1.f, 0.02f}});
    const Pose base = pose;
    switch (kind) {
    case ClassKind::Mage:
        pose.hand[Right] = track(t, {std::pair{0.f, base.hand[Right]}, {0.35f, Vec3{6.f, 8.f, 12.f}},
                                     {0.5f, Vec3{4.f, 2.f, 30.f}}, {0.7f, Vec3{4.f, -4.f, 28.f}}, {1.f, base.hand[Right]}});
        // Easing between two unit vectors shortens the result, so it is normalised again. For
        // example, halfway between (1,0,0) and (0,1,0) is (0.5,0.5,0), of length 0.707.
        pose.tool[Right] = normalized(track(t, {std::pair{0.f, base.tool[Right]}, {0.35f, unit(0.05f, 1.f, -0.2f)},
                                                {0.5f, unit(0.f, 0.75f, 0.65f)}, {1.f, base.tool[Right]}}));
        pose.hand[Left] = track(t, {std::pair{0.f, base.hand[Left]}, {0.35f, Vec3{-12.f, -22.f, 12.f}},
                                    {0.5f, Vec3{-2.f, -8.f, 48.f}}, {0.7f, Vec3{-2.f, -10.f, 46.f}}, {1.f, base.hand[Left]}});
        pose.tool[Left] = unit(0.f, 0.3f, 1.f);
        break;
    case ClassKind::Archer:
        pose.hand[Right] = track(t, {std::pair{0.f, base.hand[Right]}, {0.35f, Vec3{6.f, 46.f, 8.f}},
                                     {0.5f, Vec3{2.f, -4.f, 48.f}}, {0.7f, Vec3{2.f, -6.f, 46.f}}, {1.f, base.hand[Right]}});
        pose.headPitch = track(t, {std::pair{0.f, 0.f}, {0.35f, -0.35f}, {0.5f, 0.05f}, {1.f, 0.f}});
        break;
    case ClassKind::Protecteur:
        pose.hand[Left] = track(t, {std::pair{0.f, base.hand[Left]}, {0.4f, Vec3{2.f, -2.f, 30.f}},
                                    {0.7f, Vec3{2.f, -4.f, 30.f}}, {1.f, base.hand[Left]}});
        pose.tool[Left] = normalized(track(t, {std::pair{0.f, base.tool[Left]}, {0.4f, unit(-0.1f, 0.35f, 1.f)},
                                               {0.7f, unit(-0.1f, 0.35f, 1.f)}, {1.f, base.tool[Left]}}));
        pose.hand[Right] = track(t, {std::pair{0.f, base.hand[Right]}, {0.4f, Vec3{8.f, 34.f, 2.f}},
                                     {0.7f, Vec3{8.f, 30.f, 4.f}}, {1.f, base.hand[Right]}});
        pose.tool[Right] = normalized(track(t, {std::pair{0.f, base.tool[Right]}, {0.4f, unit(0.f, 1.f, 0.1f)},
                                                {0.7f, unit(0.f, 1.f, 0.2f)}, {1.f, base.tool[Right]}}));
        pose.crouch = bump(t, 0.2f, 0.5f, 1.f) * 0.18f;
        break;
    case ClassKind::Guerrier:
        pose.hand[Right] = track(t, {std::pair{0.f, base.hand[Right]}, {0.4f, Vec3{-16.f, 26.f, 10.f}},
                                     {0.68f, Vec3{-16.f, 24.f, 12.f}}, {1.f, base.hand[Right]}});
        pose.tool[Right] = normalized(track(t, {std::pair{0.f, base.tool[Right]}, {0.4f, unit(0.05f, 1.f, 0.12f)},
                                                {0.68f, unit(0.05f, 1.f, 0.2f)}, {1.f, base.tool[Right]}}));
        pose.lean = track(t, {std::pair{0.f, 0.f}, {0.4f, -0.16f}, {0.68f, -0.12f}, {1.f, 0.f}});
        pose.headPitch = track(t, {std::pair{0.f, 0.f}, {0.4f, -0.4f}, {0.68f, -0.35f}, {1.f, 0.f}});
        pose.crouch = bump(t, 0.1f, 0.45f, 1.f) * 0.2f;
        // This is called last so the left hand follows the right hand and tool after they have
        // been keyed.
        bothHands(pose, build, 10.f);
        break;
    }
    return pose;
}

Pose physicalAttack(ClassKind kind, const Build& build, float t) {
    Pose pose = ready(kind);
    if (kind == ClassKind::Guerrier) {
        guard(pose, build);
    }
    const Pose base = pose;
    // A step into the blow.
    const float step = track(t, {std::pair{0.f, 0.f}, {0.35f, -0.3f}, {0.55f, 1.f}, {0.75f, 0.9f}, {1.f, 0.f}});
    switch (kind) {
    case ClassKind::Mage:
        pose.hand[Right] = track(t, {std::pair{0.f, base.hand[Right]}, {0.35f, Vec3{10.f, -8.f, -14.f}},
                                     {0.55f, Vec3{-4.f, -20.f, 36.f}}, {0.72f, Vec3{-4.f, -22.f, 34.f}}, {1.f, base.hand[Right]}});
        pose.tool[Right] = normalized(track(t, {std::pair{0.f, base.tool[Right]}, {0.35f, unit(0.2f, 0.6f, -0.75f)},
                                                {0.55f, unit(-0.25f, 0.15f, 1.f)}, {0.72f, unit(-0.25f, 0.1f, 1.f)},
                                                {1.f, base.tool[Right]}}));
        pose.twist = track(t, {std::pair{0.f, 0.f}, {0.35f, 0.35f}, {0.55f, -0.4f}, {0.72f, -0.35f}, {1.f, 0.f}});
        pose.lean = track(t, {std::pair{0.f, 0.f}, {0.35f, -0.06f}, {0.55f, 0.2f}, {1.f, 0.02f}});
        pose.trail = bump(t, 0.36f, 0.55f, 0.72f);
        break;
    case ClassKind::Archer: {
        // The archer turns side-on by t = 0.2 and holds that until 0.8.
        const float turned = track(t, {std::pair{0.f, 0.f}, {0.2f, 1.f}, {0.8f, 1.f}, {1.f, 0.f}});
        pose.twist = -0.55f * turned;
        pose.headTurn = 0.5f * turned;
        pose.hand[Left] = track(t, {std::pair{0.f, base.hand[Left]}, {0.2f, Vec3{-2.f, -8.f, 50.f}},
                                    {0.8f, Vec3{-2.f, -8.f, 50.f}}, {1.f, base.hand[Left]}});
        pose.tool[Left] = normalized(track(t, {std::pair{0.f, base.tool[Left]}, {0.2f, unit(0.05f, 1.f, 0.12f)},
                                               {0.8f, unit(0.05f, 1.f, 0.12f)}, {1.f, base.tool[Left]}}));
        // The draw peaks between 0.5 and 0.57 and drops to 0 by 0.6, which is the release. The
        // arrow is nocked from 0.1 to just before 0.58, so it disappears as the string snaps back.
        pose.draw = track(t, {std::pair{0.f, 0.f}, {0.15f, 0.f}, {0.5f, 1.f}, {0.57f, 1.f}, {0.6f, 0.f}});
        pose.arrowNocked = t >= 0.1f && t < 0.58f;
        // The right hand pulls the string back to z = 2 while drawing, then flies forward and
        // outward after the release at 0.57.
        pose.hand[Right] = track(t, {std::pair{0.f, base.hand[Right]}, {0.15f, Vec3{-24.f, -6.f, 40.f}},
                                     {0.5f, Vec3{-10.f, 10.f, 4.f}}, {0.57f, Vec3{-10.f, 10.f, 2.f}},
                                     {0.66f, Vec3{8.f, 6.f, -12.f}}, {1.f, base.hand[Right]}});
        pose.elbowHint[Right] = {1.f, 0.4f, -1.f};
        break;
    }
    case ClassKind::Protecteur:
        pose.hand[Right] = track(t, {std::pair{0.f, base.hand[Right]}, {0.35f, Vec3{6.f, 26.f, -8.f}},
                                     {0.55f, Vec3{2.f, -20.f, 36.f}}, {0.72f, Vec3{2.f, -22.f, 34.f}}, {1.f, base.hand[Right]}});
        pose.tool[Right] = normalized(track(t, {std::pair{0.f, base.tool[Right]}, {0.35f, unit(0.f, 0.6f, -0.8f)},
                                                {0.55f, unit(0.f, -0.35f, 1.f)}, {0.72f, unit(0.f, -0.4f, 1.f)},
                                                {1.f, base.tool[Right]}}));
        pose.lean = track(t, {std::pair{0.f, 0.f}, {0.35f, -0.1f}, {0.55f, 0.2f}, {1.f, 0.f}});
        pose.crouch = std::max(0.f, step) * 0.2f;
        pose.legSwing[Right] = std::max(0.f, step) * 0.3f;
        pose.legSwing[Left] = -std::max(0.f, step) * 0.2f;
        pose.trail = bump(t, 0.36f, 0.55f, 0.72f);
        break;
    case ClassKind::Guerrier:
        pose.hand[Right] = track(t, {std::pair{0.f, base.hand[Right]}, {0.35f, Vec3{-12.f, 30.f, -4.f}},
                                     {0.55f, Vec3{-8.f, -24.f, 34.f}}, {0.72f, Vec3{-8.f, -28.f, 32.f}}, {1.f, base.hand[Right]}});
        pose.tool[Right] = normalized(track(t, {std::pair{0.f, base.tool[Right]}, {0.35f, unit(0.1f, 0.45f, -0.9f)},
                                                {0.55f, unit(0.05f, -0.2f, 1.f)}, {0.72f, unit(0.05f, -0.3f, 0.95f)},
                                                {1.f, base.tool[Right]}}));
        pose.lean = track(t, {std::pair{0.f, 0.f}, {0.35f, -0.2f}, {0.55f, 0.35f}, {0.72f, 0.3f}, {1.f, 0.f}});
        pose.crouch = std::max(0.f, step) * 0.3f;
        pose.legSwing[Right] = std::max(0.f, step) * 0.35f;
        pose.legSwing[Left] = -std::max(0.f, step) * 0.25f;
        pose.trail = bump(t, 0.36f, 0.55f, 0.75f);
        bothHands(pose, build, 10.f);
        break;
    }
    return pose;
}

Pose die(ClassKind kind, float t) {
    Pose pose = ready(kind);
    // The hurt flash starts full and fades out by t = 0.4.
    pose.hurt = track(t, {std::pair{0.f, 1.f}, {0.2f, 0.5f}, {0.4f, 0.f}});
    pose.lean = track(t, {std::pair{0.f, 0.f}, {0.2f, -0.3f}, {0.6f, -0.15f}, {1.f, 0.f}});
    pose.headPitch = track(t, {std::pair{0.f, 0.f}, {0.25f, -0.45f}, {0.75f, -0.1f}, {1.f, 0.15f}});
    pose.crouch = track(t, {std::pair{0.f, 0.f}, {0.3f, 0.25f}, {0.6f, 0.5f}, {1.f, 0.25f}});
    // The fall angle, in radians, rises to 1.52, which is just short of lying flat.
    pose.fall = track(t, {std::pair{0.f, 0.f}, {0.25f, 0.08f}, {0.62f, 0.95f}, {0.82f, 1.5f}, {1.f, 1.52f}});
    // The value is negative, and solveSkeleton subtracts fallDrop from every height, so the tipped
    // body is raised by up to 12 * sin(fall).
    pose.fallDrop = -12.f * std::sin(pose.fall);
    // By t = 0.3 both hands have moved to a fixed spread out to each side, with the elbows bending
    // outward, and they stay there.
    const float fling = track(t, {std::pair{0.f, 0.f}, {0.3f, 1.f}, {1.f, 1.f}});
    for (int side = 0; side < 2; ++side) {
        const float sign = side == Right ? 1.f : -1.f;
        pose.hand[side] = lerp(pose.hand[side], Vec3{sign * 22.f, -28.f, -12.f}, fling);
        pose.elbowHint[side] = {sign, 0.f, 0.f};
    }
    return pose;
}

Pose takeDamage(ClassKind kind, float t) {
    Pose pose = ready(kind);
    // The track starts at 0.2, so the flinch already shows on the first frame. It peaks at t =
    // 0.22 and is gone by t = 1.
    const float k = track(t, {std::pair{0.f, 0.2f}, {0.22f, 1.f}, {1.f, 0.f}});
    pose.hurt = k;
    pose.lean = -0.28f * k;
    pose.headPitch = -0.35f * k;
    // The pelvis is pushed back by up to 9 units at the peak.
    pose.shift.z = -9.f * k;
    pose.crouch = 0.14f * k;
    for (int side = 0; side < 2; ++side) {
        const float sign = side == Right ? 1.f : -1.f;
        pose.hand[side] = pose.hand[side] + Vec3{sign * 8.f, 10.f, -6.f} * k;
    }
    return pose;
}

} // namespace

Pose poseFor(ClassKind kind, Action action, float t) {
    // The Build is needed only by the attacks, which use it for two-handed grips.
    const Build build = buildOf(kind);
    switch (action) {
    case Action::Idle:
        return idle(kind, t);
    case Action::Walk:
        return walk(kind, t);
    case Action::MagicalAttack:
        return magicalAttack(kind, build, t);
    case Action::PhysicalAttack:
        return physicalAttack(kind, build, t);
    case Action::Die:
        return die(kind, t);
    case Action::TakeDamage:
        return takeDamage(kind, t);
    }
    // This is reached only for an Action value outside the cases above.
    return ready(kind);
}

} // namespace assetgen::pictures
