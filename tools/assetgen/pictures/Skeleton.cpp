/*
 * Turns a Pose into 3D joint positions for one frame. The legs hang from the pelvis, and the body
 * is then raised or lowered so the lowest ankle stands at ankle height. The spine, body and head
 * axes come from lean, twist, headPitch and headTurn. The arms are solved with two-bone reach
 * towards hand targets given relative to each shoulder. Any fall is applied last, tipping every
 * point and axis around a pivot on the ground, and only then is the shadow centre taken.
 */
#include "pictures/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pictures {

namespace {

// Two-bone reach: the elbow (or knee) for a hand at `target`, bending towards `hint`.
Vec3 solveJoint(Vec3 root, Vec3 target, float upper, float lower, Vec3 hint, Vec3& end) {
    // The out-parameter `end` receives the clamped hand or ankle point. The returned joint lies on
    // the circle where both bone lengths meet, on the side of `hint`.
    Vec3 toTarget = target - root;
    float d = length(toTarget);
    // The reach stops 0.5 short of full extension, so the bone triangle never goes flat.
    const float reach = upper + lower - 0.5f;
    if (d > reach) {
        toTarget = toTarget * (reach / d);
        d = reach;
    }
    // The distance also has a floor, so the triangle stays solvable when the target is very close.
    // For example, with upper = 20, lower = 18 and a target 50 away, d becomes 37.5, giving a ≈
    // 19.76 and h ≈ 3.09.
    d = std::max(d, std::abs(upper - lower) + 0.5f);
    end = root + normalized(toTarget) * d;
    const Vec3 axis = normalized(toTarget);
    // The bend direction: the hint without its part along the reach axis.
    Vec3 bend = hint - axis * dot(hint, axis);
    if (length(bend) < 1e-3f) {
        // If the hint lies along the reach axis, the bend falls back to -z with its axis part
        // removed.
        bend = Vec3{0.f, 0.f, -1.f} - axis * axis.z;
    }
    bend = normalized(bend);
    const float a = (upper * upper - lower * lower + d * d) / (2.f * d);
    const float h = std::sqrt(std::max(upper * upper - a * a, 0.f));
    return root + axis * a + bend * h;
}

} // namespace

