#pragma once

// What the layout tests share: the window sizes, every check run on one
// screen state at once, and the table of rows they print.

#include "ScreenLayoutCheck.h"
#include "ScreenStage.h"

#include <SFML/System/Vector2.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace sktest {

// From the least window the program supports to full HD, with the common
// laptop sizes between.
const std::vector<sf::Vector2u>& checkedSizes();

// The sizes each message of a state is shown at: the least window, where a
// long text wraps most, and the largest, where a panel that grows with the
// window may leave its text behind.
bool showsMessagesAt(sf::Vector2u size);

// The sizes the first frames are checked at: how a screen takes over does
// not depend on the window's size, only where its parts land does.
const std::vector<sf::Vector2u>& firstFrameSizes();

// The faults of the state built on `stage` in a window of `size`: the layout
// rules, French line breaks, what the fight draws on its map and the
// controls its mode shows; with `openings`, also every tool tip, every list,
// and the map's answer to a pointer resting on the display.
std::vector<LayoutFault> everyFault(ScreenStage& stage, sf::Vector2u size, bool openings);

// The rows of one test, printed for a reader; each failed row also fails the
// test, one failure per broken rule.
class LayoutTable {
public:
    explicit LayoutTable(const std::string& title);
    void add(const std::string& row, const std::vector<LayoutFault>& faults);
    void notBuilt(const std::string& row, const std::string& why);
    std::string text() const;

private:
    std::ostringstream out_;
    int failed_ = 0;
};

} // namespace sktest
