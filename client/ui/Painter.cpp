/*
 * Implements the batching painter. begin takes the target and resets the clip and opacity stacks
 * to the whole view. Each primitive (fillRect, image, text and the shapes built from one-pixel
 * rows) is scaled by the current opacity, pixel-aligned, cut to the current clip and appended as
 * two triangles to a batch chosen by batchFor. flush draws each non-empty batch with its texture
 * and recycles it into the spare list. A thread-local pointer names the painter of the frame in
 * progress so the default Widget::draw can find it; begin saves the previous one, and end or the
 * destructor restores it. drawWidget learns on a widget's first frame whether it paints through
 * batches or draws itself, and drawCustom flushes around self-drawing widgets and clips them with
 * a view.
 */
#include "client/ui/Painter.h"

#include "client/ui/TextBlock.h"
#include "client/ui/Widget.h"

#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The painter between begin and end on this thread; nested frames chain back through
// m_previousActive.
thread_local Painter* activePainter = nullptr;

// How far back a quad looks for a batch with its texture before starting a new one.
constexpr std::size_t lookBack = 24;

// A zero-size rectangle at texel (1,1): every vertex of a solid quad gets that one white texel of
// a font page, so the vertex colour shows unchanged; with no texture, SFML ignores the
// coordinates.
const sf::FloatRect whiteTexel{1.f, 1.f, 0.f, 0.f};

