/*
 * Keeps one text block per tab, with the selected and hovered indices as ints where -1 means none.
 * Hit testing and painting both walk tabWidth from left to right, so an x maps to the tab drawn
 * there. A change of selection emits onTabSelect with the tab's text.
 */
#include "client/ui/Tabs.h"

#include "client/ui/ControlLook.h"
#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <cmath>

namespace ui {

namespace {

// Room on each side of the text while auto-sizing.
constexpr float tabPadding = 18.f;

} // namespace

Tabs::Tabs()
{
    setAutoSize(true);
}

Tabs::Ptr Tabs::create()
{
    return std::make_shared<Tabs>();
}

std::size_t Tabs::add(const String& text, bool select)
{
    m_tabs.emplace_back();
    m_tabs.back().setString(text);
    // The tab is added first, so select sees a valid index and can emit its text.
    if (select)
        this->select(m_tabs.size() - 1);
    return m_tabs.size() - 1;
}

bool Tabs::select(const String& text)
{
    const sf::String& wanted = text;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].string() == wanted)
            return select(i);
    }
    return false;
}

bool Tabs::select(std::size_t index)
{
    if (index >= m_tabs.size())
        return false;
    if (static_cast<int>(index) != m_selected) {
        m_selected = static_cast<int>(index);
        // Reselecting the current tab emits nothing, and deselect never emits.
        emitSignal(onTabSelect, m_tabs[index].string());
    }
    return true;
}

void Tabs::deselect()
{
    m_selected = -1;
}

sf::String Tabs::getSelected() const
{
    return m_selected >= 0 ? m_tabs[static_cast<std::size_t>(m_selected)].string() : sf::String();
}

sf::String Tabs::getText(std::size_t index) const
{
    return index < m_tabs.size() ? m_tabs[index].string() : sf::String();
}

void Tabs::setTabHeight(float height)
{
    m_tabHeight = std::max(0.f, height);
}

float Tabs::getTabHeight() const
{
    // A set size fixes the height. Otherwise a set tab height wins, then line spacing plus 14:
    // with no font, text size 13 gives round(16.9 + 14) = 31.
    if (!isAutoSize())
        return getSize().y;
    if (m_tabHeight > 0)
        return m_tabHeight;
    const float line = getFont() != nullptr ? getFont()->getLineSpacing(getTextSize()) : getTextSize() * 1.3f;
    return std::round(line + 14.f);
}

// With a set size, 301 pixels over 3 tabs gives floor(100.33) = 100 each, and the remainder is
// left at the right end.
float Tabs::tabWidth(std::size_t index) const
{
    // With a size of its own, the row is shared equally between the tabs.
    if (!isAutoSize() && !m_tabs.empty())
        return std::floor(getSize().x / static_cast<float>(m_tabs.size()));
    // Auto-sized tabs fit their text plus padding: 60 pixels of text gives ceil(60 + 36) = 96.
    TextStyle style;
    style.font = getFont();
    style.size = getTextSize();
    m_tabs[index].update(style);
    return std::ceil(m_tabs[index].size().x + 2 * tabPadding);
}

sf::Vector2f Tabs::measuredSize() const
{
    float width = 0;
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        width += tabWidth(i);
    return {width, getTabHeight()};
}

int Tabs::tabAt(float x) const
{
    float left = 0;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        const float width = tabWidth(i);
        if (x >= left && x < left + width)
            return static_cast<int>(i);
        left += width;
    }
    // An x outside every tab gives -1, which a press ignores.
    return -1;
}

void Tabs::leftMousePressed(sf::Vector2f local)
{
    const int tab = tabAt(local.x);
    if (tab >= 0)
        select(static_cast<std::size_t>(tab));
}

void Tabs::mouseMoved(sf::Vector2f local)
{
    m_hoveredTab = tabAt(local.x);
}

void Tabs::paint(Painter& painter, sf::Vector2f origin) const
{
    const float height = getTabHeight();
    const bool enabled = isEnabledInTree();
    float left = origin.x;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        const float width = tabWidth(i);
        const bool selected = static_cast<int>(i) == m_selected;
        ControlState state;
        state.hovered = static_cast<int>(i) == m_hoveredTab && isMouseOver();
        state.enabled = enabled;
        const ControlLook look = controlLook(*getRenderer(), theme::control, state);
        const sf::FloatRect tab{left, origin.y, width, height};
        painter.fillRect(tab, selected ? theme::hoverOf(look.background) : look.background);
        // Each tab but the last leaves out its right border, so neighbouring tabs share one line.
        const Borders frame = i + 1 < m_tabs.size() ? Borders(1.f, 1.f, 0.f, 1.f) : Borders(1.f);
        // The border takes the hover colour only on a hovered tab that is not selected.
        painter.frame(tab, frame, selected || !state.hovered ? theme::controlBorder : look.border);
        if (selected)
            painter.fillRect({left + 1, origin.y + height - 3, width - 2, 3}, theme::accent);
        sf::Color color = look.text;
        if (!selected && !state.hovered)
            color = theme::fade(color, 0.72f);
        TextStyle style;
        style.font = getFont();
        style.size = getTextSize();
        m_tabs[i].update(style);
        painter.pushClip(tab);
        // The text is clipped to its tab and centred, with the vertical centring leaving out the
        // bottom 2 pixels where the accent bar goes.
        painter.text(m_tabs[i], {left + std::round((width - m_tabs[i].size().x) / 2.f), origin.y + std::round((height - 2 - m_tabs[i].lineSpacing()) / 2.f)},
                     color);
        painter.popClip();
        left += width;
    }
}

} // namespace ui
