/*
 * Checks the layout of a screen's widgets in the gui at one window size and returns faults, each
 * with a kind and a text naming the widgets and their rectangles. Shown top-level widgets become
 * parts in drawing order. A table of exceptions, found on the screen by dynamic casts, joins
 * several widgets into one part or marks parts as overlays or as text to read. layoutFaults checks
 * each part against the window and against its own boxes, its children's containment, its
 * controls' cover and its inner overlaps, then against each later part. layoutExceptions prints
 * the same table.
 */
#include "ScreenLayoutCheck.h"

#include "support/LayoutRects.h"

#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"
#include "client/battle/HelpPanel.h"
#include "client/battle/OptionsPanel.h"
#include "client/lobby/ClassSelectionScreen.h"
#include "client/lobby/SpellPicker.h"
#include "client/lobby/WaitMatchScreen.h"
#include "client/offline/FxGalleryScreen.h"
#include "client/offline/PuzzleScreen.h"
#include "client/offline/TutorialScreen.h"
#include "client/ui/Button.h"
#include "client/ui/ChatBox.h"
#include "client/ui/ChildWindow.h"
#include "client/ui/ComboBox.h"
#include "client/ui/Container.h"
#include "client/ui/EditBox.h"
#include "client/ui/Group.h"
#include "client/ui/Gui.h"
#include "client/ui/Label.h"
#include "client/ui/ListView.h"
#include "client/ui/Panel.h"
#include "client/ui/Picture.h"
#include "client/ui/RadioButton.h"
#include "client/ui/ScrollablePanel.h"
#include "client/ui/String.h"
#include "client/ui/Tabs.h"

#include <algorithm>
#include <functional>
#include <map>

