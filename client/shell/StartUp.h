#pragma once

#include "client/shell/ClientSettings.h"

#include <string>
#include <vector>

// The decisions that start-up and the frame loop take from the settings, kept
// apart from the window so they can be checked without one.

namespace sk {

// The first screen, by the first option that asks for one.
enum class FirstScreen {
    FxGallery,
    ClassSelection,
    Puzzle,
    PuzzleList,
    Tutorial,
    Training,
    Login,
};

FirstScreen chooseFirstScreen(const ClientSettings& settings);

// The "HC" body that opens the class-selection preview ("--class-screen").
std::string classPreviewBody(const ClientSettings& settings);
// The teammate and ban lines handed to the preview, in order, as if the server
// had sent them.
std::vector<std::string> classPreviewLines(const ClientSettings& settings);

// Steps the tutorial plays by itself: "--tutorial-step" minus 1, never below 0.
int tutorialAutomaticSteps(const ClientSettings& settings);

struct WindowPlan {
    unsigned width = 0;
    unsigned height = 0;
    unsigned bitsPerPixel = 32;
    bool fullscreen = false;
};

// The "--window" size at 32 bits per pixel when both its numbers are non-zero,
// else the desktop mode; full screen only with the desktop mode.
WindowPlan planWindow(const ClientSettings& settings, unsigned desktopWidth, unsigned desktopHeight,
                      unsigned desktopBitsPerPixel);

// "--frame-stats": the longest frame and the longest computation of each period.
class FrameStats {
public:
    static constexpr float kPeriodSeconds = 5.f;

    void addFrame(float frameSeconds, float workSeconds);
    // The period's line; the maxima start over.
    std::string takeLine();

    // "Images (5 s) : pire W ms, calcul le plus long C ms", whole milliseconds.
    static std::string formatLine(float worstSeconds, float workSeconds);

private:
    float worst_ = 0.f;
    float work_ = 0.f;
};

} // namespace sk
