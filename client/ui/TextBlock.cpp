/*
 * Lays a string out into lines and glyph quads with a real font, and answers caret queries from
 * the same pass. setString marks the text dirty, and update runs build only when the text is dirty
 * or the style differs. build first splits the text into LineRange spans, breaking at "\n", at
 * blanks where a break is allowed, or inside a word. It then aligns each line, emits the outline
 * and fill quads, and records a pen x and a line index for every character boundary. caretX,
 * lineOf and indexAt read those arrays, so they reflect the last build and not a pending
 * setString.
 */
#include "client/ui/TextBlock.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Shared by every TextBlock; each build adds one, whichever block runs it.
unsigned long builds = 0;

// Characters [begin, end) drawn on one line; end stops before the blank or "\n" that ended it, and
// width is the pen width used for alignment and size.
struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
};

bool isBlank(sf::Uint32 c)
{
    return c == U' ' || c == U'\t';
}

// French sets a space before "!", "?", ":", ";" and "»" and after "«"; the sign belongs to its word, so a line
// never ends on "«" nor begins with one of the others. (No-break spaces are no blanks, so they never break.)
bool opensWord(sf::Uint32 c)
{
    return c == U'«';
}

bool closesWord(sf::Uint32 c)
{
    return c == U'!' || c == U'?' || c == U':' || c == U';' || c == U'»';
}

// Whether a line may break at the blank at `index`: a run of blanks breaks, or not, as a whole.
bool breaksAt(const sf::String& text, std::size_t index)
{
    std::size_t after = index;
    while (after < text.getSize() && isBlank(text[after]))
        ++after;
    if (after < text.getSize() && closesWord(text[after]))
        return false;
    std::size_t before = index;
    while (before > 0 && isBlank(text[before - 1]))
        --before;
    return before == 0 || !opensWord(text[before - 1]);
}

// Mirrors sf::Text's own placement (glyph bounds, one pixel of padding, outline offset), so that text drawn by
// the widgets is as crisp as an sf::Text at a whole-pixel position.
GlyphQuad glyphQuad(float x, float y, const sf::Glyph& glyph, float outline)
{
    constexpr float padding = 1.f;
    GlyphQuad quad;
    // The rect starts at the pen x and baseline y plus the glyph's bounds, grown by one pixel on
    // every side, and moved up and left by the outline thickness; the uv grows the texture rect by
    // the same pixel.
    quad.rect = {x + glyph.bounds.left - padding - outline, y + glyph.bounds.top - padding - outline,
                 glyph.bounds.width + 2 * padding, glyph.bounds.height + 2 * padding};
    quad.uv = {static_cast<float>(glyph.textureRect.left) - padding,
               static_cast<float>(glyph.textureRect.top) - padding,
               static_cast<float>(glyph.textureRect.width) + 2 * padding,
               static_cast<float>(glyph.textureRect.height) + 2 * padding};
    return quad;
}

} // namespace

unsigned long TextBlock::buildCount()
{
    return builds;
}

bool TextBlock::setString(const sf::String& text)
{
    // Equal text leaves m_dirty as it was, so a rebuild already pending still happens.
    if (text == m_text)
        return false;
    m_text = text;
    m_dirty = true;
    return true;
}

bool TextBlock::update(const TextStyle& style)
{
    // The defaulted == compares every style field, including the font by address.
    if (!m_dirty && style == m_style)
        return false;
    m_style = style;
    build();
    return true;
}

bool TextBlock::update(const sf::String& text, const TextStyle& style)
{
    const bool changed = setString(text);
    // update(style) is evaluated first so build always runs when needed; written the other way
    // round, short-circuiting would skip the rebuild whenever the text changed.
    return update(style) || changed;
}

const sf::Texture* TextBlock::texture() const
{
    // The glyph page for the style's current character size, or null when no font is set.
    return m_style.font != nullptr ? &m_style.font->getTexture(m_style.size) : nullptr;
}

float TextBlock::caretX(std::size_t index) const
{
    // Empty only before the first build; afterwards there is one entry per boundary, and any index
    // past the end clamps to the last one.
    if (m_caretX.empty())
        return 0;
    return m_caretX[std::min(index, m_caretX.size() - 1)];
}

std::size_t TextBlock::lineOf(std::size_t index) const
{
    if (m_caretLine.empty())
        return 0;
    return m_caretLine[std::min(index, m_caretLine.size() - 1)];
}