namespace sktest {

namespace {

using Widgets = std::vector<const ui::Widget*>;

// How the rules treat a part otherwise.
enum class Role {
    // May lie over the parts drawn before it.
    Overlay,
    // May lie over the fight, but not over a text the player is to read now.
    OverlayOverTheFight,
    // Several widgets that make one part.
    OnePart,
    // A text the player is to read now, which no overlay covers.
    ToRead,
};

// Widgets of a screen that the rules treat otherwise, found on the screen by
// `find`, with the reason.
struct Exception {
    const char* what;
    const char* reason;
    Role role;
    // Returns groups of widgets. A group's first widget is its head, and null entries are skipped
    // when the groups are read.
    std::function<std::vector<Widgets>(ui::Gui&, sk::Screen*)> find;
};

// Null for any screen that is not a battle screen, so the exceptions that use the heads-up display
// find nothing elsewhere.
BattleHud* hudOf(sk::Screen* screen)
{
    auto* battle = dynamic_cast<sk::BattleScreen*>(screen);
    return battle == nullptr ? nullptr : battle->hud.get();
}

// One overlay of the heads-up display.
std::function<std::vector<Widgets>(ui::Gui&, sk::Screen*)> hudOverlay(std::function<const ui::Widget*(BattleHud&)> pick)
{
    // Gives no group when there is no heads-up display or pick yields null; otherwise one group of
    // that single widget.
    return [pick](ui::Gui&, sk::Screen* screen) {
        BattleHud* hud = hudOf(screen);
        const ui::Widget* widget = hud == nullptr ? nullptr : pick(*hud);
        return widget == nullptr ? std::vector<Widgets>() : std::vector<Widgets>{{widget}};
    };
}

const std::vector<Exception>& exceptions()
{
    // Built on the first call and kept. The order matters: when two entries name the same widget,
    // groupingOf keeps the later entry's head and role.
    static const std::vector<Exception> all = {
        {"end-of-fight panel", "the summary is the last word of the fight and is meant to cover it",
         Role::OverlayOverTheFight,
         hudOverlay([](BattleHud& hud) { return hud.endPanel().get(); })},
        {"help panel", "opened by H or \"?\" over the fight, and closed the same way or by \"Fermer\"", Role::Overlay,
         hudOverlay([](BattleHud& hud) { return hud.helpPanel().panel().get(); })},
        {"options panel", "opened from the help over the fight, and closed by \"Fermer\"", Role::Overlay,
         hudOverlay([](BattleHud& hud) { return hud.optionsPanel().panel().get(); })},
        {"ping wheel", "opens under the mouse wherever the player Alt+clicked, for one click",
         Role::OverlayOverTheFight,
         hudOverlay([](BattleHud& hud) { return hud.pingWheel().get(); })},
        {"surrender confirmation box", "a question that holds the player until answered", Role::Overlay,
         hudOverlay([](BattleHud& hud) { return hud.surrenderBox().get(); })},
        {"challenge box", "a question that holds the team until one of them answers or its time runs out",
         Role::Overlay, [](ui::Gui& gui, sk::Screen* screen) {
             std::vector<Widgets> boxes;
             auto* room = dynamic_cast<sk::WaitMatchScreen*>(screen);
             // Nothing is found unless the screen is the waiting room and its board shows the box.
             if (room == nullptr || !room->board().boxVisible()) {
                 return boxes;
             }
             // The panel that asks the board's question.
             const std::string question = room->board().boxText().substr(0, room->board().boxText().find('\n'));
             // Only top-level containers are searched, and only their direct label children. The
             // question is the box text up to its first newline, or the whole text when there is
             // none.
             for (const ui::Widget::Ptr& top : gui.getWidgets()) {
                 const auto* panel = dynamic_cast<const ui::Container*>(top.get());
                 if (panel == nullptr) {
                     continue;
                 }
                 for (const ui::Widget::Ptr& child : panel->getWidgets()) {
                     const auto* label = dynamic_cast<const ui::Label*>(child.get());
                     // rfind(question, 0) == 0 tests for a prefix. A panel with two such labels is
                     // pushed twice, as two groups with the same head.
                     if (label != nullptr && ui::toUtf8(label->getText()).rfind(question, 0) == 0) {
                         boxes.push_back({top.get()});
                     }
                 }
             }
             return boxes;
         }},
        {"spell slot", "the cost, cooldown and shortcut are written on the slot's picture", Role::OnePart,
         [](ui::Gui&, sk::Screen* screen) {
             std::vector<Widgets> slots;
             if (BattleHud* hud = hudOf(screen)) {
                 for (const BattleHud::SpellSlot& slot : hud->spellSlots()) {
                     // A slot's picture heads the group, so its cost, cooldown and shortcut texts,
                     // drawn on it, are not overlaps.
                     slots.push_back({slot.picture.get(), slot.cost.get(), slot.cooldown.get(), slot.shortcut.get()});
                 }
             }
             return slots;
         }},
        {"class picture", "the class's icon sits on the corner of its picture", Role::OnePart,
         [](ui::Gui&, sk::Screen* screen) {
             auto* selection = dynamic_cast<sk::ClassSelectionScreen*>(screen);
             return selection == nullptr
                        ? std::vector<Widgets>()
                        : std::vector<Widgets>{{selection->previewPicture().get(), selection->classIcon().get()}};
         }},
        {"spell list", "the frame is drawn behind the spell rows", Role::OnePart,
         [](ui::Gui&, sk::Screen* screen) {
             auto* selection = dynamic_cast<sk::ClassSelectionScreen*>(screen);
             return selection == nullptr
                        ? std::vector<Widgets>()
                        : std::vector<Widgets>{{selection->spellFrame().get(), selection->spellPicker().group.get()}};
         }},
        {"toast", "what just happened, shown for a moment", Role::ToRead,
         hudOverlay([](BattleHud& hud) { return hud.toastLabel().get(); })},
        {"screen's own panel", "the lesson, the puzzle's goal or the effect on show: what the screen is about",
         Role::ToRead, [](ui::Gui&, sk::Screen* screen) {
             std::vector<Widgets> panels;
             // A tutorial's step panel and final panel are two groups, each its own part, and
             // either may be null.
             if (auto* tutorial = dynamic_cast<sk::TutorialScreen*>(screen)) {
                 panels.push_back({tutorial->stepPanel.get()});
                 panels.push_back({tutorial->finalPanel.get()});
             } else if (auto* puzzle = dynamic_cast<sk::PuzzleScreen*>(screen)) {
                 panels.push_back({puzzle->panel.get()});
             } else if (auto* gallery = dynamic_cast<sk::FxGalleryScreen*>(screen)) {
                 panels.push_back({gallery->infoLabel.get()});
             }
             return panels;
         }},
    };
    return all;
}

// True only when a colour is set and fully transparent; an unset colour counts as drawn.
bool seeThrough(const std::optional<sf::Color>& colour) { return colour && colour->a == 0; }

} // namespace

// Tells whether a widget draws anything, looking at the widget itself and its children but not its
// parents. Hidden, fully transparent or zero-size widgets never show. Labels need text or a
// background with alpha above zero, and pictures need a texture of non-zero width. Other widget
// kinds show as soon as they pass the first tests.
bool shows(const ui::Widget& widget)
{
    if (!widget.isVisible() || widget.getOpacity() <= 0.f) {
        return false;
    }
    const sf::Vector2f size = widget.getFullSize();
    if (size.x <= 0.f || size.y <= 0.f) {
        return false;
    }
    const auto& background = widget.getRenderer()->getBackgroundColor();
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        return !label->getText().isEmpty() || (background && background->a > 0);
    }
    if (const auto* picture = dynamic_cast<const ui::Picture*>(&widget)) {
        return !picture->getTexture().isEmpty() && picture->getTexture().getSize().x > 0;
    }
    if (const auto* container = dynamic_cast<const ui::Container*>(&widget)) {
        // A group, or a container with a see-through background, draws nothing of its own, so it
        // shows only when some child shows, checked recursively.
        const bool drawn = dynamic_cast<const ui::Group*>(&widget) == nullptr && !seeThrough(background);
        return drawn || std::any_of(container->getWidgets().begin(), container->getWidgets().end(),
                                    [](const ui::Widget::Ptr& child) { return shows(*child); });
    }
    return true;
}

