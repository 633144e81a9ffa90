/*
 * Turns a solved skeleton into the shared body parts of one character frame. Each add method
 * projects the skeleton's 3D points to 2D at once and hands the figure a drawing lambda together
 * with a depth key. The lambdas capture only values (points, a copied Build, materials), so they
 * can run after the method returns. The Puppet keeps references to the build, pose, skeleton and
 * projector it was made with, so those must outlive it. The face and hair parts are keyed at small
 * offsets from headDepth, which puts them just in front of the head or just behind it.
 */
#include "pictures/Puppet.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pictures {

namespace {

// Shared by every face, so each frame draws its eyes, glints and mouth in the same colours.
const Material eyeMaterial = Material::plain(0x21181a);
const Material glintMaterial = Material::plain(0xffffff);
const Material mouthMaterial = Material::plain(0x7a3a34);

} // namespace

Puppet::Puppet(const Build& b, const Pose& p, const Skeleton& sk, const Projector& projector)
    : build(b), pose(p), s(sk), view(projector) {}

// The cross product of the head's up and forward axes gives its sideways axis, so it turns with
// headTurn and headPitch.
Vec3 Puppet::headRight() const { return normalized(cross(s.headUp, s.headForward)); }

float Puppet::torsoDepth() const { return depth((s.pelvis + s.chest) * 0.5f); }

// The radius grows linearly from the waist to the chest as h goes from 0 to build.torso, and it is
// clamped outside that range. For example, h = torso / 2 gives a radius halfway between the two,
// plus grow. An angle of 0 points along bodyForward and an angle of pi/2 along bodyRight.
Vec3 Puppet::torsoSurface(float h, float angle, float grow) const {
    const Vec3 centre = s.pelvis + s.spine * h;
    const Vec3 dir = s.bodyForward * std::cos(angle) + s.bodyRight * std::sin(angle);
    const float t = std::clamp(h / build.torso, 0.f, 1.f);
    const float radius = build.waistRadius + (build.chestRadius - build.waistRadius) * t + grow;
    return centre + dir * radius;
}

void Puppet::addShadow() {
    // A depth of -1000 keys the shadow far below every body part. As the body falls the ellipse
    // widens: at fall 1.52 the stretch is about 40, so the shadow measures about 74 by 28 instead
    // of 34 by 14.
    const Point c = at(s.groundCentre);
    const float stretch = std::abs(std::sin(pose.fall)) * 40.f;
    figure.add(-1000.f, [c, stretch](Pen& pen) { pen.shadow(c, 34.f + stretch, 14.f + stretch * 0.35f, 0.4f); });
}

void Puppet::addLegs(const BodyLook& look) {
    for (int side = 0; side < 2; ++side) {
        const Point hip = at(s.hip[side]), knee = at(s.knee[side]), ankle = at(s.ankle[side]), toe = at(s.toe[side]);
        // Each leg is keyed at the mean depth of its hip and ankle, lowered by 8 in the same
        // ordering that puts the shadow at -1000, so the leg goes under torso parts of similar
        // depth.
        const float d = (depth(s.hip[side]) + depth(s.ankle[side])) * 0.5f - 8.f;
        // The Build is copied into a local so the [=] lambda captures its values and not `this`,
        // and the queued drawing does not depend on the Puppet still existing.
        const Build b = build;
        figure.add(d, [=](Pen& pen) {
            // The shin is drawn first, the thigh over it so the knee joint is covered, and then
            // the boot. The last capsule runs 8 units up the screen from the ankle to give the
            // boot its shaft.
            pen.capsule(knee, ankle, b.shinWidth / 2.f, b.shinWidth / 2.f - 1.f, look.shin);
            pen.capsule(hip, knee, b.thighWidth / 2.f, b.shinWidth / 2.f + 0.5f, look.thigh);
            pen.capsule(ankle, toe, b.shinWidth / 2.f + 0.5f, b.shinWidth / 2.f - 1.f, look.boot);
            pen.capsule({ankle.x, ankle.y - 8.f}, ankle, b.shinWidth / 2.f + 1.f, b.shinWidth / 2.f + 0.5f, look.boot);
        });
    }
}

void Puppet::addTorso(const BodyLook& look) {
    // Both ends are pulled 3 units inward along the spine, so the rounded caps of the capsule stay
    // within the pelvis-to-chest length.
    const Point waist = at(s.pelvis + s.spine * 3.f);
    const Point chest = at(s.chest - s.spine * 3.f);
    const Point pelvis = at(s.pelvis);
    const Build b = build;
    figure.add(torsoDepth(), [=](Pen& pen) {
        pen.ellipse(pelvis, b.waistRadius + 1.f, b.waistRadius * 0.8f, 0.f, look.torso);
        pen.capsule(waist, chest, b.waistRadius, b.chestRadius, look.torso);
    });
    // The neck sits between the torso and the head.
    const Point neckBase = at(s.chest);
    const Point neckTop = at(s.neck + s.headUp * 4.f);
    // Keyed 0.05 above the torso so the neck is drawn over the top of the torso capsule.
    figure.add(torsoDepth() + 0.05f, [=](Pen& pen) { pen.capsule(neckBase, neckTop, 7.f, 6.5f, look.skin); });
}

