#pragma once

#include "client/ui/RadioButton.h"

namespace ui {

// A square box with its text, toggled by each click, independent of its neighbours.
class CheckBox : public RadioButton {
public:
    using Ptr = std::shared_ptr<CheckBox>;

    static Ptr create(const String& text = String());

    void setChecked(bool checked) override { changeState(checked); }

protected:
    void clicked(sf::Vector2f) override { changeState(!isChecked()); }
    void paintBox(Painter& painter, const sf::FloatRect& box, sf::Color border, sf::Color fill) const override;
};

} // namespace ui
