#pragma once

#include <SFML/Window/Event.hpp>

namespace sk {

// What the renderer tells its owner about the input it pumps from the window
// at the start of every frame. Cells are reported only when they lie on the
// map. The owner registers itself after building the renderer and removes
// itself before it goes.
class RendererEventListener {
public:
    // The left button went down over a cell while the window had the focus.
    virtual void onCellClicked(int x, int y) = 0;
    // The cell under the mouse, once per frame while the window has the focus,
    // and at each middle-button press over a cell.
    virtual void onCellHovered(int x, int y) = 0;
    // The mouse rests on no cell of the map: outside the window, off the map,
    // or the window lacks the focus. Once per frame, in place of the hover.
    virtual void onNoCellHovered() {}
    // The middle button went down over a cell, told after that hover and just
    // before the press itself; a press off the map tells nothing, so that the
    // press is never taken for one over the cell hovered last.
    virtual void onCellMiddleClicked(int /*x*/, int /*y*/) {}
    // The left button is held over a cell, once per frame while focused.
    virtual void onCellPressed(int x, int y) = 0;
    // Every window event, after the cell reports it caused.
    virtual void onEvent(const sf::Event& /*event*/) {}

protected:
    // Never destroyed through this interface.
    ~RendererEventListener() = default;
};

} // namespace sk