void Puppet::addHand(int side, const Material& material) {
    const Point wrist = at(s.wrist[side]);
    // The hand is centred halfway between the wrist and a point 2 units along the tool direction,
    // so it leans slightly towards whatever it holds.
    const Point tip = at(s.wrist[side] + s.tool[side] * 2.f);
    const float r = build.handRadius;
    figure.add(handDepth(side), [=](Pen& pen) { pen.ellipse({(wrist.x + tip.x) / 2.f, (wrist.y + tip.y) / 2.f}, r, r * 0.9f, 0.f, material); });
}

void Puppet::addArms(const BodyLook& look) {
    for (int side = 0; side < 2; ++side) {
        const Point shoulder = at(s.shoulder[side]), elbow = at(s.elbow[side]), wrist = at(s.wrist[side]);
        const Build b = build;
        // The upper arm and forearm are separate entries with their own depths, so one arm can
        // pass in front of the torso while the other passes behind it. The forearm gets an extra
        // 0.5 so it covers the elbow end of the upper arm.
        figure.add((depth(s.shoulder[side]) + depth(s.elbow[side])) * 0.5f, [=](Pen& pen) {
            pen.capsule(shoulder, elbow, b.armWidth / 2.f + 0.5f, b.foreArmWidth / 2.f + 0.5f, look.upperArm);
        });
        figure.add((depth(s.elbow[side]) + depth(s.wrist[side])) * 0.5f + 0.5f, [=](Pen& pen) {
            pen.capsule(elbow, wrist, b.foreArmWidth / 2.f, b.foreArmWidth / 2.f - 1.f, look.foreArm);
        });
        addHand(side, look.hand);
    }
}

// The head ellipse is always added. Eyes, brows and mouth are added only when look.face is set,
// and only on the sides of the head that face the viewer.
void Puppet::addHead(const BodyLook& look) {
    const Point head = at(s.head);
    const float r = build.headRadius;
    const float d = headDepth();
    figure.add(d, [=](Pen& pen) { pen.ellipse(head, r, r * 1.03f, 0.f, look.skin); });
    if (!look.face) {
        return;
    }
    const Vec3 right = headRight();
    for (const float sign : {-1.f, 1.f}) {
        const Vec3 eyeDir = normalized(s.headForward * 0.86f + right * (sign * 0.36f) - s.headUp * 0.05f);
        const float facing = view.towardsViewer(eyeDir);
        // An eye turned almost edge-on (facing below 0.12) is left out entirely rather than drawn
        // as a sliver.
        if (facing < 0.12f) {
            continue;
        }
        const Point eye = at(s.head + eyeDir * (r * 0.92f));
        const Point brow0 = at(s.head + normalized(eyeDir + s.headUp * 0.5f - right * (sign * 0.12f)) * (r * 0.95f));
        const Point brow1 = at(s.head + normalized(eyeDir + s.headUp * 0.45f + right * (sign * 0.2f)) * (r * 0.95f));
        // The eye narrows as it turns away. For example, facing 0.5 gives a squash of 0.65, and
        // any facing below about 0.35 is clamped to 0.45.
        const float squash = std::clamp(facing * 1.3f, 0.45f, 1.f);
        figure.add(d + 0.1f, [=](Pen& pen) {
            pen.ellipse(eye, 3.1f * squash, 3.9f, 0.f, eyeMaterial, false);
            pen.dot({eye.x - 0.8f, eye.y - 1.2f}, 1.2f, glintMaterial);
            pen.stroke({brow0, brow1}, 2.6f, look.hair);
        });
    }
    // The mouth direction points forward and down, and the mouth is drawn only while that
    // direction faces the viewer by more than 0.2.
    const Vec3 mouthDir = normalized(s.headForward - s.headUp * 0.5f);
    if (view.towardsViewer(mouthDir) > 0.2f) {
        const Point m0 = at(s.head + normalized(mouthDir - right * 0.18f) * (r * 0.93f));
        const Point m1 = at(s.head + normalized(mouthDir + right * 0.18f) * (r * 0.93f));
        figure.add(d + 0.1f, [=](Pen& pen) { pen.stroke({m0, m1}, 2.2f, mouthMaterial); });
    }
}

