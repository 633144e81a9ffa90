/*
 * Draws and drives a framed window whose stored size is only its client area. The borders (from
 * the renderer, or theme::borderWidth) and a title bar sized from the title text are added around
 * that area by getFullSize and getChildOffset, which the Container base uses to place and clip the
 * children. paint draws, in order, two shadow layers, the background, the title bar, the frame,
 * the clipped title and the close button, and the children last. The close button is a
 * press-then-release sequence: leftMousePressed records a press on it, clicked emits onClose only
 * when the release is also on it, and mouseMoved tracks the hover used for its highlight.
 */
#include "client/ui/ChildWindow.h"

#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <cmath>

namespace ui {

ChildWindow::ChildWindow()
{
    setSize({360.f, 240.f});
}

ChildWindow::Ptr ChildWindow::create(const String& title, bool closeButton)
{
    auto window = std::make_shared<ChildWindow>();
    window->setTitle(title);
    window->setCloseButtonVisible(closeButton);
    return window;
}

unsigned ChildWindow::getTitleTextSize() const
{
    // Until a title size is set, the title follows the widget's text size, so the bar grows with
    // it.
    return m_titleTextSize != 0 ? m_titleTextSize : getTextSize();
}

float ChildWindow::getTitleBarHeight() const
{
    // Example: a text size of 16 gives round(16 × 1.25 + 12) = 32 pixels, and a size of 20 gives
    // 37.
    return std::round(static_cast<float>(getTitleTextSize()) * 1.25f + 12.f);
}

Borders ChildWindow::borders() const
{
    // Borders set on the renderer win; otherwise every side is theme::borderWidth.
    return getRenderer()->getBorders().value_or(Borders(theme::borderWidth));
}

sf::Vector2f ChildWindow::getFullSize() const
{
    const Borders frame = borders();
    const sf::Vector2f size = getSize();
    // Example: a 360×240 client area with 1-pixel borders and a 32-pixel bar gives a full size of
    // 362×274.
    return {size.x + frame.left + frame.right, size.y + frame.top + frame.bottom + getTitleBarHeight()};
}

sf::Vector2f ChildWindow::getChildOffset() const
{
    const Borders frame = borders();
    // Children start inside the left border and below both the top border and the title bar.
    return {frame.left, frame.top + getTitleBarHeight()};
}

sf::FloatRect ChildWindow::childArea() const
{
    // Only the client rectangle takes children's clicks, so presses on the title bar or frame fall
    // through to the window itself in Container::widgetAt.
    return {getChildOffset(), getSize()};
}

sf::FloatRect ChildWindow::closeRect() const
{
    const Borders frame = borders();
    const float bar = getTitleBarHeight();
    const float side = std::round(bar * 0.62f);
    const float full = getFullSize().x;
    // The square side is 62% of the bar height, centred vertically in the bar and kept the same
    // margin from the right border. Example: bar 32 gives side 20 and margin 6, so the box starts
    // 26 pixels left of the right border and 6 below the top border.
    return {full - frame.right - side - (bar - side) / 2.f, frame.top + (bar - side) / 2.f, side, side};
}

void ChildWindow::paint(Painter& painter, sf::Vector2f origin) const
{
    const WidgetRenderer& renderer = *getRenderer();
    const Borders frame = borders();
    const sf::Vector2f full = getFullSize();
    const float bar = getTitleBarHeight();
    const sf::FloatRect rect(origin, full);
    // A soft shadow lifts the window off what lies under it.
    painter.fillRect({rect.left + 3, rect.top + 5, rect.width, rect.height}, sf::Color(0, 0, 0, 70));
    painter.fillRect({rect.left + 1, rect.top + 2, rect.width, rect.height}, sf::Color(0, 0, 0, 60));
    // The window's own background is drawn over the shadows, leaving them visible only at the
    // right and bottom offsets.
    painter.fillRect(rect, renderer.getBackgroundColor().value_or(theme::withAlpha(theme::panel, 248)));
    const sf::FloatRect titleRect{origin.x + frame.left, origin.y + frame.top, full.x - frame.left - frame.right, bar};
    painter.fillRect(titleRect, theme::titleBar);
    // This adds a one-pixel accent line along the bottom edge of the title bar.
    painter.fillRect({titleRect.left, titleRect.top + bar - 1, titleRect.width, 1}, theme::withAlpha(theme::accent, 150));
    // The frame is drawn after the fills so that neither the background nor the title bar covers
    // it.
    painter.frame(rect, frame, renderer.getBorderColor().value_or(theme::panelBorder));

    TextStyle style;
    style.font = getFont();
    style.size = getTitleTextSize();
    // m_title is mutable so this const paint can lay it out again with the current font and size.
    m_title.update(style);
    // The clip keeps a long title inside the bar instead of letting it run under the frame.
    painter.pushClip(titleRect);
    // The text is centred in the bar less its bottom accent pixel.
    painter.text(m_title, {titleRect.left + 10, titleRect.top + (bar - 1 - m_title.size().y) / 2.f},
                 renderer.getTextColor().value_or(theme::text));
    painter.popClip();
    if (m_closeButton) {
        // closeRect is in window coordinates, so it is shifted by the painting origin.
        sf::FloatRect close = closeRect();
        close.left += origin.x;
        close.top += origin.y;
        if (m_overClose)
            painter.fillRect(close, sf::Color(196, 64, 56, 230));
        const float inset = std::round(close.width * 0.28f);
        painter.cross({close.left + inset, close.top + inset, close.width - 2 * inset, close.height - 2 * inset}, 2.f,
                      m_overClose ? sf::Color::White : theme::textDim);
    }
    // The children are painted last, so they cover anything the window drew in its client area.
    paintChildren(painter, origin);
}

void ChildWindow::pressedInside()
{
    // Any press on the window raises it above its siblings.
    moveToFront();
}

void ChildWindow::mouseMoved(sf::Vector2f local)
{
    m_overClose = m_closeButton && closeRect().contains(local);
}

void ChildWindow::leftMousePressed(sf::Vector2f local)
{
    m_closePressed = m_closeButton && closeRect().contains(local);
}

void ChildWindow::clicked(sf::Vector2f local)
{
    // Both the press and the release must land on the button, so dragging off it cancels the
    // close. The flag is cleared so that a later click cannot reuse an old press.
    const bool onCloseButton = m_closePressed && m_closeButton && closeRect().contains(local);
    m_closePressed = false;
    if (onCloseButton)
        emitSignal(onClose);
}

} // namespace ui
