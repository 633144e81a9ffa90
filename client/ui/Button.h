#pragma once

#include "client/ui/Signal.h"
#include "client/ui/String.h"
#include "client/ui/TextBlock.h"
#include "client/ui/Widget.h"

namespace ui {

// A push button with a caption. Sizes itself to its caption until a size is set.
// Renderer: background (and under the mouse), text (and under the mouse), border colour, borders, padding.
class Button : public Widget {
public:
    using Ptr = std::shared_ptr<Button>;

    Button();
    static Ptr create(const String& text = String());

    void setText(const String& text) { m_caption.setString(text); }
    const sf::String& getText() const { return m_caption.string(); }
    // The caption's width and height as drawn; a set size smaller than this cuts it.
    sf::Vector2f getTextExtent() const { return caption().size(); }
    // False once a size was set: the button no longer follows its caption.
    bool getAutoSize() const { return isAutoSize(); }

    // "Pressed": the left button went down and up on the button.
    Signal<> onPress;

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    sf::Vector2f measuredSize() const override;
    void clicked(sf::Vector2f) override;

    const TextBlock& caption() const;
    Padding padding() const;
    // Draws the surface and frame; returns the text colour of the current state.
    sf::Color paintSurface(Painter& painter, const sf::FloatRect& rect) const;

private:
    mutable TextBlock m_caption;
};

} // namespace ui
