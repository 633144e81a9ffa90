// The four class outfits and the drawing of one frame. Each class is told
// apart by its silhouette and by the colours that are not recoloured: the
// mage's pointed hat, robe and crystal staff; the archer's green hood, cloak,
// bow and quiver; the protecteur's steel plate, plumed helmet and kite shield;
// the guerrier's bare arms, fur mantle, wild hair and greatsword.

#include "pictures/Character.h"
#include "pictures/Gear.h"
#include "pictures/Puppet.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pictures {

namespace {

// The puppet's proportions are kept in round numbers; the frames show it a
// little larger, so a fighter stands about 90 pixels tall on the map.
constexpr float drawScale = 1.18f;

// The default colours the recolouring replaces (also the sheet's own preview).
const Rgba previewSkin = Rgba::hex(0xcaa596);
const Rgba previewHair = Rgba::hex(0x6c4623);

// Skin and hair carry their recolour channel so the recolouring can swap them; every outfit's
// armour() material shares the one Armour channel and differs only in its preview colour.
Material skin() { return Material::recoloured(previewSkin, Channel::Skin); }
Material hair() { return Material::recoloured(previewHair, Channel::Hair); }
Material armour(std::uint32_t preview) { return Material::recoloured(Rgba::hex(preview), Channel::Armour); }

// The spell light of each class.
Rgba glowOf(ClassKind kind) {
    // Each of the four enumerators returns from the switch; the white after it is reached only by
    // a ClassKind value outside those four.
    switch (kind) {
    case ClassKind::Mage:
        return Rgba::hex(0x6fd8ff);
    case ClassKind::Archer:
        return Rgba::hex(0xb8f06a);
    case ClassKind::Protecteur:
        return Rgba::hex(0xffe08a);
    case ClassKind::Guerrier:
        return Rgba::hex(0xff7a3c);
    }
    return Rgba::hex(0xffffff);
}

// Parts are added to p.figure in call order, and later calls read the skeleton in p.s that the
// Puppet already holds; the robe fills three BodyLook slots, so all those parts follow the armour
// recolour together.
void dressMage(Puppet& p) {
    const Material robe = armour(0x3f62c0);
    const Material gold = Material::plain(0xe0b040, 0.3f);
    BodyLook look{skin(), hair(), robe, robe, robe, skin(), Material::plain(0x2d2838), Material::plain(0x2d2838),
                  Material::plain(0x3b2a20)};
    p.addShadow();
    p.addLegs(look);
    addSkirt(p, robe, gold, 9.f, 23.f);
    p.addTorso(look);
    addBelt(p, 6.f, Material::plain(0x6a2a62), gold);
    // The gold stripe is drawn only when the body faces the viewer, between a point 2 below the
    // torso height and one at height 8, at a depth 0.12 past the torso's own.
    if (p.facesViewer(p.s.bodyForward, 0.f)) {
        const Point a = p.at(p.torsoSurface(p.build.torso - 2.f, 0.f, 1.f));
        const Point b = p.at(p.torsoSurface(8.f, 0.f, 1.5f));
        p.figure.add(p.torsoDepth() + 0.12f, [=](Pen& pen) { pen.stroke({a, b}, 4.f, gold); });
    }
    p.addArms(look);
    for (int side = 0; side < 2; ++side) {
        // Gold cuffs on the wide sleeves.
        const Point c0 = p.at(lerp(p.s.elbow[side], p.s.wrist[side], 0.8f));
        const Point c1 = p.at(p.s.wrist[side]);
        p.figure.add((p.depth(p.s.elbow[side]) + p.depth(p.s.wrist[side])) * 0.5f + 0.6f,
                     [=, b = p.build](Pen& pen) { pen.capsule(c0, c1, b.foreArmWidth / 2.f + 0.5f, b.foreArmWidth / 2.f, gold, false); });
    }
    p.addHead(look);
    p.addHair(look.hair, HairStyle::Long);
    p.addBeard(look.hair, 0.7f);
    addWizardHat(p, Material::plain(0x342a66), gold);
    addStaff(p, Right, Material::plain(0x6e4a2a), Rgba::hex(0x7fe2ff));
    // The glow sits 6 along the left hand's tool direction, and its strength comes from the pose,
    // so it only shows in frames whose pose sets glow.
    addGlow(p, p.s.wrist[Left] + p.s.tool[Left] * 6.f, 30.f, glowOf(ClassKind::Mage), p.pose.glow);
}

void dressArcher(Puppet& p) {
    const Material tunic = armour(0x4f8f3a);
    const Material leather = Material::plain(0x7a4e2d);
    const Material darkLeather = Material::plain(0x4b2f1c);
    const Material cloak = Material::plain(0x2f5e36);
    BodyLook look{skin(), hair(), tunic, tunic, leather, skin(), Material::plain(0x6b5038), darkLeather, darkLeather};
    p.addShadow();
    // The archer's cloak goes in right after the shadow, before the legs and torso, which no other
    // outfit does.
    addCloak(p, cloak, 78.f);
    p.addLegs(look);
    p.addTorso(look);
    // A short skirt of the tunic over the hips.
    addSkirt(p, tunic, leather, p.s.knee[Left].y * 0.5f + p.s.knee[Right].y * 0.5f + 18.f, 17.f);
    addBelt(p, 6.f, leather, Material::plain(0xc9a24a, 0.4f));
    addQuiver(p, Material::plain(0x6a4024), Material::plain(0xe8e2d0));
    p.addArms(look);
    p.addHead(look);
    p.addFringe(look.hair);
    addHood(p, cloak);
    addBow(p, Left, Material::plain(0x8b5a2b));
    // The bow is in the left hand, so the glow goes on the right hand, 4 along its tool direction.
    addGlow(p, p.s.wrist[Right] + p.s.tool[Right] * 4.f, 28.f, glowOf(ClassKind::Archer), p.pose.glow);
}

void dressProtecteur(Puppet& p) {
    const Material steel = Material::plain(0x9aa6b4, 0.55f);
    const Material darkSteel = Material::plain(0x6c7682, 0.4f);
    const Material tabard = armour(0x2f6fd0);
    const Material gold = Material::plain(0xe8c25a, 0.3f);
    BodyLook look{skin(), hair(), steel, steel, darkSteel, darkSteel, darkSteel, steel, darkSteel};
    // Only this class turns the face off in its look.
    look.face = false;
    p.addShadow();
    p.addLegs(look);
    p.addTorso(look);
    addTabard(p, tabard, gold, true);
    addBelt(p, 5.f, Material::plain(0x4a3222), gold);
    p.addArms(look);
    addPauldrons(p, steel, 14.f);
    p.addHead(look);
    addHelmet(p, steel, tabard);
    addShield(p, Left, tabard, steel, gold);
    addMace(p, Right, Material::plain(0x4a3222), steel);
    // The glow is placed 22 along the left hand's tool, the hand that holds the shield, and is
    // wider than the other classes' at 44.
    addGlow(p, p.s.wrist[Left] + p.s.tool[Left] * 22.f, 44.f, glowOf(ClassKind::Protecteur), p.pose.glow);
}

void dressGuerrier(Puppet& p) {
    const Material jerkin = armour(0xb4342a);
    const Material leather = Material::plain(0x6a4628);
    BodyLook look{skin(), hair(), jerkin, skin(), leather, skin(), Material::plain(0x4a3828), Material::plain(0x4a3828),
                  Material::plain(0x5a4030)};
    p.addShadow();
    p.addLegs(look);
    p.addTorso(look);
    addSkirt(p, jerkin, leather, p.s.knee[Left].y * 0.5f + p.s.knee[Right].y * 0.5f + 10.f, 19.f);
    addBelt(p, 6.f, leather, Material::plain(0xd2a640, 0.4f));
    // The two straps mirror each other: the second argument of torsoSurface flips sign between
    // them (0.9 against -0.9 at the top, -0.8 against 0.8 below), so the lines cross on the chest.
    if (p.facesViewer(p.s.bodyForward, 0.f)) {
        // Crossed straps over the chest.
        const Point a0 = p.at(p.torsoSurface(p.build.torso - 3.f, 0.9f, 1.f)), a1 = p.at(p.torsoSurface(8.f, -0.8f, 1.f));
        const Point b0 = p.at(p.torsoSurface(p.build.torso - 3.f, -0.9f, 1.f)), b1 = p.at(p.torsoSurface(8.f, 0.8f, 1.f));
        p.figure.add(p.torsoDepth() + 0.12f, [=](Pen& pen) {
            pen.stroke({a0, a1}, 5.f, leather);
            pen.stroke({b0, b1}, 5.f, leather);
        });
    }
    addFurMantle(p, Material::plain(0x8c7860));
    p.addArms(look);
    p.addHead(look);
    p.addHair(look.hair, HairStyle::Wild);
    // A beard amount of 0 here, where the mage passes 0.7.
    p.addBeard(look.hair, 0.f);
    addHeadband(p, jerkin);
    addGreatsword(p, Right, Material::plain(0xd6dee6, 0.7f), Material::plain(0xc8a040, 0.4f), Material::plain(0x4a2c1a));
    // The glow is 70 along the right hand's tool, inside the 50 to 124 stretch that swingReach
    // gives the greatsword's trail.
    addGlow(p, p.s.wrist[Right] + p.s.tool[Right] * 70.f, 46.f, glowOf(ClassKind::Guerrier), p.pose.glow);
}

// A kind outside the four cases matches no case and leaves the puppet undressed.
void dress(ClassKind kind, Puppet& p) {
    switch (kind) {
    case ClassKind::Mage:
        dressMage(p);
        return;
    case ClassKind::Archer:
        dressArcher(p);
        return;
    case ClassKind::Protecteur:
        dressProtecteur(p);
        return;
    case ClassKind::Guerrier:
        dressGuerrier(p);
        return;
    }
}

// How far along the held thing a swing trail runs, for the classes that swing.
bool swingReach(ClassKind kind, float& from, float& to) {
    // from and to are distances along the right hand's tool direction; the archer returns false
    // and leaves them untouched, so no trail is drawn for it.
    switch (kind) {
    case ClassKind::Mage:
        from = 40.f, to = 86.f;
        return true;
    case ClassKind::Protecteur:
        from = 20.f, to = 46.f;
        return true;
    case ClassKind::Guerrier:
        from = 50.f, to = 124.f;
        return true;
    case ClassKind::Archer:
        break;
    }
    return false;
}

// A pale band behind a fast swing, following the weapon over the last instants.
void addSwingTrail(ClassKind kind, Action action, float t, const Build& build, const Projector& view, Figure& figure) {
    // Only a physical attack by a class with a reach gets a trail, and only while the current
    // pose's trail value is above 0.01.
    float from = 0.f, to = 0.f;
    if (action != Action::PhysicalAttack || !swingReach(kind, from, to)) {
        return;
    }
    const Pose now = poseFor(kind, action, t);
    if (now.trail <= 0.01f) {
        return;
    }
    const int steps = 6;
    std::vector<Point> outer, inner;
    for (int i = 0; i <= steps; ++i) {
        // Seven samples look back over the last 0.16 of the action, oldest first, clamped at 0: at
        // t = 0.1 they fall at 0, 0, 0, 0.02, 0.047, 0.073 and 0.1, so early frames repeat the
        // start pose and the band is squeezed there.
        const float ti = std::max(0.f, t - 0.16f * static_cast<float>(steps - i) / steps);
        const Skeleton s = solveSkeleton(build, poseFor(kind, action, ti));
        // Each sample re-solves the skeleton for its earlier pose and projects the two ends of the
        // weapon span held in the right hand.
        outer.push_back(view.project(s.wrist[Right] + s.tool[Right] * to));
        inner.push_back(view.project(s.wrist[Right] + s.tool[Right] * from));
    }
    const float strength = now.trail;
    // The lambda captures both point lists by value, so the band outlives this call until the
    // figure renders; it goes in at a fixed depth of -0.5.
    figure.add(-0.5f, [=](Pen& pen) {
        for (int i = 0; i < steps; ++i) {
            // Alpha ramps from the oldest quad to the newest: at strength 1 it runs from 0.092 up
            // to 0.55.
            const float a = strength * 0.55f * static_cast<float>(i + 1) / steps;
            pen.lightPolygon({outer[static_cast<std::size_t>(i)], outer[static_cast<std::size_t>(i + 1)],
                              inner[static_cast<std::size_t>(i + 1)], inner[static_cast<std::size_t>(i)]},
                             Rgba{0.85f, 0.93f, 1.f, a});
        }
    });
}

} // namespace

