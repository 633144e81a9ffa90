#pragma once

#include "client/ui/Renderer.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <vector>

namespace ui {

class TextBlock;
class Widget;

// Collects what the widgets of one frame draw and sends it to the target in as few draw calls as the picture
// allows. Everything a widget draws is an axis-aligned quad (a rectangle, a glyph, an image), so:
// - clipping by panels is done on the quads themselves, cutting them and their texture coordinates to the clip
//   rectangle, which needs no state change and keeps batching across panels;
// - solid rectangles use the white texels SFML reserves at (0,0)-(1,1) of every font page, so they join the
//   batch of the text around them;
// - a quad joins the most recent batch with its texture unless a batch drawn after that one overlaps it, so
//   the picture is the same as drawing every widget in turn.
// A widget that draws itself with SFML (it overrides Widget::draw) ends the batches before it; clipping then
// goes through an sf::View whose viewport is the clip rectangle, since its drawing cannot be cut quad by quad.
class Painter {
public:
    Painter() = default;
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    // Starts a frame on the target, in the target's current view (the GUI's view while the GUI draws).
    void begin(sf::RenderTarget& target);
    // Sends what is left and ends the frame.
    void end();
    sf::RenderTarget* target() const { return m_target; }

    void pushClip(const sf::FloatRect& rect);
    void popClip();
    const sf::FloatRect& clipRect() const { return m_clips.back(); }
    void pushOpacity(float opacity);
    void popOpacity();
    float opacity() const { return m_opacities.back(); }

    void fillRect(const sf::FloatRect& rect, sf::Color color);
    void frame(const sf::FloatRect& outer, const Borders& borders, sf::Color color);
    void image(const sf::FloatRect& rect, const sf::Texture& texture, sf::Color tint = sf::Color::White);
    void text(const TextBlock& block, sf::Vector2f origin, sf::Color fill, sf::Color outline = sf::Color::Black);
    // Small shapes built from one-pixel rows, so that they clip and batch like everything else.
    void disc(const sf::FloatRect& bounds, sf::Color color);
    void cross(const sf::FloatRect& bounds, float thickness, sf::Color color);
    void arrowDown(const sf::FloatRect& bounds, sf::Color color);

    // Draws a widget whose parent's content starts at parentOrigin, with its own look or its own draw.
    void drawWidget(const Widget& widget, sf::Vector2f parentOrigin);

    unsigned drawCalls() const { return m_drawCalls; }

    // The painter of the frame being drawn on this thread, if any; the default Widget::draw joins it.
    static Painter* active();
    void noteDefaultDraw() { m_defaultDrawSeen = true; }

private:
    struct Batch {
        const sf::Texture* texture = nullptr; // null: solid quads only, which any font page can carry
        bool hasWhiteTexel = false;
        std::vector<sf::Vertex> vertices;
        std::vector<sf::FloatRect> areas;
        sf::FloatRect bounds;
    };

    Batch& batchFor(const sf::Texture* texture, bool fontPage, const sf::FloatRect& area);
    void quad(Batch& batch, const sf::FloatRect& rect, const sf::FloatRect& uv, sf::Color color);
    void flush();
    void drawCustom(const Widget& widget, sf::Vector2f parentOrigin);

    sf::RenderTarget* m_target = nullptr;
    Painter* m_previousActive = nullptr;
    std::vector<sf::FloatRect> m_clips;
    std::vector<float> m_opacities;
    std::vector<Batch> m_batches;
    std::vector<Batch> m_spare; // emptied batches kept for their capacity
    unsigned m_drawCalls = 0;
    bool m_defaultDrawSeen = false;
};

} // namespace ui
