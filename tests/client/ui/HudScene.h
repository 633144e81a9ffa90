/*
 * Builds a full heads-up-display widget tree on a given Gui and then restates its per-frame state,
 * for tests that need a realistic tree. The constructor creates every widget, adds the top-level
 * ones to the Gui, keeps handles to them in the fields, and ends with one call to update. update
 * reads only the stored window size and sets texts, colours, sizes, positions and visibility on
 * those same widgets, mostly to the values they already hold. widgetCount walks what the Gui
 * lists. HudSceneHolder sets the shared test font on the Gui before building the scene.
 */
#pragma once

// A tree the size of the battle screen's heads-up display: turn-order cards, header, toast and hint lines,
// fighter panel, a combat log of 200 lines, four spell slots with their labels and the action buttons. Shared
// by the batching test and the frame benchmark.

#include "UiTestSupport.h"

#include "client/ui/Ui.h"

#include <SFML/Graphics/Image.hpp>

#include <memory>
#include <string>
#include <vector>

namespace uitest {

struct HudScene {
    // Each card holds its panel, its six labels in the order update fills them, and the HP bar
    // that update places. The bar's background and the shield panel are added to the card panel
    // but are not kept.
    struct Card {
        ui::Panel::Ptr panel;
        std::vector<ui::Label::Ptr> labels;
        ui::Panel::Ptr hpBar;
    };

