#pragma once

#include "client/ui/Group.h"

#include <vector>

namespace ui {

class Gui;

// The widgets of one owner in a GUI that several owners share one after the other (the screens of a window):
// a full-size group of their own that takes no click itself.
//
// While a layer is open, Gui::add puts widgets into the newest open one, so whatever builds widgets through the
// GUI fills the layer of the owner being built or shown. Closing a layer (destroying it) takes its group out of
// the GUI and nothing else: owners may go in any order without touching each other's widgets.
class GuiLayer {
public:
    explicit GuiLayer(Gui& gui);
    GuiLayer(const GuiLayer&) = delete;
    GuiLayer& operator=(const GuiLayer&) = delete;
    ~GuiLayer();

    // Empties the layer; it stays open and later widgets still go into it while it is the newest.
    void removeWidgets();
    const std::vector<Widget::Ptr>& getWidgets() const;
    const Group::Ptr& getGroup() const { return m_group; }

private:
    friend class Gui;

    // Null once the GUI is gone.
    Gui* m_gui;
    Group::Ptr m_group;
};

} // namespace ui
