/*
 * Holds the window sizes the layout tests share, gathers every check's faults for one screen state
 * into one list, and keeps the printed table whose rows also report test failures. everyFault
 * always runs the checks that only read the state. Only when asked does it also run the ones that
 * open tool tips and lists and rest the pointer, and the hover check runs last because it runs
 * frames of its own.
 */
#include "LayoutCheckRun.h"

#include "HoverCheck.h"
#include "HudTextCheck.h"
#include "ListCheck.h"
#include "MapTextCheck.h"
#include "ModeControlCheck.h"
#include "ToolTipCheck.h"
#include "WrapCheck.h"

#include <gtest/gtest.h>

namespace sktest {

const std::vector<sf::Vector2u>& checkedSizes()
{
    static const std::vector<sf::Vector2u> sizes = {{1024, 768},  {1280, 720}, {1366, 768},
                                                    {1280, 1024}, {1600, 900}, {1920, 1080}};
    return sizes;
}

// True only at 1024 x 768 and 1920 x 1080, the first and last of the checked sizes.
bool showsMessagesAt(sf::Vector2u size) { return size == checkedSizes().front() || size == checkedSizes().back(); }

const std::vector<sf::Vector2u>& firstFrameSizes()
{
    static const std::vector<sf::Vector2u> sizes = {{1024, 768}, {1280, 1024}};
    return sizes;
}

std::vector<LayoutFault> everyFault(ScreenStage& stage, sf::Vector2u size, bool openings)
{
    // Faults stay in the order the checks run, so the reported failures read check by check.
    std::vector<LayoutFault> faults = layoutFaults(stage.gui(), stage.screen(), size);
    const auto append = [&faults](std::vector<LayoutFault> more) {
        faults.insert(faults.end(), more.begin(), more.end());
    };
    append(frenchBreakFaults(stage.gui()));
    append(mapTextFaults(stage.screen(), size));
    append(hudTextFaults(stage.screen(), size));
    append(modeControlFaults(stage.screen()));
    if (openings) {
        append(toolTipFaults(stage.gui(), size));
        append(listFaults(stage.gui(), size));
        // Last: it runs frames of its own.
        append(hoverFaults(stage));
    }
    return faults;
}

LayoutTable::LayoutTable(const std::string& title)
{
    out_ << "Layout of " << title << ":\n";
    for (const std::string& line : layoutExceptions()) {
        out_ << "  (" << line << ")\n";
    }
}

void LayoutTable::add(const std::string& row, const std::vector<LayoutFault>& faults)
{
    // Each broken rule becomes its own non-fatal failure, so the test goes on to later rows. A row
    // adds one to failed_ however many rules it breaks.
    std::size_t failing = 0;
    for (const LayoutFault& broken : faults) {
        ADD_FAILURE() << row << " | " << broken.rule << " | " << broken.parts;
        ++failing;
    }
    out_ << "  " << row << " | " << (failing == 0 ? "pass" : "FAIL (" + std::to_string(failing) + ")") << "\n";
    failed_ += failing == 0 ? 0 : 1;
}

void LayoutTable::notBuilt(const std::string& row, const std::string& why)
{
    ADD_FAILURE() << row << " | not built: " << why;
    out_ << "  " << row << " | NOT BUILT\n";
    // A row that could not be built counts as failing, like a row with faults.
    ++failed_;
}

std::string LayoutTable::text() const { return out_.str() + "  " + std::to_string(failed_) + " row(s) failing\n"; }

} // namespace sktest
