#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/String.hpp>

#include <cstddef>
#include <vector>

namespace ui {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

struct TextStyle {
    const sf::Font* font = nullptr;
    unsigned size = 14;
    float outline = 0;
    float wrapWidth = 0; // the widest a line may be drawn, outline included; 0: lines break only at "\n"
    HorizontalAlignment align = HorizontalAlignment::Left;
    float alignWidth = 0; // width the lines are aligned in; 0: the widest line
    bool operator==(const TextStyle&) const = default;
};

// One glyph as an axis-aligned quad: where it goes and which pixels of the font's page it shows.
struct GlyphQuad {
    sf::FloatRect rect;
    sf::FloatRect uv;
};

// The laid-out geometry of a text: line breaks, word wrap, alignment and glyph quads, measured with the real
// font. Built again only when the text or its style changes, so a widget given the same text every frame does
// no work. Coordinates are relative to the block's top left; the outline, when there is one, lies inside.
class TextBlock {
public:
    // Each returns whether something differed. The text is laid out again on the next update().
    bool setString(const sf::String& text);
    bool update(const TextStyle& style);
    bool update(const sf::String& text, const TextStyle& style);

    const sf::String& string() const { return m_text; }
    const TextStyle& style() const { return m_style; }
    sf::Vector2f size() const { return m_size; }
    std::size_t lineCount() const { return m_lineCount; }
    float lineSpacing() const { return m_lineSpacing; }
    const sf::Texture* texture() const;
    const std::vector<GlyphQuad>& fillQuads() const { return m_fill; }
    const std::vector<GlyphQuad>& outlineQuads() const { return m_outline; }

    // Pen position before the character at index (after the last one for index = length), on its line.
    float caretX(std::size_t index) const;
    // The line that holds the character at index (a blank or "\n" that ended a line belongs to that line).
    std::size_t lineOf(std::size_t index) const;
    // The character boundary nearest to x on the first line.
    std::size_t indexAt(float x) const;

    // Number of geometry builds since the program started, for tests and benchmarks of unchanged frames.
    static unsigned long buildCount();

private:
    void build();

    sf::String m_text;
    TextStyle m_style;
    bool m_dirty = true;
    sf::Vector2f m_size;
    std::size_t m_lineCount = 0;
    float m_lineSpacing = 0;
    std::vector<GlyphQuad> m_fill;
    std::vector<GlyphQuad> m_outline;
    std::vector<float> m_caretX; // one per character boundary
    std::vector<std::size_t> m_caretLine;
};

} // namespace ui