void Puppet::addHair(const Material& hair, HairStyle style) {
    const float r = build.headRadius;
    // The hair mass is centred a little behind and above the head centre, so it shows as a cap
    // around the back of the skull.
    const Vec3 back = s.head - s.headForward * (r * 0.24f) + s.headUp * (r * 0.16f);
    const bool backVisible = facesViewer(s.headForward * -1.f, 0.f);
    // When the back of the head faces the viewer, the hair is keyed in front of the head.
    // Otherwise it goes behind the head so the face stays visible.
    const float d = headDepth() + (backVisible ? 0.2f : -0.2f);
    const Point centre = at(back);
    const float grow = style == HairStyle::Wild ? 1.12f : 1.04f;
    figure.add(d, [=](Pen& pen) { pen.ellipse(centre, r * grow, r * 0.98f * grow, 0.f, hair); });
    if (style == HairStyle::Wild) {
        // Tufts sticking out over the crown and the back of the head.
        std::vector<std::vector<Point>> tufts;
        for (int i = 0; i < 7; ++i) {
            const float a = -0.5f + 2.1f * static_cast<float>(i) / 6.f; // from the forehead over to the nape
            const Vec3 dir = normalized(s.headUp * std::cos(a) - s.headForward * std::sin(a));
            const Vec3 side = normalized(cross(dir, headRight())) * (r * 0.32f);
            const Vec3 base = back + dir * (r * 0.85f);
            // Each tuft is a triangle: two base corners on either side of its direction at 0.85r,
            // and a tip further out. Even tufts reach 1.5r and odd ones 1.35r, which gives the
            // jagged outline.
            tufts.push_back({at(base + side), at(back + dir * (r * (i % 2 == 0 ? 1.5f : 1.35f))), at(base - side)});
        }
        figure.add(d - 0.01f, [=](Pen& pen) {
            for (const auto& tuft : tufts) {
                pen.polygon(tuft, hair);
            }
        });
    }
    if (style == HairStyle::Long) {
        const Vec3 right = headRight();
        for (const float sign : {-1.f, 1.f}) {
            const Vec3 top = s.head + right * (sign * r * 0.8f) - s.headForward * (r * 0.2f);
            const Vec3 bottom = top - s.headUp * (r * 1.35f) - s.headForward * (r * 0.15f);
            const Point a = at(top), b = at(bottom);
            figure.add(headDepth() + (backVisible ? 0.3f : -0.3f), [=](Pen& pen) { pen.capsule(a, b, r * 0.38f, r * 0.3f, hair); });
        }
    }
    // The fringe is added for every style, after the style's own parts.
    addFringe(hair);
}

void Puppet::addFringe(const Material& hair) {
    const float r = build.headRadius;
    // A fringe over the forehead when the face is seen.
    if (facesViewer(s.headForward, -0.3f)) {
        std::vector<Point> fringe;
        const Vec3 right = headRight();
        // These 11 points run along the lower, jagged edge of the fringe, alternating 1.02r and
        // 0.92r. The loop below then adds points 8 down to 2 over the crown to close the polygon.
        for (int i = 0; i <= 10; ++i) {
            const float a = -1.35f + 2.7f * static_cast<float>(i) / 10.f;
            const Vec3 dir = normalized(s.headForward * std::cos(a) * 0.8f + right * std::sin(a) + s.headUp * 0.62f);
            const float len = (i % 2 == 0) ? r * 1.02f : r * 0.92f;
            fringe.push_back(at(s.head + dir * len));
        }
        for (int i = 8; i >= 2; --i) {
            const float a = -1.35f + 2.7f * static_cast<float>(i) / 10.f;
            const Vec3 dir = normalized(s.headForward * std::cos(a) * 0.5f + right * std::sin(a) * 0.8f + s.headUp * 1.2f);
            fringe.push_back(at(s.head + dir * (r * 0.9f)));
        }
        figure.add(headDepth() + 0.3f, [=](Pen& pen) { pen.polygon(fringe, hair); });
    }
}

void Puppet::addBeard(const Material& hair, float length) {
    // The beard is skipped once the face turns away beyond -0.1.
    if (!facesViewer(s.headForward, -0.1f)) {
        return;
    }
    // A rounded beard over the jaw, and for a long one a tapering fall of hair.
    const float r = build.headRadius;
    const Point jaw = at(s.head + s.headForward * (r * 0.62f) - s.headUp * (r * 0.62f));
    const Point chin = at(s.head + s.headForward * (r * 0.75f) - s.headUp * (r * 0.85f));
    const Point tip = at(s.head + s.headForward * (r * 0.85f) - s.headUp * (r * (0.85f + length)));
    const Point mouth = at(s.head + normalized(s.headForward - s.headUp * 0.5f) * (r * 0.95f));
    const Material lip = Material::plain(0x7a3a34);
    // Keyed at headDepth + 0.25, above the face entries at + 0.1. For that reason this lambda
    // draws its own lip line over the beard.
    figure.add(headDepth() + 0.25f, [=](Pen& pen) {
        pen.ellipse(jaw, r * 0.55f, r * 0.36f, 0.f, hair);
        // Only a length above 0.2 adds the hanging capsule. Shorter beards are just the rounded
        // jaw patch.
        if (length > 0.2f) {
            pen.capsule(chin, tip, r * 0.32f, r * 0.1f, hair);
        }
        pen.stroke({{mouth.x - 3.f, mouth.y}, {mouth.x + 3.f, mouth.y}}, 2.2f, lip);
    });
}

} // namespace assetgen::pictures
