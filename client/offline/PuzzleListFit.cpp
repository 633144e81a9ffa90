#include "client/offline/PuzzleListFit.h"

#include "client/offline/PuzzleRules.h"

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

// Just below the 64-pixel title drawn at y = 20.
constexpr float kTightTop = 104.f;
// Room kept under "Retour": the panel's frame ends 12 pixels below it and
// 8 pixels above the window's edge.
constexpr float kBottomMargin = 20.f;
constexpr float kBackHeight = 44.f;
// Tight rows: 32-pixel buttons still hold their 14-pixel text comfortably.
constexpr float kTightPitch = 40.f;
constexpr float kRowGap = 8.f;

} // namespace

PuzzleListFit fitPuzzleList(int puzzleCount, float introHeight, float windowHeight, int scroll)
{
    PuzzleListFit fit;
    const int count = std::max(puzzleCount, 0);
    const int slots = std::max(count, 1);
    fit.rowsTop = introHeight + 30.f;
    fit.visibleRows = count;
    fit.backY = fit.rowsTop + 58.f * static_cast<float>(slots) + 10.f;
    fit.panelHeight = fit.backY + 64.f;
    fit.panelY = puzzleListPanelY(windowHeight, fit.panelHeight);
    if (fit.panelY + fit.backY + kBackHeight + kBottomMargin <= windowHeight) {
        return fit;
    }

    fit.panelY = kTightTop;
    const float room = windowHeight - kTightTop - kBottomMargin - kBackHeight - 10.f - fit.rowsTop;
    fit.rowPitch = std::clamp(room / static_cast<float>(slots), kTightPitch, 58.f);
    fit.rowHeight = fit.rowPitch - kRowGap;
    fit.textSize = fit.rowPitch >= 50.f ? 18u : (fit.rowPitch >= 44.f ? 16u : 14u);
    const int fitting = std::max(1, static_cast<int>(std::floor(room / fit.rowPitch)));
    fit.visibleRows = std::min(count, fitting);
    fit.firstRow = std::clamp(scroll, 0, count - fit.visibleRows);
    fit.backY = fit.rowsTop + fit.rowPitch * static_cast<float>(std::max(fit.visibleRows, 1)) + 10.f;
    fit.panelHeight = fit.backY + kBackHeight + 12.f;
    return fit;
}

} // namespace sk
