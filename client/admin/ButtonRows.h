#pragma once

#include "client/ui/Button.h"

#include <vector>

namespace sk {

// Width of a button's caption in its font and text size.
float captionWidth(const ui::Button& button);

// Places the buttons left to right from (x, y), sharing `width` with `gap` pixels
// between them, each `height` high: all in one row when every caption fits its
// button, else in as few rows as keep every caption whole, one row under the other
// at `rowStep`. Returns the number of rows.
int placeButtonRows(const std::vector<ui::Button::Ptr>& buttons, float x, float y, float width, float height,
                    float gap, float rowStep);

} // namespace sk
