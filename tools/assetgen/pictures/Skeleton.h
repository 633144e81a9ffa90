#pragma once

// The body of a character: its proportions, the pose of one frame and the
// joint positions solved from them (character space, see Figure.h).

#include "pictures/Figure.h"

namespace assetgen::pictures {

// Proportions, in sheet pixels (a frame is drawn 2.5 times its size on the map).
struct Build {
    float ankle = 7.f;
    float shin = 34.f;
    float thigh = 36.f;
    float hipHalf = 9.f;
    float torso = 44.f;
    float shoulderHalf = 19.f;
    float neck = 6.f;
    float headRadius = 22.f;
    float upperArm = 28.f;
    float foreArm = 26.f;
    float thighWidth = 15.f;
    float shinWidth = 12.f;
    float armWidth = 11.f;
    float foreArmWidth = 10.f;
    float handRadius = 6.5f;
    float chestRadius = 17.f;
    float waistRadius = 13.f;
    float footLength = 15.f;
};

// Indices of the paired joints.
enum Side { Left = 0, Right = 1 };

struct Pose {
    // Legs: swing forward (radians) and knee bend.
    float legSwing[2] = {0.f, 0.f};
    float kneeBend[2] = {0.f, 0.f};
    float legSpread = 0.06f;  // both legs out to the sides (radians)
    Vec3 shift;               // pelvis offset; the lower foot is kept on the ground unless `airborne`
    bool airborne = false;
    float crouch = 0.f;       // extra knee bend on both legs, the body lowered to match
    float lean = 0.f;         // torso tipped forwards (radians)
    float twist = 0.f;        // shoulders turned to the right (radians)
    float headPitch = 0.f;    // head tipped forwards
    float headTurn = 0.f;
    // Where the hands go, relative to their own shoulder (before the shoulder twist),
    // and which way the elbows point.
    Vec3 hand[2] = {{-3.f, -50.f, 4.f}, {3.f, -50.f, 4.f}};
    Vec3 elbowHint[2] = {{-1.f, 0.f, -0.6f}, {1.f, 0.f, -0.6f}};
    // The direction of what each hand holds.
    Vec3 tool[2] = {{0.f, 1.f, 0.f}, {0.f, 1.f, 0.f}};
    float fall = 0.f;         // the whole body tipped backwards around the feet (radians)
    float fallDrop = 0.f;     // lowered while falling so the back rests on the ground
    // Class effects, 0 to 1: spell glow, bow string drawn, swing trail, hurt flash.
    float glow = 0.f;
    float draw = 0.f;
    bool arrowNocked = false;
    float trail = 0.f;
    float hurt = 0.f;
};

struct Skeleton {
    Vec3 pelvis, chest, neck, head;
    Vec3 spine;        // unit, pelvis to chest
    Vec3 bodyForward;  // unit, the front of the torso
    Vec3 bodyRight;    // unit, the shoulder line
    Vec3 headForward;  // unit, where the face looks
    Vec3 headUp;
    Vec3 shoulder[2], elbow[2], wrist[2], hip[2], knee[2], ankle[2], toe[2];
    Vec3 tool[2];      // unit directions of the held things
    Vec3 groundCentre; // under the body, for the shadow
};

Skeleton solveSkeleton(const Build& build, const Pose& pose);

} // namespace assetgen::pictures