// Only idle and walk loop; every other action plays once.
bool loops(Action action) { return action == Action::Idle || action == Action::Walk; }

// Each class starts from Build's defaults and overrides only some fields: the archer changes
// three, so the rest of its body uses the defaults.
Build buildOf(ClassKind kind) {
    Build b;
    switch (kind) {
    case ClassKind::Mage:
        b.shoulderHalf = 17.f;
        b.chestRadius = 15.5f;
        b.waistRadius = 13.f;
        b.foreArmWidth = 13.f;
        break;
    case ClassKind::Archer:
        b.shoulderHalf = 17.5f;
        b.chestRadius = 15.5f;
        b.waistRadius = 12.5f;
        break;
    case ClassKind::Protecteur:
        b.shoulderHalf = 23.f;
        b.chestRadius = 21.f;
        b.waistRadius = 17.f;
        b.armWidth = 14.f;
        b.foreArmWidth = 13.f;
        b.thighWidth = 17.f;
        b.shinWidth = 15.f;
        b.handRadius = 8.f;
        b.headRadius = 21.f;
        b.hipHalf = 10.f;
        break;
    case ClassKind::Guerrier:
        b.shoulderHalf = 21.5f;
        b.chestRadius = 19.f;
        b.waistRadius = 15.f;
        b.armWidth = 13.5f;
        b.foreArmWidth = 12.5f;
        b.thighWidth = 16.f;
        b.shinWidth = 13.f;
        b.handRadius = 7.5f;
        break;
    }
    return b;
}