Skeleton solveSkeleton(const Build& b, const Pose& pose) {
    Skeleton s;
    const Vec3 down{0.f, -1.f, 0.f};
    const float legLength = b.thigh + b.shin;

    // Legs hang from the hips; the pelvis is then lowered or raised so the
    // lower ankle stands at ankle height.
    Vec3 pelvis{pose.shift.x, b.ankle + legLength + pose.shift.y, pose.shift.z};
    // Crouching both swings the thigh forward (0.55 per unit) and folds the shin back further (1.2
    // per unit).
    const float crouchBend = pose.crouch * 1.2f;
    for (int side = 0; side < 2; ++side) {
        const float sign = side == Right ? 1.f : -1.f;
        const Vec3 hipOffset{sign * b.hipHalf, -4.f, 0.f};
        s.hip[side] = pelvis + hipOffset;
        const float swing = pose.legSwing[side] + pose.crouch * 0.55f;
        Vec3 thighDir = rotateX(down, -swing);
        thighDir = normalized(thighDir + Vec3{sign * pose.legSpread, 0.f, 0.f});
        s.knee[side] = s.hip[side] + thighDir * b.thigh;
        // The shin's swing is the thigh's swing minus the knee bend, so a positive kneeBend tilts
        // the shin backward relative to the thigh.
        const Vec3 shinDir = rotateX(down, -(swing - pose.kneeBend[side] - crouchBend));
        s.ankle[side] = s.knee[side] + shinDir * b.shin;
    }
    // An airborne pose skips the ground snap, so its feet may leave the ground.
    if (!pose.airborne) {
        const float lowest = std::min(s.ankle[Left].y, s.ankle[Right].y);
        const float lift = b.ankle - lowest;
        for (int side = 0; side < 2; ++side) {
            s.hip[side].y += lift;
            s.knee[side].y += lift;
            s.ankle[side].y += lift;
        }
        pelvis.y += lift;
    }
    for (int side = 0; side < 2; ++side) {
        // Feet stay nearly flat; a lifted foot points its toes down a little.
        const float raise = std::clamp((s.ankle[side].y - b.ankle) / 20.f, 0.f, 1.f);
        s.toe[side] = s.ankle[side] + Vec3{0.f, -b.ankle + 2.f - raise * 4.f, b.footLength};
    }

    // Torso, shoulders and head.
    s.pelvis = pelvis;
    // The spine takes half the twist while bodyForward takes all of it, so the shoulders turn more
    // than the hips.
    s.spine = rotateY(rotateX({0.f, 1.f, 0.f}, pose.lean), pose.twist * 0.5f);
    s.bodyForward = rotateY(rotateX({0.f, 0.f, 1.f}, pose.lean), pose.twist);
    s.bodyRight = normalized(cross({0.f, 1.f, 0.f}, s.bodyForward));
    s.chest = pelvis + s.spine * b.torso;
    s.neck = s.chest + s.spine * b.neck;
    s.headUp = rotateY(rotateX({0.f, 1.f, 0.f}, pose.lean + pose.headPitch), pose.twist + pose.headTurn);
    s.headForward = rotateY(rotateX({0.f, 0.f, 1.f}, pose.lean + pose.headPitch), pose.twist + pose.headTurn);
    s.head = s.neck + s.headUp * (b.headRadius * 0.82f);

    for (int side = 0; side < 2; ++side) {
        const float sign = side == Right ? 1.f : -1.f;
        s.shoulder[side] = s.chest + s.bodyRight * (sign * b.shoulderHalf) - s.spine * 5.f;
        // The pose's hand offset is tilted by half the lean and turned by the full twist, so the
        // hands follow the upper body.
        const Vec3 target = s.shoulder[side] + rotateY(rotateX(pose.hand[side], pose.lean * 0.5f), pose.twist);
        const Vec3 hint = rotateY(pose.elbowHint[side], pose.twist);
        s.elbow[side] = solveJoint(s.shoulder[side], target, b.upperArm, b.foreArm, hint, s.wrist[side]);
        s.tool[side] = normalized(rotateY(pose.tool[side], pose.twist * 0.6f));
    }

    // Falling: the whole body tips backwards around the feet and sinks so
    // that it ends lying on the ground.
    if (pose.fall != 0.f || pose.fallDrop != 0.f) {
        const Vec3 pivot{pelvis.x, 0.f, (s.ankle[Left].z + s.ankle[Right].z) * 0.5f};
        auto tip = [&](Vec3& p) {
            p = pivot + rotateX(p - pivot, -pose.fall);
            p.y -= pose.fallDrop;
        };
        auto turn = [&](Vec3& d) { d = rotateX(d, -pose.fall); };
        for (Vec3* p : {&s.pelvis, &s.chest, &s.neck, &s.head}) {
            tip(*p);
        }
        for (int side = 0; side < 2; ++side) {
            for (Vec3* p : {&s.shoulder[side], &s.elbow[side], &s.wrist[side], &s.hip[side], &s.knee[side],
                            &s.ankle[side], &s.toe[side]}) {
                tip(*p);
            }
            turn(s.tool[side]);
        }
        for (Vec3* d : {&s.spine, &s.bodyForward, &s.headForward, &s.headUp}) {
            turn(*d);
        }
    }
    // Projected to the ground between the pelvis and chest, so the shadow follows a fallen body
    // along its length.
    s.groundCentre = {(s.pelvis.x + s.chest.x) * 0.5f, 0.f, (s.pelvis.z + s.chest.z) * 0.5f};
    return s;
}

} // namespace assetgen::pictures
