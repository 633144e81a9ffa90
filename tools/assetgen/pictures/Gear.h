#pragma once

// Clothes and gear shared by the class outfits: skirts and robes, belts,
// cloaks, hoods, helmets, and the weapons held in a hand.

#include "pictures/Puppet.h"

namespace assetgen::pictures {

// A skirt from the waist to `hemHeight` above the ground, flaring to
// `hemRadius`; it follows the legs as they walk. `trim` edges its hem.
void addSkirt(Puppet& p, const Material& cloth, const Material& trim, float hemHeight, float hemRadius);
void addBelt(Puppet& p, float height, const Material& strap, const Material& buckle);
void addCloak(Puppet& p, const Material& cloth, float length);
void addHood(Puppet& p, const Material& cloth);
void addWizardHat(Puppet& p, const Material& felt, const Material& band);
void addHelmet(Puppet& p, const Material& steel, const Material& plume);
void addHeadband(Puppet& p, const Material& cloth);
void addPauldrons(Puppet& p, const Material& steel, float radius);
// A cloth panel over the chest and the hips, front or back (whichever is seen).
void addTabard(Puppet& p, const Material& cloth, const Material& trim, bool emblem);
void addQuiver(Puppet& p, const Material& leather, const Material& fletching);
void addFurMantle(Puppet& p, const Material& fur);

// Held things, in the hand of `side`, along the pose's tool direction.
void addStaff(Puppet& p, int side, const Material& wood, const Rgba& crystal);
void addBow(Puppet& p, int side, const Material& wood);
void addShield(Puppet& p, int side, const Material& face, const Material& rim, const Material& emblem);
void addMace(Puppet& p, int side, const Material& handle, const Material& head);
void addGreatsword(Puppet& p, int side, const Material& blade, const Material& guard, const Material& grip);

// Spell light at a point.
void addGlow(Puppet& p, Vec3 at, float radius, const Rgba& colour, float strength);

} // namespace assetgen::pictures
