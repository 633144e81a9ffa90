#pragma once

// One character frame being assembled: the solved skeleton, its projection
// and the list of parts. The shared body (legs, torso, arms, head, face,
// hair) is added here; each class adds its clothes and gear on top.

#include "pictures/Figure.h"
#include "pictures/Skeleton.h"

namespace assetgen::pictures {

struct BodyLook {
    Material skin;
    Material hair;
    Material torso;
    Material upperArm;
    Material foreArm;
    Material hand;
    Material thigh;
    Material shin;
    Material boot;
    bool face = true;     // eyes and mouth (off under a closed helmet)
    bool hairMass = true; // the hair around the head (off under a hood or a helmet)
};

enum class HairStyle { Short, Long, Wild };

class Puppet {
public:
    Puppet(const Build& build, const Pose& pose, const Skeleton& skeleton, const Projector& projector);

    const Build& build;
    const Pose& pose;
    const Skeleton& s;
    const Projector& view;
    Figure figure;

    Point at(Vec3 p) const { return view.project(p); }
    float depth(Vec3 p) const { return view.depth(p); }
    // Whether a direction faces the viewer.
    bool facesViewer(Vec3 direction, float threshold = 0.f) const { return view.towardsViewer(direction) > threshold; }
    Vec3 headRight() const;

    // The depths the parts are sorted by.
    float torsoDepth() const;
    float headDepth() const { return depth(s.head) + 3.f; }
    float handDepth(int side) const { return depth(s.wrist[side]) + 1.f; }

    void addShadow();
    void addLegs(const BodyLook& look);
    void addTorso(const BodyLook& look);
    void addArms(const BodyLook& look);
    void addHand(int side, const Material& material);
    void addHead(const BodyLook& look);
    void addHair(const Material& hair, HairStyle style);
    void addFringe(const Material& hair);
    void addBeard(const Material& hair, float length);

    // A point on the torso surface at height h above the pelvis, turned by
    // `angle` from the front (positive to the character's right).
    Vec3 torsoSurface(float h, float angle, float grow = 0.f) const;
};

} // namespace assetgen::pictures