// Looks at visibility up the whole parent chain, unlike shows, and ignores opacity and size.
bool shownWithParents(const ui::Widget& widget)
{
    for (const ui::Widget* w = &widget; w != nullptr; w = w->getParent()) {
        if (!w->isVisible()) {
            return false;
        }
    }
    return true;
}

sf::FloatRect outerRect(const ui::Widget& widget)
{
    return sf::FloatRect(widget.getAbsolutePosition(), widget.getFullSize());
}

namespace {

// Where a container's children show.
sf::FloatRect contentRect(const ui::Container& container)
{
    // The child offset moves past the container's own frame, so children are checked against the
    // area that holds them, not the outer rectangle.
    return sf::FloatRect(container.getAbsolutePosition() + container.getChildOffset(), container.getInnerSize());
}

std::string oneLine(const sf::String& text)
{
    std::string line = ui::toUtf8(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    // Long texts are cut to 45 characters plus "...". A 60-character text gives 48 characters, the
    // same as the limit.
    if (line.size() > 48) {
        line = line.substr(0, 45) + "...";
    }
    return line;
}

// The first text inside a container, to tell one panel from another.
std::string firstText(const ui::Container& container)
{
    // Depth-first in child order: a nested container's text is found before that of a later
    // sibling, and empty labels and buttons are passed over.
    for (const ui::Widget::Ptr& child : container.getWidgets()) {
        if (const auto* label = dynamic_cast<const ui::Label*>(child.get()); label && !label->getText().isEmpty()) {
            return oneLine(label->getText());
        }
        if (const auto* button = dynamic_cast<const ui::Button*>(child.get()); button && !button->getText().isEmpty()) {
            return oneLine(button->getText());
        }
        if (const auto* inner = dynamic_cast<const ui::Container*>(child.get())) {
            if (std::string text = firstText(*inner); !text.empty()) {
                return text;
            }
        }
    }
    return {};
}

std::string nameOf(const ui::Widget& widget)
{
    // The first cast that succeeds picks the kind, so the order of the tests decides the name. For
    // example, a button named "ok" with text "Play" gives: button ok "Play".
    std::string kind = "widget";
    std::string text;
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        kind = "label";
        text = oneLine(label->getText());
    } else if (const auto* button = dynamic_cast<const ui::Button*>(&widget)) {
        kind = "button";
        text = oneLine(button->getText());
    } else if (const auto* window = dynamic_cast<const ui::ChildWindow*>(&widget)) {
        kind = "box";
        text = oneLine(window->getTitle());
    } else if (const auto* container = dynamic_cast<const ui::Container*>(&widget)) {
        kind = dynamic_cast<const ui::Group*>(&widget) != nullptr ? "group" : "panel";
        text = firstText(*container);
    } else if (dynamic_cast<const ui::Picture*>(&widget) != nullptr) {
        kind = "picture";
    } else if (dynamic_cast<const ui::ChatBox*>(&widget) != nullptr) {
        kind = "log";
    } else if (dynamic_cast<const ui::EditBox*>(&widget) != nullptr) {
        kind = "edit box";
    } else if (dynamic_cast<const ui::ListView*>(&widget) != nullptr) {
        kind = "list";
    } else if (dynamic_cast<const ui::ComboBox*>(&widget) != nullptr) {
        kind = "combo box";
    } else if (dynamic_cast<const ui::Tabs*>(&widget) != nullptr) {
        kind = "tabs";
    } else if (const auto* radio = dynamic_cast<const ui::RadioButton*>(&widget)) {
        kind = "check box";
        text = oneLine(radio->getText());
    }
    if (!widget.getWidgetName().empty()) {
        kind += " " + widget.getWidgetName();
    }
    return text.empty() ? kind : kind + " \"" + text + "\"";
}

} // namespace

