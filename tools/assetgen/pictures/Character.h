#pragma once

// The four playable classes as drawn on their sheets: a pose per action and
// frame, and the drawing of one frame (sheet and mask) for a facing.

#include "pictures/Canvas.h"
#include "pictures/Figure.h"
#include "pictures/Skeleton.h"

#include <string>

namespace assetgen::pictures {

enum class ClassKind { Mage, Archer, Protecteur, Guerrier };

// In the order of the client's action numbers.
enum class Action { Idle, Walk, MagicalAttack, PhysicalAttack, Die, TakeDamage };

// Whether an action loops (idle, walk) or plays once over its frames.
bool loops(Action action);

// The body proportions of a class.
Build buildOf(ClassKind kind);

// The pose of a class at time t of an action: t in [0, 1), one loop for
// looping actions; from the first frame (0) to the last (1) otherwise.
Pose poseFor(ClassKind kind, Action action, float t);

// Draws one frame with the feet at `feet`, into a sheet canvas and its mask
// (both the frame's size).
void drawCharacterFrame(ClassKind kind, Action action, float t, Facing facing, Point feet, Canvas& sheet,
                        Canvas& mask);

} // namespace assetgen::pictures
