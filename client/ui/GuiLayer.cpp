#include "client/ui/GuiLayer.h"

#include "client/ui/Gui.h"

namespace ui {

GuiLayer::GuiLayer(Gui& gui) : m_gui(&gui), m_group(Group::create())
{
    m_gui->openLayer(*this);
}

GuiLayer::~GuiLayer()
{
    if (m_gui != nullptr)
        m_gui->closeLayer(*this);
    // Widgets still held elsewhere must not point back at a group that is gone.
    m_group->removeAllWidgets();
}

void GuiLayer::removeWidgets()
{
    m_group->removeAllWidgets();
}

const std::vector<Widget::Ptr>& GuiLayer::getWidgets() const
{
    return m_group->getWidgets();
}

} // namespace ui