std::string named(const ui::Widget& widget, const sf::FloatRect& rect) { return nameOf(widget) + " " + describe(rect); }

namespace {

// What a player clicks.
bool isControl(const ui::Widget& widget)
{
    // Only these four kinds are checked for reach and cover; pictures and labels are not.
    return dynamic_cast<const ui::Button*>(&widget) != nullptr ||
           dynamic_cast<const ui::RadioButton*>(&widget) != nullptr ||
           dynamic_cast<const ui::EditBox*>(&widget) != nullptr ||
           dynamic_cast<const ui::ComboBox*>(&widget) != nullptr;
}

struct Member {
    const ui::Widget* widget;
    sf::FloatRect rect;
};

struct Part {
    std::vector<Member> members;
    // Its place in the drawing order: later parts are drawn over earlier ones.
    std::size_t order = 0;
    // Widgets that no exception names keep OnePart, so overlay() is false for them and they count
    // as ordinary parts.
    Role role = Role::OnePart;
    // Both overlay roles count, so a later overlay of either kind is exempt from the plain overlap
    // check in layoutFaults.
    bool overlay() const { return role == Role::Overlay || role == Role::OverlayOverTheFight; }
};

// A group draws nothing of its own: what it holds is the part.
void addMembers(const ui::Widget& widget, Part& part)
{
    // Groups are opened recursively, keeping only children that show, so a part's members are
    // never groups themselves.
    if (const auto* group = dynamic_cast<const ui::Group*>(&widget)) {
        for (const ui::Widget::Ptr& child : group->getWidgets()) {
            if (shows(*child)) {
                addMembers(*child, part);
            }
        }
        return;
    }
    part.members.push_back({&widget, outerRect(widget)});
}

// The widgets the exceptions name, each with the first widget of its group, and
// the role of each group.
struct Grouping {
    std::map<const ui::Widget*, const ui::Widget*> groupOf;
    std::map<const ui::Widget*, Role> roles;
};

// Every non-null widget of a found group maps to the group's head, and the head gets the
// exception's role. Heads and roles are always set together, so each head in groupOf has a role.
Grouping groupingOf(ui::Gui& gui, sk::Screen* screen)
{
    Grouping grouping;
    for (const Exception& exception : exceptions()) {
        for (const Widgets& group : exception.find(gui, screen)) {
            for (const ui::Widget* widget : group) {
                if (widget != nullptr) {
                    grouping.groupOf[widget] = group.front();
                    grouping.roles[group.front()] = exception.role;
                }
            }
        }
    }
    return grouping;
}

// Walks the gui's top-level widgets in drawing order and skips those that do not show. Widgets
// with the same head share one part, whose order is the index of its first shown widget. Hidden
// widgets still use up an index, so orders can have gaps.
std::vector<Part> partsOf(ui::Gui& gui, const Grouping& grouping)
{
    const auto& groupOf = grouping.groupOf;
    const auto& roles = grouping.roles;
    std::vector<Part> parts;
    std::map<const ui::Widget*, std::size_t> partOf;
    const std::vector<ui::Widget::Ptr>& top = gui.getWidgets();
    for (std::size_t i = 0; i < top.size(); ++i) {
        const ui::Widget& widget = *top[i];
        if (!shows(widget)) {
            continue;
        }
        const auto grouped = groupOf.find(&widget);
        // A widget named by no exception is its own head, and so its own part.
        const ui::Widget* head = grouped == groupOf.end() ? &widget : grouped->second;
        const auto known = partOf.find(head);
        if (known == partOf.end()) {
            partOf[head] = parts.size();
            Part part;
            part.order = i;
            if (const auto role = roles.find(head); role != roles.end()) {
                part.role = role->second;
            }
            parts.push_back(part);
        }
        // A widget that joins an existing part adds its members there, even when it is drawn well
        // after that part's first widget.
        addMembers(widget, parts[partOf[head]]);
    }
    return parts;
}

// Text inside its own box, controls inside their panel: every shown widget
// inside the container `parent`, and further down.
void checkInside(const ui::Container& parent, const sf::FloatRect& clip, std::vector<LayoutFault>& faults)
{
    // A scrolled panel shows a part of its content on purpose.
    const bool scrolls = dynamic_cast<const ui::ScrollablePanel*>(&parent) != nullptr;
    // Children are checked against this area, while the narrowed clip is only passed down to
    // nested containers.
    const sf::FloatRect area = contentRect(parent);
    sf::FloatRect shown;
    // When the area lies wholly outside the clip, the clip becomes an empty rectangle at the
    // area's corner.
    if (!area.intersects(clip, shown)) {
        shown = sf::FloatRect(area.left, area.top, 0.f, 0.f);
    }
    for (const ui::Widget::Ptr& child : parent.getWidgets()) {
        if (!shows(*child)) {
            continue;
        }
        const sf::FloatRect rect = outerRect(*child);
        // Only the direct children of a scrolled panel are exempt. Deeper containers inside it
        // check their own children again.
        if (!scrolls && !inside(rect, area)) {
            faults.push_back({"text or control outside its panel", named(*child, rect) + " in " + named(parent, area)});
        }
        if (const auto* container = dynamic_cast<const ui::Container*>(child.get())) {
            checkInside(*container, shown, faults);
        }
    }
}

// A text cut by the box it was given.
void checkOwnBox(const ui::Widget& widget, std::vector<LayoutFault>& faults)
{
    // The room is the widget's size less its borders. Only labels also take off padding, and an
    // auto-sized label or button, or any other kind of widget, is not checked.
    sf::Vector2f text;
    sf::Vector2f room = widget.getSize();
    const ui::Borders borders = widget.getRenderer()->getBorders().value_or(ui::Borders());
    room.x -= borders.left + borders.right;
    room.y -= borders.top + borders.bottom;
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget); label && !label->getAutoSize()) {
        const ui::Padding padding = widget.getRenderer()->getPadding().value_or(ui::Padding());
        room.x -= padding.left + padding.right;
        room.y -= padding.top + padding.bottom;
        text = label->getTextExtent();
    } else if (const auto* button = dynamic_cast<const ui::Button*>(&widget); button && !button->getAutoSize()) {
        text = button->getTextExtent();
    } else {
        return;
    }
    // A half-pixel tolerance: with 100 of room, a text 100.4 wide passes and one 100.6 wide is a
    // fault.
    const float slack = 0.5f;
    if (text.x > room.x + slack || text.y > room.y + slack) {
        std::ostringstream out;
        out << named(widget, outerRect(widget)) << " needs " << text.x << " x " << text.y << " for its text";
        faults.push_back({"text cut by its box", out.str()});
    }
}

