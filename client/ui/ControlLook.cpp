/*
 * Resolves a control's colours step by step: first the background, with hover and pressed
 * variants, then text that contrasts with the final background unless set, then a border that
 * turns accent on hover or focus, and finally a fade of all three when the control is disabled.
 */
#include "client/ui/ControlLook.h"

#include "client/ui/Theme.h"

namespace ui {

ControlLook controlLook(const WidgetRenderer& renderer, sf::Color defaultBackground, const ControlState& state)
{
    ControlLook look;
    const sf::Color resting = renderer.getBackgroundColor().value_or(defaultBackground);
    look.background = resting;
    // Pressed wins over hover and is derived from the hover colour.
    if (state.enabled && state.pressed)
        look.background = theme::pressedOf(renderer.getBackgroundColorHover().value_or(theme::hoverOf(resting)));
    else if (state.enabled && state.hovered)
        look.background = renderer.getBackgroundColorHover().value_or(theme::hoverOf(resting));

    if (state.enabled && state.hovered && renderer.getTextColorHover())
        look.text = *renderer.getTextColorHover();
    else
        look.text = renderer.getTextColor().value_or(theme::textOn(look.background));

    look.borders = renderer.getBorders().value_or(Borders(theme::borderWidth));
    // A renderer border colour overrides the accent of hover and focus.
    if (const auto& border = renderer.getBorderColor())
        look.border = *border;
    else if (state.enabled && (state.hovered || state.focused))
        look.border = theme::accent;
    else
        look.border = theme::controlBorder;

    // The fade comes last, so colours set on the renderer fade too.
    if (!state.enabled) {
        look.background = theme::fade(look.background, 0.55f);
        look.text = theme::fade(look.text, 0.45f);
        look.border = theme::fade(look.border, 0.5f);
    }
    return look;
}

} // namespace ui
