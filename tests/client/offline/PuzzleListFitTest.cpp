/*
 * Tests that sk::fitPuzzleList places the puzzle list's rows and its "Retour" button inside the
 * window, and that it keeps the roomy puzzleListLayout geometry when there is room. The first test
 * sweeps window sizes, puzzle counts, intro heights and scroll offsets. It walks the shown rows
 * top to bottom, carrying each one's bottom edge forward, so overlap, overflow and a too-small row
 * all fail against the same running bound. The second test pins the tall-window numbers to
 * puzzleListLayout and checks that scrolling forty puzzles in 600 pixels stops exactly at the last
 * row.
 */
#include "client/offline/PuzzleListFit.h"
#include "client/offline/PuzzleRules.h"

#include <gtest/gtest.h>

namespace {

struct WindowCase {
    float width;
    float height;
};

// Every shown row and "Retour" lie inside the window, under the title, without
// overlapping one another, whatever the window and the number of puzzles.
TEST(PuzzleListFit, everyShownRowAndRetourLieInsideTheWindow)
{
    const WindowCase windows[] = {{800.f, 600.f}, {1280.f, 720.f}, {1920.f, 1080.f}};
    // Zero puzzles checks that "Retour" alone still fits, and forty overflows even the 1080-pixel
    // window, so only some rows can be shown.
    const int counts[] = {0, 1, 8, 12, 40};
    const float introHeights[] = {44.f, 66.f};
    for (const WindowCase& window : windows) {
        for (const int count : counts) {
            for (const float intro : introHeights) {
                // A scroll of 1000 lies past the end of every list here, so the checks also cover
                // a scroll that the fit must hold at the last rows.
                for (const int scroll : {0, 5, 1000}) {
                    SCOPED_TRACE(::testing::Message() << window.width << "x" << window.height << ", " << count
                                                      << " puzzles, intro " << intro << ", scroll " << scroll);
                    const sk::PuzzleListFit fit = sk::fitPuzzleList(count, intro, window.height, scroll);
                    const float panelX = sk::puzzleListPanelX(window.width);
                    EXPECT_GE(panelX, 0.f);
                    EXPECT_LE(panelX + 720.f, window.width);
                    EXPECT_GE(fit.panelY, 100.f) << "the panel stays under the title";
                    // The first shown row must start no higher than 16 pixels below the panel's
                    // top plus the intro's height. Each shown row then raises this bound to its
                    // own bottom.
                    float previousBottom = fit.panelY + 16.f + intro;
                    int shown = 0;
                    for (int row = 0; row < count; ++row) {
                        // Rows scrolled out of view are skipped, so order and fit are checked only
                        // on what is drawn.
                        if (!fit.shows(row)) {
                            continue;
                        }
                        ++shown;
                        const float top = fit.panelY + fit.rowY(row);
                        EXPECT_GE(top, previousBottom) << "row " << row;
                        EXPECT_GE(fit.rowHeight, 28.f) << "a row stays big enough to read and click";
                        previousBottom = top + fit.rowHeight;
                        EXPECT_LE(previousBottom, window.height) << "row " << row;
                    }
                    EXPECT_EQ(shown, fit.visibleRows);
                    // With eight or fewer puzzles every row must show. For example, a count of 1
                    // needs one shown row, and 40 needs at least eight.
                    EXPECT_GE(shown, std::min(count, 8)) << "eight puzzles are all shown at once";
                    const float backTop = fit.panelY + fit.backY;
                    // "Retour" goes below the last shown row, or below the intro when no row
                    // shows, and the 44 pixels under its top must stay in the window.
                    EXPECT_GE(backTop, previousBottom);
                    EXPECT_LE(backTop + 44.f, window.height);
                }
            }
        }
    }
}

TEST(PuzzleListFit, aTallWindowKeepsTheRoomyLayoutAndAShortOneScrollsThroughEveryPuzzle)
{
    // The reference for a tall window: eight default puzzles, none solved, with the same 44-pixel
    // intro as the fit below.
    const sk::PuzzleListLayout roomy = sk::puzzleListLayout(std::vector<sk::PuzzleDef>(8), {}, 44.f);
    const sk::PuzzleListFit tall = sk::fitPuzzleList(8, 44.f, 1080.f, 0);
    EXPECT_EQ(tall.rowPitch, 58.f);
    EXPECT_EQ(tall.rowHeight, 48.f);
    EXPECT_EQ(tall.textSize, 18u);
    EXPECT_EQ(tall.backY, roomy.backY);
    EXPECT_EQ(tall.panelHeight, roomy.panelHeight);
    EXPECT_EQ(tall.panelY, sk::puzzleListPanelY(1080.f, roomy.panelHeight));
    for (int row = 0; row < 8; ++row) {
        // In a 1080-pixel window every row keeps its roomy position, so the fit changes nothing
        // when there is room.
        EXPECT_EQ(tall.rowY(row), roomy.entries[static_cast<std::size_t>(row)].y);
    }
    EXPECT_EQ(sk::fitPuzzleList(8, 44.f, 720.f, 0).rowPitch, 58.f) << "1280x720 already has room for eight";

    // Forty puzzles in 600 pixels: the run of shown rows moves with the scroll
    // and reaches the last puzzle, never past it.
    const sk::PuzzleListFit first = sk::fitPuzzleList(40, 44.f, 600.f, -3);
    // A negative scroll is held at the first row.
    EXPECT_EQ(first.firstRow, 0);
    EXPECT_LT(first.visibleRows, 40);
    const sk::PuzzleListFit last = sk::fitPuzzleList(40, 44.f, 600.f, 1000);
    // A scroll far past the end lands on a run of rows whose end is exactly row 39, so the last
    // puzzle can be reached and nothing past it is shown.
    EXPECT_EQ(last.firstRow + last.visibleRows, 40);
    EXPECT_TRUE(last.shows(39));
    EXPECT_FALSE(last.shows(0));
}

} // namespace
