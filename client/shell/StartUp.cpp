/*
 * Turns the client settings into start-up decisions: the first screen, the made-up messages that
 * feed the class-selection preview, the tutorial's automatic steps and the window mode. FrameStats
 * keeps the largest frame and computation times of a period and formats them as a log line. Each
 * function reads only what it is given, so it can run without a window.
 */
#include "client/shell/StartUp.h"

#include <algorithm>

namespace sk {

FirstScreen chooseFirstScreen(const ClientSettings& s) {
    // The checks run in a fixed priority: the gallery beats every other option, and Login is the
    // fallback when nothing asks for a screen.
    if (s.fxGallery) {
        return FirstScreen::FxGallery;
    }
    // A negative talent count turns the preview off, while 0 still opens it.
    if (s.classScreenTalents >= 0) {
        return FirstScreen::ClassSelection;
    }
    // Puzzle numbers start at 1, so 0 or below falls through to the puzzle-list check.
    if (s.puzzle >= 1) {
        return FirstScreen::Puzzle;
    }
    if (s.showPuzzleList) {
        return FirstScreen::PuzzleList;
    }
    if (s.tutorial) {
        return FirstScreen::Tutorial;
    }
    if (s.training) {
        return FirstScreen::Training;
    }
    return FirstScreen::Login;
}

std::string classPreviewBody(const ClientSettings& s) {
    // The body is built by hand: talents 2, ban 1, team 0 and seconds -1 give {"talents": 2,
    // "ban": 1, "team": 0}.
    std::string body = "{\"talents\": " + std::to_string(s.classScreenTalents) +
                       ", \"ban\": " + std::to_string(s.classScreenBan) +
                       ", \"team\": " + std::to_string(s.classScreenTeam);
    // A negative seconds value leaves the key out of the body altogether.
    if (s.classScreenSeconds >= 0) {
        body += ", \"seconds\": " + std::to_string(s.classScreenSeconds);
    }
    return body + "}";
}

std::vector<std::string> classPreviewLines(const ClientSettings& s) {
    // Each option appends its lines in this fixed order, so several options combine, and the
    // preview receives the lines in that order.
    std::vector<std::string> lines;
    if (s.classScreenSolo) {
        lines.push_back(R"(PT{"name": "Elowen", "class": 0, "viewing": 0, "locked": false, "present": false})");
        lines.push_back("PO4");
        // This line comes after the first two, as a later update for the same player name.
        if (s.classScreenSoloDone) {
            lines.push_back(R"(PT{"name": "Elowen", "class": 2, "viewing": 2, "locked": true, "present": false})");
        }
    }
    if (s.classScreenChosenBy) {
        lines.push_back(R"(PT{"name": "Elowen", "class": 4, "viewing": 4, "locked": true, "present": true})");
        lines.push_back(
            R"(PO{"class": 2, "spells": [3, 4, 5, 6], "talents": [], "appearance": "braise", "by": "Elowen"})");
    }
    if (s.classScreenAlone > 0) {
        lines.push_back(
            R"x(PT{"name": "Elowen (2)", "class": 0, "viewing": 0, "locked": false, "present": false, "standIn": true})x");
        if (s.classScreenAlone > 1) {
            lines.push_back("PO3");
        }
    }
    if (s.classScreenMate > 0) {
        // The mate number serves as both the chosen class and the viewed class.
        const std::string mate = std::to_string(s.classScreenMate);
        lines.push_back("PT{\"name\": \"Elowen\", \"class\": " + mate + ", \"viewing\": " + mate +
                        R"(, "locked": true, "appearance": "braise", "present": true})");
    }
    if (s.classScreenForbidden > 0) {
        const int forbidden = s.classScreenForbidden;
        // The banned value cycles through 1 to 4: forbidden 6 gives 6 % 4 + 1 = 3.
        lines.push_back("BB{\"banned\": " + std::to_string(forbidden % 4 + 1) +
                        ", \"done\": true, \"forbidden\": " + std::to_string(forbidden) + "}");
    }
    return lines;
}

int tutorialAutomaticSteps(const ClientSettings& s) {
    // A step of 3 gives 2 automatic steps; 1, 0 or a negative value gives 0.
    return s.tutorialStep > 0 ? s.tutorialStep - 1 : 0;
}

WindowPlan planWindow(const ClientSettings& s, unsigned desktopWidth, unsigned desktopHeight,
                      unsigned desktopBitsPerPixel) {
    WindowPlan plan;
    // Both window numbers must be positive. A single number given alone is ignored and the desktop
    // mode applies.
    if (s.windowWidth > 0 && s.windowHeight > 0) {
        plan.width = static_cast<unsigned>(s.windowWidth);
        plan.height = static_cast<unsigned>(s.windowHeight);
        // A set window size always uses 32 bits and is never full screen, whatever
        // fullscreenActive says.
        plan.bitsPerPixel = 32;
        plan.fullscreen = false;
        return plan;
    }
    plan.width = desktopWidth;
    plan.height = desktopHeight;
    plan.bitsPerPixel = desktopBitsPerPixel;
    plan.fullscreen = s.fullscreenActive;
    return plan;
}

void FrameStats::addFrame(float frameSeconds, float workSeconds) {
    // The two maxima are kept apart, so they may come from different frames.
    worst_ = std::max(worst_, frameSeconds);
    work_ = std::max(work_, workSeconds);
}

std::string FrameStats::takeLine() {
    // The maxima are reset only after formatting, so the line describes the period that just
    // ended.
    const std::string line = formatLine(worst_, work_);
    worst_ = 0.f;
    work_ = 0.f;
    return line;
}

std::string FrameStats::formatLine(float worstSeconds, float workSeconds) {
    // The cast truncates: 0.0169 s gives 16 ms, not 17.
    const auto ms = [](float seconds) { return std::to_string(static_cast<long long>(seconds * 1000.f)); };
    return "Images (5 s) : pire " + ms(worstSeconds) + " ms, calcul le plus long " + ms(workSeconds) + " ms";
}

} // namespace sk
