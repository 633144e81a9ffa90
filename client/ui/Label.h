#pragma once

#include "client/ui/Signal.h"
#include "client/ui/String.h"
#include "client/ui/TextBlock.h"
#include "client/ui/Widget.h"

#include <algorithm>

namespace ui {

// Text on an optional background. Sizes itself to its text until a size is set; with a maximum text width, or
// with a set size, long lines wrap between words. The measured size is readable right after setText.
// Renderer: text colour (and under the mouse), outline colour and thickness, background, borders, padding.
class Label : public Widget {
public:
    using Ptr = std::shared_ptr<Label>;
    using HorizontalAlignment = ui::HorizontalAlignment;
    using VerticalAlignment = ui::VerticalAlignment;

    Label();
    static Ptr create(const String& text = String());

    void setText(const String& text);
    const sf::String& getText() const { return m_block.string(); }
    void setHorizontalAlignment(HorizontalAlignment alignment) { m_horizontal = alignment; }
    HorizontalAlignment getHorizontalAlignment() const { return m_horizontal; }
    void setVerticalAlignment(VerticalAlignment alignment) { m_vertical = alignment; }
    VerticalAlignment getVerticalAlignment() const { return m_vertical; }
    // 0: lines break only at "\n" (or at the set width).
    void setMaximumTextWidth(float width) { m_maximumTextWidth = std::max(0.f, width); }
    float getMaximumTextWidth() const { return m_maximumTextWidth; }
    // Lines wrap at this many characters of the label's own font and text size (each as wide as the digit "0",
    // the typesetter's measure of a line), so that a long text keeps a readable line length at every text size;
    // with a maximum text width too, the narrower wins. 0: no such limit.
    void setMaximumLineCharacters(unsigned characters) { m_maximumLineCharacters = characters; }
    unsigned getMaximumLineCharacters() const { return m_maximumLineCharacters; }
    void setAutoSize(bool autoSize) { Widget::setAutoSize(autoSize); }
    bool getAutoSize() const { return isAutoSize(); }
    // The laid-out text's width and height, wrapped as it is drawn; inside the borders and padding.
    sf::Vector2f getTextExtent() const { return layoutText().size(); }

    // "Clicked"
    Signal<> onClick;

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    sf::Vector2f measuredSize() const override;
    void clicked(sf::Vector2f) override;

private:
    friend class Gui;

    const TextBlock& layoutText() const;
    Borders frameWidths() const;
    // The widest a line may be from the two maximums, for the font and size the text is laid out with.
    float maximumWrapWidth(const sf::Font* font, unsigned size) const;

    mutable TextBlock m_block;
    HorizontalAlignment m_horizontal = HorizontalAlignment::Left;
    VerticalAlignment m_vertical = VerticalAlignment::Top;
    float m_maximumTextWidth = 0;
    unsigned m_maximumLineCharacters = 0;
    // The widest a label sizing itself may be, frame included, while the GUI shows it as a tool tip; 0: none.
    float m_widthLimit = 0;
};

} // namespace ui