// The steps run in a fixed order: the pose and skeleton must exist before the Puppet, dress fills
// puppet.figure, the trail is added to the same figure, and nothing is drawn until render.
void drawCharacterFrame(ClassKind kind, Action action, float t, Facing facing, Point feet, Canvas& sheet, Canvas& mask) {
    const Build build = buildOf(kind);
    const Pose pose = poseFor(kind, action, t);
    const Skeleton skeleton = solveSkeleton(build, pose);
    const Projector view(facing, feet);
    Puppet puppet(build, pose, skeleton, view);
    dress(kind, puppet);
    addSwingTrail(kind, action, t, build, view, puppet.figure);
    Pen pen(sheet, mask);
    // Scaling about the feet keeps the feet at the frame's origin while the body grows by
    // drawScale.
    pen.setScale(feet, drawScale);
    puppet.figure.render(pen);
    if (pose.hurt > 0.f) {
        // A red flash on the struck body.
        const float k = pose.hurt * 0.3f;
        // The hurt flash changes the sheet only, not the mask, and skips fully transparent pixels.
        // With hurt 1, k is 0.3: red moves 30% of the way to 1 (0.5 becomes 0.65), while green and
        // blue drop by 18% (0.5 becomes 0.41).
        sheet.mapPixels([k](int, int, const Rgba& c) {
            return c.a > 0.f ? Rgba{c.r + (1.f - c.r) * k, c.g * (1.f - k * 0.6f), c.b * (1.f - k * 0.6f), c.a} : c;
        });
    }
}

} // namespace assetgen::pictures