void checkOwnBoxes(const ui::Widget& widget, std::vector<LayoutFault>& faults)
{
    // A widget that does not show is skipped together with all of its children.
    if (!shows(widget)) {
        return;
    }
    checkOwnBox(widget, faults);
    if (const auto* container = dynamic_cast<const ui::Container*>(&widget)) {
        for (const ui::Widget::Ptr& child : container->getWidgets()) {
            checkOwnBoxes(*child, faults);
        }
    }
}

// Every control inside the panel of part `index`: inside the window and
// covered by no part drawn above its own.
void checkControls(const ui::Container& panel, const std::vector<Part>& parts, std::size_t index,
                   const sf::FloatRect& window, std::vector<LayoutFault>& faults)
{
    // A control is checked against the window and against the members of later parts, and
    // containers are walked down with the same part index.
    for (const ui::Widget::Ptr& child : panel.getWidgets()) {
        if (!shows(*child)) {
            continue;
        }
        const sf::FloatRect rect = outerRect(*child);
        if (isControl(*child)) {
            if (!inside(rect, window)) {
                faults.push_back({"control out of reach", named(*child, rect) + " past the window"});
            }
            for (const Part& above : parts) {
                // An overlay covers on purpose what lies under it.
                if (above.order <= parts[index].order || (above.overlay() && !parts[index].overlay())) {
                    continue;
                }
                for (const Member& member : above.members) {
                    if (overlap(rect, member.rect)) {
                        faults.push_back({"control covered",
                                          named(*child, rect) + " under " + named(*member.widget, member.rect)});
                    }
                }
            }
        }
        if (const auto* container = dynamic_cast<const ui::Container*>(child.get())) {
            checkControls(*container, parts, index, window, faults);
        }
    }
}