// Strict comparisons, so rectangles that only share an edge, such as consecutive one-pixel rows,
// do not overlap and do not block each other.
bool overlaps(const sf::FloatRect& a, const sf::FloatRect& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b)
{
    // An empty a, such as a fresh batch's default bounds, is ignored, so the first area becomes
    // the bounds instead of being joined with the origin.
    if (a.width <= 0 || a.height <= 0)
        return b;
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    const float right = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

sf::FloatRect intersection(const sf::FloatRect& a, const sf::FloatRect& b)
{
    const float left = std::max(a.left, b.left);
    const float top = std::max(a.top, b.top);
    const float right = std::min(a.left + a.width, b.left + b.width);
    const float bottom = std::min(a.top + a.height, b.top + b.height);
    // Disjoint rectangles give a zero-size result; callers test width and height, not the
    // position.
    if (right <= left || bottom <= top)
        return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

sf::FloatRect pixelAligned(const sf::FloatRect& rect)
{
    // Both edges are rounded rather than the size, so {0.4, 0, 10.4, 1} becomes left 0 and right
    // round(10.8) = 11, width 11, and rectangles that adjoin still meet.
    const float left = std::round(rect.left);
    const float top = std::round(rect.top);
    return {left, top, std::round(rect.left + rect.width) - left, std::round(rect.top + rect.height) - top};
}

} // namespace

Painter::~Painter()
{
    if (activePainter == this)
        activePainter = m_previousActive;
}

Painter* Painter::active()
{
    return activePainter;
}

void Painter::begin(sf::RenderTarget& target)
{
    m_target = &target;
    const sf::View& view = target.getView();
    const sf::Vector2f size = view.getSize();
    const sf::Vector2f topLeft = view.getCenter() - size / 2.f;
    // The bottom entry is the whole view, and the pop methods never remove it, so back() is always
    // valid after begin.
    m_clips.assign(1, sf::FloatRect(topLeft, size));
    m_opacities.assign(1, 1.f);
    m_drawCalls = 0;
    m_previousActive = activePainter;
    activePainter = this;
}

void Painter::end()
{
    flush();
    if (activePainter == this)
        activePainter = m_previousActive;
    m_previousActive = nullptr;
    m_target = nullptr;
}

void Painter::pushClip(const sf::FloatRect& rect)
{
    // Each clip is cut by the enclosing one, so nested content can never draw outside an outer
    // clip.
    m_clips.push_back(intersection(m_clips.back(), pixelAligned(rect)));
}

void Painter::popClip()
{
    if (m_clips.size() > 1)
        m_clips.pop_back();
}

void Painter::pushOpacity(float opacity)
{
    // Opacities multiply: 0.5 inside 0.5 gives 0.25, and values outside 0 to 1 are clamped first.
    m_opacities.push_back(m_opacities.back() * std::clamp(opacity, 0.f, 1.f));
}

void Painter::popOpacity()
{
    if (m_opacities.size() > 1)
        m_opacities.pop_back();
}

Painter::Batch& Painter::batchFor(const sf::Texture* texture, bool fontPage, const sf::FloatRect& area)
{
    // The quad may go into any batch with a fitting texture as long as no batch after that one overlaps it.
    // Among those, the earliest is taken: the quad then holds back fewer of the quads that follow it.
    const bool solid = texture == nullptr;
    const std::size_t count = m_batches.size();
    Batch* chosen = nullptr;
    // Where a new batch would go: right after the last batch the quad must be drawn after.
    std::size_t insertAt = count > lookBack ? count - lookBack : 0;
    for (std::size_t back = 0; back < count && back < lookBack; ++back) {
        const std::size_t index = count - 1 - back;
        Batch& batch = m_batches[index];
        // Fits when the texture is the same; when a solid quad meets a solid batch or a page batch
        // with white texels; or when a font page meets a solid batch, which then adopts the page.
        const bool fits = batch.texture == texture || (solid && (batch.texture == nullptr || batch.hasWhiteTexel)) ||
                          (fontPage && batch.texture == nullptr);
        // The walk runs from newest to oldest, so chosen ends as the earliest fitting batch not
        // behind a blocker. With [A:T, B:none, C:T] and nothing blocking, a T quad takes A; if B
        // blocks, the walk stops there and C stays chosen.
        if (fits)
            chosen = &batch;
        // The bounds are a quick first test before each drawn area is checked. A blocking batch
        // has already been tested for fit, so the quad may still join it, drawn after its earlier
        // quads.
        const bool blocked = overlaps(batch.bounds, area) &&
                             std::any_of(batch.areas.begin(), batch.areas.end(),
                                         [&area](const sf::FloatRect& drawn) { return overlaps(drawn, area); });
        if (blocked) {
            insertAt = index + 1;
            break;
        }
    }
    if (chosen != nullptr) {
        if (fontPage && chosen->texture == nullptr) {
            // A batch of solid quads only takes the page: its quads use the page's white texels.
            chosen->texture = texture;
            chosen->hasWhiteTexel = true;
        }
        return *chosen;
    }
    Batch fresh;
    // An emptied batch is reused so its vectors keep their capacity from earlier frames.
    if (!m_spare.empty()) {
        fresh = std::move(m_spare.back());
        m_spare.pop_back();
    }
    fresh.texture = texture;
    fresh.hasWhiteTexel = fontPage;
    // The returned reference is valid only until the next batchFor, whose insert may move batches;
    // callers use it at once.
    return *m_batches.insert(m_batches.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(fresh));
}

void Painter::quad(Batch& batch, const sf::FloatRect& rect, const sf::FloatRect& uv, sf::Color color)
{
    const sf::FloatRect clipped = intersection(rect, m_clips.back());
    if (clipped.width <= 0 || clipped.height <= 0)
        return;
    // Cut the texture coordinates in the same proportions as the quad.
    float u0 = uv.left;
    float v0 = uv.top;
    float u1 = uv.left + uv.width;
    float v1 = uv.top + uv.height;
    // Worked example: rect {0,0,20,10} with uv {0,0,40,20}, clipped to {5,0,15,10}: du = 2, so u0
    // = 10 and u1 = 40.
    if (clipped != rect && rect.width > 0 && rect.height > 0) {
        const float du = uv.width / rect.width;
        const float dv = uv.height / rect.height;
        u0 = uv.left + (clipped.left - rect.left) * du;
        u1 = u0 + clipped.width * du;
        v0 = uv.top + (clipped.top - rect.top) * dv;
        v1 = v0 + clipped.height * dv;
    }
    const float x0 = clipped.left;
    const float y0 = clipped.top;
    const float x1 = clipped.left + clipped.width;
    const float y1 = clipped.top + clipped.height;
    auto& v = batch.vertices;
    // Six vertices per quad, because sf::Triangles needs two separate triangles: top-left,
    // top-right, bottom-left, then bottom-left, top-right, bottom-right.
    v.emplace_back(sf::Vector2f(x0, y0), color, sf::Vector2f(u0, v0));
    v.emplace_back(sf::Vector2f(x1, y0), color, sf::Vector2f(u1, v0));
    v.emplace_back(sf::Vector2f(x0, y1), color, sf::Vector2f(u0, v1));
    v.emplace_back(sf::Vector2f(x0, y1), color, sf::Vector2f(u0, v1));
    v.emplace_back(sf::Vector2f(x1, y0), color, sf::Vector2f(u1, v0));
    v.emplace_back(sf::Vector2f(x1, y1), color, sf::Vector2f(u1, v1));
}

void Painter::fillRect(const sf::FloatRect& rect, sf::Color color)
{
    // Alpha 200 at opacity 0.5 becomes 100; a result of 0 draws nothing. A null target means no
    // frame has begun.
    color.a = static_cast<sf::Uint8>(std::lround(color.a * m_opacities.back()));
    if (color.a == 0 || m_target == nullptr)
        return;
    const sf::FloatRect aligned = pixelAligned(rect);
    const sf::FloatRect area = intersection(aligned, m_clips.back());
    if (area.width <= 0 || area.height <= 0)
        return;
    // The batch is chosen by the clipped area, the part that reaches the screen, so overlap tests
    // ignore what the clip removes.
    Batch& batch = batchFor(nullptr, false, area);
    quad(batch, aligned, whiteTexel, color);
    // The area is recorded so that later quads which overlap it cannot go into an earlier batch.
    batch.areas.push_back(area);
    batch.bounds = unite(batch.bounds, area);
}

void Painter::frame(const sf::FloatRect& outer, const Borders& borders, sf::Color color)
{
    const float x0 = outer.left;
    const float y0 = outer.top;
    const float x1 = outer.left + outer.width;
    const float y1 = outer.top + outer.height;
    // Top and bottom span the full width, while left and right cover only the height between them,
    // so corner pixels are not painted twice, which would darken translucent colours.
    if (borders.top > 0)
        fillRect({x0, y0, outer.width, borders.top}, color);
    if (borders.bottom > 0)
        fillRect({x0, y1 - borders.bottom, outer.width, borders.bottom}, color);
    const float innerTop = y0 + borders.top;
    const float innerHeight = outer.height - borders.top - borders.bottom;
    // Top and bottom borders already fill the whole height, so there are no sides to draw.
    if (innerHeight <= 0)
        return;
    if (borders.left > 0)
        fillRect({x0, innerTop, borders.left, innerHeight}, color);
    if (borders.right > 0)
        fillRect({x1 - borders.right, innerTop, borders.right, innerHeight}, color);
}

void Painter::image(const sf::FloatRect& rect, const sf::Texture& texture, sf::Color tint)
{
    tint.a = static_cast<sf::Uint8>(std::lround(tint.a * m_opacities.back()));
    const sf::Vector2u size = texture.getSize();
    if (tint.a == 0 || size.x == 0 || size.y == 0 || m_target == nullptr)
        return;
    const sf::FloatRect aligned = pixelAligned(rect);
    const sf::FloatRect area = intersection(aligned, m_clips.back());
    if (area.width <= 0 || area.height <= 0)
        return;
    Batch& batch = batchFor(&texture, false, area);
    // SFML texture coordinates are in pixels, so 0 to size maps the whole texture onto the
    // rectangle.
    quad(batch, aligned, {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}, tint);
    batch.areas.push_back(area);
    batch.bounds = unite(batch.bounds, area);
}

void Painter::text(const TextBlock& block, sf::Vector2f origin, sf::Color fill, sf::Color outline)
{
    const sf::Texture* page = block.texture();
    if (page == nullptr || block.fillQuads().empty() || m_target == nullptr)
        return;
    const float opacity = m_opacities.back();
    fill.a = static_cast<sf::Uint8>(std::lround(fill.a * opacity));
    outline.a = static_cast<sf::Uint8>(std::lround(outline.a * opacity));
    // The origin is rounded so every glyph keeps its offset from whole pixels.
    origin = {std::round(origin.x), std::round(origin.y)};
    // The block's glyphs may reach a little outside its measured box (accents, descenders).
    const float margin = static_cast<float>(block.style().size) * 0.5f;
    const sf::Vector2f size = block.size();
    const sf::FloatRect area =
        intersection({origin.x - margin, origin.y - margin, size.x + 2 * margin, size.y + 2 * margin}, m_clips.back());
    if (area.width <= 0 || area.height <= 0)
        return;
    // One batch, chosen once for the whole block, carries both passes.
    Batch& batch = batchFor(page, true, area);
    const auto emit = [&](const std::vector<GlyphQuad>& quads, sf::Color color) {
        if (color.a == 0)
            return;
        for (const GlyphQuad& glyph : quads) {
            const sf::FloatRect rect{glyph.rect.left + origin.x, glyph.rect.top + origin.y, glyph.rect.width,
                                     glyph.rect.height};
            quad(batch, rect, glyph.uv, color);
        }
    };
    // The outline goes first so the fill lies over it in the same batch.
    emit(block.outlineQuads(), outline);
    emit(block.fillQuads(), fill);
    batch.areas.push_back(area);
    batch.bounds = unite(batch.bounds, area);
}

void Painter::disc(const sf::FloatRect& bounds, sf::Color color)
{
    const float radius = std::min(bounds.width, bounds.height) / 2.f;
    const float cx = bounds.left + bounds.width / 2.f;
    const float cy = bounds.top + bounds.height / 2.f;
    // A 10×10 box gives radius 5 and 10 rows. Row 0 has dy = -4.5 and half = sqrt(25 - 20.25) ≈
    // 2.18; pixelAligned turns it into a span 4 pixels wide, from 3 to 7.
    const int rows = static_cast<int>(std::round(2 * radius));
    for (int row = 0; row < rows; ++row) {
        const float dy = static_cast<float>(row) + 0.5f - radius;
        const float half = std::sqrt(std::max(0.f, radius * radius - dy * dy));
        fillRect({cx - half, cy - radius + static_cast<float>(row), 2 * half, 1.f}, color);
    }
}

void Painter::cross(const sf::FloatRect& bounds, float thickness, sf::Color color)
{
    const int rows = static_cast<int>(std::round(std::min(bounds.width, bounds.height)));
    for (int row = 0; row < rows; ++row) {
        const float y = bounds.top + static_cast<float>(row);
        // Stroke a moves right one pixel per row while b moves left. For a width of 8 and
        // thickness 2, row 0 gives offsets -0.5 and 6.5; row 3 gives 2.5 and 3.5.
        const float a = bounds.left + static_cast<float>(row) - thickness / 2.f + 0.5f;
        const float b = bounds.left + static_cast<float>(rows - 1 - row) - thickness / 2.f + 0.5f;
        fillRect({a, y, thickness, 1.f}, color);
        // When the strokes come closer than the thickness, they are merged into one span, so no
        // pixel is filled twice.
        if (std::abs(a - b) >= thickness)
            fillRect({b, y, thickness, 1.f}, color);
        else
            fillRect({std::min(a, b), y, std::abs(a - b) + thickness, 1.f}, color);
    }
}

void Painter::arrowDown(const sf::FloatRect& bounds, sf::Color color)
{
    const int rows = static_cast<int>(std::round(bounds.height));
    for (int row = 0; row < rows; ++row) {
        // The inset grows by width / 2 / rows per row: height 4 and width 8 give rows 8, 6, 4 and
        // 2 wide.
        const float inset = bounds.width / 2.f * static_cast<float>(row) / static_cast<float>(std::max(rows, 1));
        fillRect({bounds.left + inset, bounds.top + static_cast<float>(row), bounds.width - 2 * inset, 1.f}, color);
    }
}

void Painter::flush()
{
    if (m_target != nullptr) {
        // Batches are drawn in list order, the order that batchFor keeps consistent with overlaps.
        for (Batch& batch : m_batches) {
            if (batch.vertices.empty())
                continue;
            sf::RenderStates states;
            states.texture = batch.texture;
            m_target->draw(batch.vertices.data(), batch.vertices.size(), sf::Triangles, states);
            ++m_drawCalls;
        }
    }
    // Even without a target, every batch is emptied and moved to the spare list, so no quads carry
    // over into the next frame.
    for (Batch& batch : m_batches) {
        batch.vertices.clear();
        batch.areas.clear();
        batch.bounds = {};
        // Cleared so a reused batch starts as a solid batch.
        batch.texture = nullptr;
        batch.hasWhiteTexel = false;
        m_spare.push_back(std::move(batch));
    }
    m_batches.clear();
}

void Painter::drawWidget(const Widget& widget, sf::Vector2f parentOrigin)
{
    if (!widget.isVisible())
        return;
    // The widget's opacity multiplies into the current one for its painting and is popped
    // afterwards.
    pushOpacity(widget.getOpacity());
    switch (widget.m_drawPath) {
    case Widget::DrawPath::Batched:
        widget.paint(*this, parentOrigin + widget.getPosition());
        break;
    case Widget::DrawPath::Custom:
        drawCustom(widget, parentOrigin);
        break;
    case Widget::DrawPath::Unknown:
        // First frame of this widget: find out whether it draws itself, drawing it in order either way.
        m_defaultDrawSeen = false;
        drawCustom(widget, parentOrigin);
        // If the default Widget::draw ran, it called noteDefaultDraw; the widget then goes through
        // paint and the batches from the next frame on.
        widget.m_drawPath = m_defaultDrawSeen ? Widget::DrawPath::Batched : Widget::DrawPath::Custom;
        break;
    }
    popOpacity();
}

void Painter::drawCustom(const Widget& widget, sf::Vector2f parentOrigin)
{
    // Everything batched so far must reach the target before the widget's own drawing, or it would
    // land over that drawing.
    flush();
    sf::RenderTarget& target = *m_target;
    const sf::View guiView = target.getView();
    const sf::FloatRect clip = m_clips.back();
    const sf::FloatRect whole(guiView.getCenter() - guiView.getSize() / 2.f, guiView.getSize());
    const bool clipped = clip != whole;
    if (clipped) {
        // The clip is empty, so nothing of the widget can show.
        if (clip.width <= 0 || clip.height <= 0)
            return;
        // Clip through the viewport: a view showing exactly the clip rectangle, drawn into the matching part
        // of the GUI's viewport, so the widget keeps its coordinates and nothing falls outside.
        const sf::FloatRect port = guiView.getViewport();
        sf::View clipView(clip);
        // With a whole view {0,0,800,600}, a full viewport and clip {200,150,400,300}, the
        // viewport becomes {0.25, 0.25, 0.5, 0.5}.
        clipView.setViewport({port.left + (clip.left - whole.left) / whole.width * port.width,
                              port.top + (clip.top - whole.top) / whole.height * port.height,
                              clip.width / whole.width * port.width, clip.height / whole.height * port.height});
        target.setView(clipView);
    }
    sf::RenderStates states;
    states.transform.translate(parentOrigin);
    widget.draw(target, states);
    // Calls made by a widget's own draw cannot be seen from here: they count as one.
    if (widget.m_drawPath == Widget::DrawPath::Custom || !m_defaultDrawSeen)
        ++m_drawCalls;
    // A default draw joined the batches: they are sent here, while the clip view is still set.
    flush();
    // The GUI's view comes back only after the final flush, so batches from a default draw still
    // get the clip.
    if (clipped)
        target.setView(guiView);
}

} // namespace ui
