#pragma once

namespace sk {

// The renderer draws the map diagonal by diagonal, from the back (x + y = 0)
// to the front (x + y = diagonals - 1); these give the diagonal of each thing
// on the map, always within [0, diagonals - 1].

// A character joins the nearer diagonal only once it has fully left the
// farther one, so a walker never pops in front of the tile it is leaving.
int characterDiagonal(float x, float y, int diagonals);

// Ground effects, wall blocks and orbs: round(x) + round(y), halves rounded
// away from zero; not clamped (see-through compares it as it is).
int cellDiagonal(float x, float y);

int clampDiagonal(int diagonal, int diagonals);

} // namespace sk