// What a player reads or clicks inside a panel: the widgets that draw a text
// or take input, not the panels and pictures they are drawn on.
bool readOrClicked(const ui::Widget& widget)
{
    // A label counts only with text. Any widget that is neither a container nor a picture counts,
    // since containers are searched inside instead.
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        return !label->getText().isEmpty();
    }
    return dynamic_cast<const ui::Container*>(&widget) == nullptr &&
           dynamic_cast<const ui::Picture*>(&widget) == nullptr;
}

struct Inner {
    const ui::Widget* widget;
    // Where it shows: a scrolled area cuts what lies past its edges.
    sf::FloatRect rect;
    // The widget of the one-part exception it belongs to, if any.
    const ui::Widget* onePart;
};

void collectInner(const ui::Container& parent, const sf::FloatRect& clip, const ui::Widget* onePart,
                  const std::map<const ui::Widget*, const ui::Widget*>& groupOf, std::vector<Inner>& all)
{
    const bool scrolls = dynamic_cast<const ui::ScrollablePanel*>(&parent) != nullptr;
    sf::FloatRect area = clip;
    // A scrolled panel narrows the area to what it shows, and a panel scrolled wholly out of the
    // area drops its whole subtree. Other containers pass the area on unchanged.
    if (scrolls && !contentRect(parent).intersects(clip, area)) {
        return;
    }
    for (const ui::Widget::Ptr& child : parent.getWidgets()) {
        if (!shows(*child)) {
            continue;
        }
        const auto grouped = groupOf.find(child.get());
        // A widget that is itself in a one-part group starts that group for its subtree; otherwise
        // it inherits its ancestors' group, or null.
        const ui::Widget* group = grouped == groupOf.end() ? onePart : grouped->second;
        if (const auto* container = dynamic_cast<const ui::Container*>(child.get())) {
            collectInner(*container, area, group, groupOf, all);
        } else if (readOrClicked(*child)) {
            sf::FloatRect shown;
            // Only the visible share is recorded, and widgets wholly outside the area are left
            // out.
            if (outerRect(*child).intersects(area, shown)) {
                all.push_back({child.get(), shown, group});
            }
        }
    }
}