    // gui and font are held by reference and must outlive the scene. The icon is a plain 64x64
    // colour texture shared by all four slot pictures.
    HudScene(ui::Gui& gui, const sf::Font& font, sf::Vector2f window) : gui(gui), font(font), window(window)
    {
        sf::Image image;
        image.create(64, 64, sf::Color(200, 90, 40));
        icon.loadFromImage(image);

        // The height 4*80+12 = 332 holds four 74-high cards spaced 80 apart from y 6; the last
        // card ends at 6+240+74 = 320.
        order = ui::Panel::create({380, 4 * 80 + 12});
        order->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 170));
        gui.add(order);
        for (int i = 0; i < 4; ++i) {
            Card card;
            card.panel = ui::Panel::create({368, 74});
            card.panel->setPosition(6, 6 + 80 * i);
            order->add(card.panel);
            // These six sizes give six labels, and labels[0] to labels[5] in update follow this
            // order.
            const unsigned sizes[] = {15, 16, 14, 14, 14, 13};
            for (unsigned size : sizes) {
                auto label = newLabel(size, sf::Color::White);
                card.panel->add(label);
                card.labels.push_back(label);
            }
            auto background = ui::Panel::create({336, 5});
            background->getRenderer()->setBackgroundColor(sf::Color(15, 15, 20, 200));
            card.panel->add(background);
            card.hpBar = ui::Panel::create({200, 5});
            card.hpBar->getRenderer()->setBackgroundColor(sf::Color(225, 70, 60));
            card.panel->add(card.hpBar);
            auto shield = ui::Panel::create({40, 5});
            shield->getRenderer()->setBackgroundColor(sf::Color(110, 180, 255));
            card.panel->add(shield);
            cards.push_back(card);
        }
        header = newLabel(24, sf::Color::White);
        header->getRenderer()->setTextOutlineThickness(2);
        gui.add(header);
        toast = newLabel(30, sf::Color(255, 220, 80));
        toast->getRenderer()->setTextOutlineThickness(2);
        toast->setEnabled(false);
        gui.add(toast);
        hint = newLabel(16, sf::Color(255, 200, 120));
        hint->setEnabled(false);
        gui.add(hint);
        fighterPanel = ui::Panel::create();
        fighterPanel->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 190));
        fighterLabel = newLabel(15, sf::Color::White);
        fighterLabel->setMaximumTextWidth(310);
        fighterLabel->setPosition(10, 8);
        fighterPanel->add(fighterLabel);
        gui.add(fighterPanel);
        log = ui::ChatBox::create();
        log->setTextSize(14);
        log->setLinesLimit(200);
        log->setInheritedFont(font);
        log->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 170));
        log->getRenderer()->setBorderColor(sf::Color(80, 80, 100));
        // 220 lines go into a log limited to 200. i % 30 makes the numbers in the lines run from 0
        // to 29.
        for (int i = 0; i < 220; ++i)
            log->addLine("Ysa lance Boule de feu sur Bram (-" + std::to_string(i % 30) + " PV).",
                         sf::Color(255, 150, 90));
        gui.add(log);
        // Each slot adds a picture with a label tool tip, then three overlay labels, to the Gui in
        // that order, so the overlays follow the picture in the Gui's list.
        for (int slot = 0; slot < 4; ++slot) {
            auto picture = ui::Picture::create(icon);
            auto tip = newLabel(15, sf::Color::White);
            tip->setText("Boule de feu\n4 PA - portée 1-6");
            tip->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 230));
            tip->getRenderer()->setPadding(ui::Padding(8));
            picture->setToolTip(tip);
            auto cost = newLabel(16, sf::Color(120, 200, 255));
            auto cooldown = newLabel(34, sf::Color::White);
            auto shortcut = newLabel(14, sf::Color(255, 230, 150));
            for (const auto& label : {cost, cooldown, shortcut}) {
                // The shortcut label gets outline thickness 1, while cost and cooldown get 2.
                label->getRenderer()->setTextOutlineThickness(label == shortcut ? 1.f : 2.f);
                label->setEnabled(false);
            }
            shortcut->setText(std::to_string(slot + 1));
            gui.add(picture);
            gui.add(cost);
            gui.add(cooldown);
            gui.add(shortcut);
            slots.push_back({picture, cost, cooldown, shortcut});
        }
        for (const char* caption : {"Passer le tour", "Émotes", "?"}) {
            auto button = ui::Button::create(caption);
            button->setInheritedFont(font);
            button->setTextSize(16);
            gui.add(button);
            buttons.push_back(button);
        }
        // One layout pass puts the tree in its frame state as soon as it is built. The cast in
        // update truncates, so the header shows 27.
        update(27.9f);
    }

    // Gives the label the scene's font, a text size and a text colour. The caller adds it.
    ui::Label::Ptr newLabel(unsigned size, sf::Color color) const
    {
        auto label = ui::Label::create();
        label->setInheritedFont(font);
        label->setTextSize(size);
        label->getRenderer()->setTextColor(color);
        return label;
    }

    // What the HUD does every frame: set every text, colour, place and visibility, most of them unchanged.
    void update(float secondsLeft)
    {
        const float w = window.x;
        const float h = window.y;
        // With the default 1280x720 window, the order panel sits at x 1280-395 = 885.
        order->setPosition(w - 380 - 15, 15);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            Card& card = cards[i];
            card.panel->getRenderer()->setBackgroundColor(i % 2 == 0 ? sf::Color(40, 80, 160, 200)
                                                                     : sf::Color(170, 80, 30, 200));
            card.labels[0]->setText("Ysa - Mage (vous)");
            card.labels[0]->setPosition(10, 4);
            card.labels[1]->setText(i % 2 == 0 ? "●" : "▲");
            // The second label is right-aligned with an 8 margin inside the 368-wide card. It
            // reads its own size, so setText must come before setPosition.
            card.labels[1]->setPosition(368 - card.labels[1]->getSize().x - 8, 4);
            card.labels[2]->setText("PV 25/40");
            card.labels[2]->setPosition(10, 26);
            card.labels[3]->setText("+5");
            // Labels 3 and 4 are chained after label 2 with gaps of 4 and 14. Each one reads the
            // size of the label before it, so these calls must stay in this order.
            card.labels[3]->setPosition(10 + card.labels[2]->getSize().x + 4, 26);
            card.labels[4]->setText("PA 6  PM 3");
            card.labels[4]->setPosition(card.labels[3]->getPosition().x + card.labels[3]->getSize().x + 14, 26);
            card.labels[5]->setText("Gelé 1, Brûlure 2");
            card.labels[5]->setPosition(10, 46);
            card.hpBar->setPosition(10, 65);
            card.hpBar->setVisible(true);
        }
        header->setText("Tour 3 - Ysa - " + std::to_string(static_cast<int>(secondsLeft)) + " s");
        header->getRenderer()->setTextColor(sf::Color(120, 255, 120));
        // The header is centred using its size after the new text has been set.
        header->setPosition((w - header->getSize().x) / 2, 12);
        toast->setPosition((w - toast->getSize().x) / 2, h / 2 - 140);
        hint->setText("Cliquez sur une case bleue pour lancer le sort.");
        hint->setPosition((w - hint->getSize().x) / 2, h - 132);
        fighterLabel->setText("Ysa (Mage)\nPV 25/40\nPA 6   PM 3   Réserve 12 s\nPuissance 20%   Résistance 10%");
        // The panel is at least 330 wide and otherwise 20 wider than the label. It is 16 taller
        // than the label, which sits at (10, 8).
        fighterPanel->setSize(std::max(fighterLabel->getSize().x + 20, 330.f), fighterLabel->getSize().y + 16);
        fighterPanel->setPosition(15, 15);
        fighterPanel->setVisible(true);
        log->setSize(440, 200);
        log->setPosition(15, h - 215);
        const float y = h - 90;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Slots are 72 wide and 82 apart, within a 704-wide row. For w 1280 the row starts at
            // 288, so the slots sit at x 288, 370, 452 and 534, with y = 720-90 = 630.
            const float x = (w - 704) / 2 + 82 * static_cast<float>(i);
            Slot& slot = slots[i];
            slot.picture->setSize(72, 72);
            slot.picture->setPosition(x, y);
            slot.picture->setVisible(true);
            // Only slot 1 is dimmed to 0.3 and shows a cooldown, "2". The other slots get an empty
            // cooldown text.
            slot.picture->setOpacity(i == 1 ? 0.3f : 1.f);
            slot.cost->setText("4");
            // The cost is placed in the picture's bottom-right corner, with margins of 4 across
            // and 2 down.
            slot.cost->setPosition(x + 72 - slot.cost->getSize().x - 4, y + 72 - slot.cost->getSize().y - 2);
            slot.cooldown->setText(i == 1 ? "2" : "");
            slot.cooldown->setPosition(x + (72 - slot.cooldown->getSize().x) / 2, y + (72 - slot.cooldown->getSize().y) / 2);
            slot.shortcut->setPosition(x + 4, y + 2);
            slot.shortcut->getRenderer()->setTextColor(sf::Color(255, 230, 150));
        }
        // b is where the four slots end (4*82 = 328). The buttons span b+10..b+180, b+190..b+300
        // and b+310..b+366, and 328+366 = 694 fits within 704. For w 1280, b is 616.
        const float b = (w - 704) / 2 + 328;
        buttons[0]->setSize(170, 56);
        buttons[0]->setPosition(b + 10, y + 8);
        buttons[1]->setSize(110, 56);
        buttons[1]->setPosition(b + 190, y + 8);
        buttons[2]->setSize(56, 56);
        buttons[2]->setPosition(b + 310, y + 8);
    }

    std::size_t widgetCount() const
    {
        std::size_t count = 0;
        // The generic lambda receives itself as self so it can recurse into every Container. Each
        // widget reached from gui.getWidgets() adds one.
        const auto countTree = [&count](const ui::Widget::Ptr& widget, const auto& self) -> void {
            ++count;
            if (auto container = std::dynamic_pointer_cast<ui::Container>(widget)) {
                for (const auto& child : container->getWidgets())
                    self(child, self);
            }
        };
        for (const auto& widget : gui.getWidgets())
            countTree(widget, countTree);
        return count;
    }

    // Holds the handles that update places for each spell slot. The constructor can use this type
    // before its declaration because member function bodies see the whole class.
    struct Slot {
        ui::Picture::Ptr picture;
        ui::Label::Ptr cost;
        ui::Label::Ptr cooldown;
        ui::Label::Ptr shortcut;
    };

    ui::Gui& gui;
    const sf::Font& font;
    // update works from this stored size, not from the Gui's size.
    sf::Vector2f window;
    sf::Texture icon;
    ui::Panel::Ptr order;
    std::vector<Card> cards;
    ui::Label::Ptr header;
    ui::Label::Ptr toast;
    ui::Label::Ptr hint;
    ui::Panel::Ptr fighterPanel;
    ui::Label::Ptr fighterLabel;
    ui::ChatBox::Ptr log;
    std::vector<Slot> slots;
    std::vector<ui::Button::Ptr> buttons;
};

// Owns a HUD scene and its font for tests that only need a full tree.
class HudSceneHolder {
public:
    // Sets the Gui's font to uitest::font() and builds the scene with that same font, on a default
    // 1280x720 window. The scene is built here, so both operators always have a scene to return.
    explicit HudSceneHolder(ui::Gui& gui, sf::Vector2f window = {1280, 720})
    {
        gui.setFont(uitest::font());
        m_scene = std::make_unique<HudScene>(gui, uitest::font(), window);
    }
    HudScene* operator->() { return m_scene.get(); }
    HudScene& operator*() { return *m_scene; }

private:
    std::unique_ptr<HudScene> m_scene;
};

} // namespace uitest