std::size_t TextBlock::indexAt(float x) const
{
    std::size_t best = 0;
    float bestDistance = -1;
    for (std::size_t i = 0; i < m_caretX.size(); ++i) {
        if (m_caretLine[i] != 0)
            break;
        const float distance = std::abs(m_caretX[i] - x);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void TextBlock::build()
{
    ++builds;
    m_dirty = false;
    m_fill.clear();
    m_outline.clear();
    m_caretX.assign(m_text.getSize() + 1, 0.f);
    m_caretLine.assign(m_text.getSize() + 1, 0);
    m_size = {};
    m_lineCount = 0;
    m_lineSpacing = 0;
    const sf::Font* font = m_style.font;
    if (font == nullptr || m_style.size == 0)
        return;
    const unsigned size = m_style.size;
    m_lineSpacing = font->getLineSpacing(size);
    const float space = font->getGlyph(U' ', size, false).advance;

    // The same measure as the drawing pass below: kerning plus one space, four spaces for a tab
    // (no tab stops), or the glyph's advance, so measured widths match the drawn pen.
    const auto advance = [&](sf::Uint32 previous, sf::Uint32 current) {
        float step = font->getKerning(previous, current, size);
        if (current == U' ')
            step += space;
        else if (current == U'\t')
            step += space * 4;
        else
            step += font->getGlyph(current, size, false).advance;
        return step;
    };

    // Break into lines: at "\n", and at the last blank where a line may break before the wrap width (inside a
    // word when it is longer than the whole width).
    std::vector<LineRange> lines;
    // The outline lies inside the block, on both sides of every line.
    const float lineRoom = m_style.wrapWidth - 2 * m_style.outline;
    const std::size_t length = m_text.getSize();
    std::size_t lineBegin = 0;
    // The <= lets text ending in "\n" get a final empty line; after the last line, lineBegin
    // passes length.
    while (lineBegin <= length) {
        LineRange line;
        line.begin = lineBegin;
        float x = 0;
        float widthBeforeBlank = 0;
        // length + 1 means no break point has been seen yet on this line.
        std::size_t lastBlank = length + 1;
        sf::Uint32 previous = 0;
        std::size_t i = lineBegin;
        bool wrapped = false;
        for (; i < length; ++i) {
            const sf::Uint32 c = m_text[i];
            if (c == U'\n')
                break;
            if (c == U'\r')
                continue;
            const float next = x + advance(previous, c);
            // Only a non-blank that overflows wraps, and never the line's first character, so each
            // line holds at least one character and the loop always advances; blanks may overhang
            // the room.
            if (m_style.wrapWidth > 0 && !isBlank(c) && next > lineRoom && i > lineBegin) {
                wrapped = true;
                // In "ab  cd" with blanks at 2 and 3, the run breaks as a whole: the line is
                // [0,3), measured as "ab", and the next one starts at 4; without a blank the word
                // is cut at i, and i starts the next line.
                if (lastBlank <= length) {
                    line.end = lastBlank;
                    line.width = widthBeforeBlank;
                    lineBegin = lastBlank + 1;
                } else {
                    line.end = i;
                    line.width = x;
                    lineBegin = i;
                }
                break;
            }
            if (isBlank(c) && breaksAt(m_text, i)) {
                // Only the first blank of a run records the width, so the run's blanks never count
                // toward the line.
                if (lastBlank > length || i != lastBlank + 1)
                    widthBeforeBlank = x;
                lastBlank = i;
            }
            x = next;
            previous = c;
        }
        // A line ended by "\n" or the text's end is measured again, keeping the pen after its last
        // non-blank; a line of blanks only keeps its full width.
        if (!wrapped) {
            line.end = i;
            // Trailing blanks do not count toward the width (alignment and measured size).
            float trimmed = x;
            std::size_t end = i;
            sf::Uint32 prev = 0;
            float pen = 0;
            for (std::size_t k = line.begin; k < end; ++k) {
                if (m_text[k] == U'\r')
                    continue;
                pen += advance(prev, m_text[k]);
                prev = m_text[k];
                if (!isBlank(m_text[k]))
                    trimmed = pen;
            }
            line.width = line.begin == end ? 0 : trimmed;
            // Skips the "\n" itself.
            lineBegin = i + 1;
        }
        lines.push_back(line);
        // Only an unwrapped line can end the loop: "a\n" gives [0,1) and then an empty [2,2).
        if (!wrapped && i >= length)
            break;
    }
    // Empty text still produced one empty line; clearing it keeps lineCount 0 and size {0,0}.
    if (length == 0)
        lines.clear();

    float widest = 0;
    for (const auto& line : lines)
        widest = std::max(widest, line.width);
    const float alignWidth = m_style.alignWidth > 0 ? m_style.alignWidth - 2 * m_style.outline : widest;
    const float outline = m_style.outline;

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const LineRange& line = lines[n];
        float offset = 0;
        if (m_style.align == HorizontalAlignment::Center)
            offset = std::round((alignWidth - line.width) / 2.f);
        else if (m_style.align == HorizontalAlignment::Right)
            offset = std::round(alignWidth - line.width);
        float x = offset + outline;
        // The first baseline sits one character size below the top; each further line adds one
        // line spacing.
        const float y = static_cast<float>(size) + static_cast<float>(n) * m_lineSpacing + outline;
        sf::Uint32 previous = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const sf::Uint32 c = m_text[i];
            // A "\r" gets a boundary but moves the pen by nothing.
            m_caretX[i] = x;
            m_caretLine[i] = n;
            if (c == U'\r')
                continue;
            x += font->getKerning(previous, c, size);
            previous = c;
            if (isBlank(c)) {
                x += c == U' ' ? space : space * 4;
                continue;
            }
            if (outline > 0)
                m_outline.push_back(glyphQuad(x, y, font->getGlyph(c, size, false, outline), outline));
            const sf::Glyph& glyph = font->getGlyph(c, size, false);
            m_fill.push_back(glyphQuad(x, y, glyph, 0));
            x += glyph.advance;
        }
        // Boundaries after the line's last character, including the blank or "\n" that ended it.
        const std::size_t nextBegin = n + 1 < lines.size() ? lines[n + 1].begin : length + 1;
        // After a cut inside a word, nextBegin equals line.end, so that boundary is set by the
        // next line instead; after the last line, the loop runs up to length.
        for (std::size_t i = line.end; i < nextBegin && i <= length; ++i) {
            m_caretX[i] = x;
            m_caretLine[i] = n;
        }
    }
    m_lineCount = lines.size();
    if (m_lineCount > 0) {
        // Rounded up to whole pixels; the width is that of the widest line, even when alignWidth
        // is larger.
        m_size.x = std::ceil(widest + 2 * outline);
        m_size.y = std::ceil(static_cast<float>(m_lineCount) * m_lineSpacing + 2 * outline);
    }
}

} // namespace ui