// Texts and controls of one part, however deep in its panels, lie apart: a
// wrapped header pushes what comes under it down rather than run under it.
void checkApartInside(const std::vector<Member>& members,
                      const std::map<const ui::Widget*, const ui::Widget*>& onePartOf, const sf::FloatRect& window,
                      std::vector<LayoutFault>& faults)
{
    std::vector<Inner> all;
    for (const Member& member : members) {
        const auto grouped = onePartOf.find(member.widget);
        const ui::Widget* group = grouped == onePartOf.end() ? nullptr : grouped->second;
        // Top-level members are searched inside, starting from the whole window as clip.
        if (const auto* container = dynamic_cast<const ui::Container*>(member.widget)) {
            collectInner(*container, window, group, onePartOf, all);
        } else if (readOrClicked(*member.widget)) {
            all.push_back({member.widget, member.rect, group});
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // Two widgets of the same one-part group may meet. A null group never matches, so
            // ungrouped widgets are always checked.
            if (all[i].onePart != nullptr && all[i].onePart == all[j].onePart) {
                continue;
            }
            if (overlap(all[i].rect, all[j].rect)) {
                std::string where;
                // The place is named only when the parent is not the gui's root container.
                if (const ui::Container* parent = all[i].widget->getParent(); parent && parent->getParent()) {
                    where = " in " + named(*parent, outerRect(*parent));
                }
                faults.push_back({"overlap inside a part",
                                  named(*all[i].widget, all[i].rect) + " and " + named(*all[j].widget, all[j].rect) +
                                      where});
            }
        }
    }
}

} // namespace

std::vector<LayoutFault> layoutFaults(ui::Gui& gui, sk::Screen* screen, sf::Vector2u size)
{
    std::vector<LayoutFault> faults;
    // Rectangles are compared in window pixels, from (0, 0) to the size given.
    const sf::FloatRect window(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y));
    const Grouping grouping = groupingOf(gui, screen);
    const std::vector<Part> parts = partsOf(gui, grouping);
    // Only the groups that are one part by design may meet inside a panel.
    std::map<const ui::Widget*, const ui::Widget*> onePartOf;
    // Overlay and ToRead groups are left out, so their widgets are still checked for inner
    // overlaps like any other widget.
    for (const auto& [widget, head] : grouping.groupOf) {
        // at() cannot throw here, because groupingOf sets a role for every head it records.
        if (grouping.roles.at(head) == Role::OnePart) {
            onePartOf[widget] = head;
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (const Member& member : parts[i].members) {
            if (!inside(member.rect, window)) {
                faults.push_back({"past the window", named(*member.widget, member.rect)});
            }
            checkOwnBoxes(*member.widget, faults);
            if (const auto* container = dynamic_cast<const ui::Container*>(member.widget)) {
                checkInside(*container, window, faults);
                checkControls(*container, parts, i, window, faults);
            }
        }
        checkApartInside(parts[i].members, onePartOf, window, faults);
        // Only later parts are compared, so each pair is checked once, with j drawn over i.
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            if (parts[j].overlay()) {
                // A later overlay is never a plain overlap. It is a fault only when it lies over
                // the fight and the earlier part is a ToRead text; a plain overlay may cover a
                // ToRead part.
                if (parts[j].role == Role::OverlayOverTheFight && parts[i].role == Role::ToRead) {
                    for (const Member& a : parts[i].members) {
                        for (const Member& b : parts[j].members) {
                            if (overlap(a.rect, b.rect)) {
                                faults.push_back({"text to read under an overlay",
                                                  named(*a.widget, a.rect) + " under " + named(*b.widget, b.rect)});
                            }
                        }
                    }
                }
                continue;
            }
            // Two ordinary parts may not share any point: each overlapping pair of members gives
            // its own fault.
            for (const Member& a : parts[i].members) {
                for (const Member& b : parts[j].members) {
                    if (overlap(a.rect, b.rect)) {
                        faults.push_back({"overlap", named(*a.widget, a.rect) + " and " + named(*b.widget, b.rect)});
                    }
                }
            }
        }
    }
    return faults;
}

std::vector<std::string> layoutExceptions()
{
    std::vector<std::string> lines;
    for (const Exception& exception : exceptions()) {
        // Every role maps to one prefix, and OnePart is the last branch.
        const char* role = exception.role == Role::Overlay               ? "overlay "
                           : exception.role == Role::OverlayOverTheFight ? "overlay over the fight only "
                           : exception.role == Role::ToRead              ? "to read, under no overlay "
                                                                         : "one part ";
        lines.push_back(std::string(role) + exception.what + ": " + exception.reason);
    }
    return lines;
}

} // namespace sktest
