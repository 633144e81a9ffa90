#pragma once

namespace sk {

// Where the puzzle list goes in a window of a given height. A window tall
// enough keeps the roomy layout (48-pixel rows, 58 apart, panel centred below
// the title); a short one lifts the panel up to the title and tightens the
// rows; when even tight rows do not fit, only a run of them is shown and the
// mouse wheel moves that run.
struct PuzzleListFit {
    float panelY = 0.f;
    float panelHeight = 0.f;
    // Rows, in panel coordinates: row i (firstRow <= i < firstRow + visibleRows)
    // sits at rowsTop + rowPitch * (i - firstRow).
    float rowsTop = 0.f;
    float rowPitch = 58.f;
    float rowHeight = 48.f;
    unsigned textSize = 18;
    int firstRow = 0;
    int visibleRows = 0;
    float backY = 0.f;

    bool shows(int row) const { return row >= firstRow && row < firstRow + visibleRows; }
    float rowY(int row) const { return rowsTop + rowPitch * static_cast<float>(row - firstRow); }
};

// `scroll`: the first row wanted, clamped so that the shown run is full.
PuzzleListFit fitPuzzleList(int puzzleCount, float introHeight, float windowHeight, int scroll);

} // namespace sk
