// Sliding-tile puzzles in their three forms and the swap puzzle, each solved by a
// scripted series of moves from its start layout.
#include <cmath>

#include "test_family_util.h"

using famtest::Play;

namespace {

// Game 2's grid: a shortest solution, 26 moves of (token, cell).
const int kGridMoves[][2] = {{8, 8},  {8, 7},  {8, 6}, {3, 7}, {2, 3},  {8, 2},  {6, 6}, {1, 5}, {8, 1},
                             {6, 2},  {5, 10}, {5, 6}, {7, 12}, {3, 11}, {3, 10}, {4, 8}, {4, 7}, {4, 11},
                             {2, 7},  {6, 3},  {5, 2}, {7, 8}, {7, 4},  {2, 8},  {2, 12}, {1, 9}};
// Game 4's ring: a shortest solution, 17 pressed tokens.
const int kRingMoves[] = {3, 2, 1, 6, 5, 4, 2, 1, 6, 5, 4, 2, 1, 6, 5, 4, 3};
// The overlap form's fixture layout (tokens 1 and 2 exchanged): 11 pressed places.
const int kOverlapMoves[] = {2, 1, 3, 4, 7, 2, 4, 3, 1, 2, 7};
// Game 1's 22 pieces: 52 swaps of (selected piece, candidate piece) that trade the halves.
const int kSwapMoves[][2] = {
    {3, 14},  {14, 5},  {2, 14},  {14, 4},  {1, 14},  {9, 20},  {7, 20},  {1, 20},  {20, 6},  {12, 3},  {5, 12},
    {12, 2},  {4, 12},  {12, 6},  {3, 15},  {15, 5},  {2, 15},  {15, 4},  {6, 15},  {13, 3},  {5, 13},  {13, 2},
    {4, 13},  {13, 6},  {13, 1},  {13, 8},  {13, 10}, {4, 16},  {6, 16},  {16, 1},  {16, 8},  {16, 10}, {5, 17},
    {2, 17},  {17, 6},  {1, 17},  {17, 8},  {17, 10}, {4, 19},  {1, 19},  {8, 19},  {19, 10}, {18, 9},  {7, 18},
    {18, 11}, {9, 21},  {21, 7},  {11, 21}, {4, 22},  {1, 22},  {8, 22},  {10, 22}};

// Plays each puzzle by tapping its elements and moving time on. A failed ASSERT inside a helper
// leaves only that helper, so the calling test still goes on to its next move.
class Puzzles : public ::testing::Test, public Play {
protected:
    // The key picks which number an element carries: grid cells keep their token in "val", ring
    // tokens their slot in "pos", overlap places their token in "id". The result is cut to an int.
    int num(const std::string& path, const char* key = "num") { return int(mh::toNumber(h.find(path)->propOr(key))); }
    bool glows(const std::string& path) { return h.find(path)->glow().has_value(); }

    // A grid move takes two presses: the token, then a cell that glows as its target. The glow is
    // tested between them so that a move the grid refuses is reported with its pair. The final
    // advance outlasts the slide, since a press before the move is booked would be ignored.
    void gridMove(int token, int cell) {
        h.tap("grid/b" + std::to_string(token));
        ASSERT_TRUE(glows("grid/a" + std::to_string(cell))) << "b" << token << " -> a" << cell;
        h.tap("grid/a" + std::to_string(cell));
        h.advance(301);
    }
    // Both presses go to pieces here, as a swap has no empty target. The wait is longer than for
    // the grid because the puzzle takes no pointer input until the exchange has ended.
    void swapPieces(int a, int b) {
        h.tap("swap/b" + std::to_string(a));
        ASSERT_TRUE(glows("swap/b" + std::to_string(b))) << "b" << a << " <-> b" << b;
        h.tap("swap/b" + std::to_string(b));
        h.advance(501);
    }
};

TEST_F(Puzzles, GridOffersOnlyFreeNeighboursOfThePressedToken) {
    show("p67");
    h.tap("grid/b1");
    EXPECT_TRUE(glows("grid/a5"));
    // Pressing another token moves the selection: a5 loses both its glow and its press handler,
    // and a6, below b2, becomes the target.
    h.tap("grid/b2");
    EXPECT_FALSE(glows("grid/a5"));
    EXPECT_TRUE(glows("grid/a6"));
    EXPECT_FALSE(h.find("grid/a5")->hasHandler(mh::Ev::Press, "movFunc"));
    EXPECT_FALSE(h.find("grid/a1")->hasHandler(mh::Ev::Press, "movFunc"));  // occupied cells take no press
}

TEST_F(Puzzles, GridTokenFacesItsTravelAndPressesDuringTheMoveAreIgnored) {
    show("p67");
    h.tap("grid/b1");
    h.tap("grid/a5");
    EXPECT_EQ(std::lround(h.find("grid/b1")->rotation()), 90);  // moving down
    h.tap("grid/b2");  // ignored until the move is booked
    EXPECT_FALSE(glows("grid/a6"));
    h.advance(301);
    EXPECT_EQ(num("grid/b1"), 5);
    // A cell's "val" is the number of the token on it, with 0 for a free cell, so one move has to
    // change both the cell entered and the cell left.
    EXPECT_EQ(num("grid/a5", "val"), 1);
    EXPECT_EQ(num("grid/a1", "val"), 0);
    EXPECT_DOUBLE_EQ(h.find("grid/b1")->y(), h.find("grid/a5")->y());
    h.tap("grid/b1");
    EXPECT_TRUE(glows("grid/a1"));
    h.tap("grid/a1");
    h.advance(301);
    EXPECT_EQ(std::lround(h.find("grid/b1")->rotation()), -90);  // moving up
}

TEST_F(Puzzles, GridSolvedIn26MovesAndShownAgainAtEnd) {
    show("p67");
    int n = 0;
    for (auto& m : kGridMoves) {
        // Tested before every move, so a check that accepts an unfinished layout fails here with
        // the count of moves made.
        ASSERT_FALSE(flag("code_puzz1")) << "solved early, after " << n << " moves";
        gridMove(m[0], m[1]);
        ++n;
    }
    EXPECT_EQ(n, 26);
    EXPECT_TRUE(flag("code_puzz1"));
    EXPECT_FALSE(inputOn());
    frames(12);
    EXPECT_TRUE(inputOn());
    frames(1);
    EXPECT_EQ(label("grid"), "end");
    EXPECT_TRUE(offered("grid/gem20"));
    revisit();
    EXPECT_EQ(label("grid"), "end");
}

TEST_F(Puzzles, GridLeftHalfDoneStartsAgainFromItsLayout) {
    show("p67");
    for (int i = 0; i < 5; ++i) gridMove(kGridMoves[i][0], kGridMoves[i][1]);
    revisit();
    const int start[] = {1, 2, 3, 4, 9, 10, 11, 12};
    for (int t = 1; t <= 8; ++t) EXPECT_EQ(num("grid/b" + std::to_string(t)), start[t - 1]);
    EXPECT_EQ(num("grid/a5", "val"), 0);
}

TEST_F(Puzzles, GridMoveBookedAfterTheClipWentSetsTheFlagOnly) {
    show("p67");
    // Plays all but the last of the 26 moves. The last, b1 to a9, is tapped by hand below because
    // gridMove would wait for the slide to end.
    for (int i = 0; i < 25; ++i) gridMove(kGridMoves[i][0], kGridMoves[i][1]);
    h.tap("grid/b1");
    h.tap("grid/a9");
    rt().jump("p40");  // leaves during the slide
    // Outlasts the slide although the clip has gone. The move still completes and sets the flag,
    // but no opening plays, so input stays on.
    h.advance(400);
    EXPECT_TRUE(flag("code_puzz1"));
    EXPECT_TRUE(inputOn());
    show("p67");
    EXPECT_EQ(label("grid"), "end");
    EXPECT_TRUE(inputOn());
}

TEST_F(Puzzles, RingSolvedIn17MovesToTheFirstFreeNeighbour) {
    show("p68");
    h.tap("ring/b4");  // on m1, whose neighbours m2 and m6 are taken
    h.advance(400);
    EXPECT_EQ(num("ring/b4", "pos"), 1);
    // Counted before the solution starts, so that the "success" line found later must be a new
    // one.
    const size_t traces = h.stage().traceLines().size();
    int n = 0;
    // One press is a whole move, as the token picks its own slot. Token 3 steps from m6 into the
    // middle, the others go round the ring into the slots freed, and token 3 leaves for m3 last,
    // which puts each token on the slot of its own number.
    for (int t : kRingMoves) {
        ASSERT_FALSE(flag("code_puzz2"));
        h.tap("ring/b" + std::to_string(t));
        h.tap("ring/b" + std::to_string(t));  // ignored while it moves
        h.advance(301);
        ++n;
    }
    EXPECT_EQ(n, 17);
    EXPECT_TRUE(flag("code_puzz2"));
    const auto& lines = h.stage().traceLines();
    ASSERT_GT(lines.size(), traces);
    EXPECT_EQ(lines.back(), "success");
    frames(9);
    EXPECT_EQ(label("ring"), "end");
    EXPECT_TRUE(offered("ring/gem21"));
}

TEST_F(Puzzles, RingTokenWithNoFreeNeighbourStays) {
    show("p68");
    for (int t = 1; t <= 6; ++t) {
        if (t == 3 || t == 6) continue;  // m6 and m3 neighbour the free middle slot
        h.tap("ring/b" + std::to_string(t));
        h.advance(310);
    }
    // Indexed by token: tokens 3 and 6 stand on m6 and m3, which is why the loop above leaves them
    // out.
    const int start[] = {4, 5, 6, 1, 2, 3};
    for (int t = 1; t <= 6; ++t) EXPECT_EQ(num("ring/b" + std::to_string(t), "pos"), start[t - 1]);
}

TEST_F(Puzzles, OverlapPuzzleIsCheckedOnlyWhileItsGateHolds) {
    show("p69");
    pick("holderChip/chip");
    h.advance(600);
    // These are places, not tokens: each press sends the token there into the one free place. The
    // 11 presses exchange what places 1 and 2 hold, bring 3 and 4 back to their own, and leave 7
    // free again.
    for (int p : kOverlapMoves) {
        h.tap("puzle/hit" + std::to_string(p));
        h.advance(560);
    }
    EXPECT_FALSE(flag("coloropen6"));  // laid out right, but the tablets are not in
    set("seen1");
    // One move out to the free place and back: the check after it opens the puzzle.
    h.tap("puzle/hit6");
    h.advance(560);
    EXPECT_FALSE(flag("coloropen6"));
    h.tap("puzle/hit7");
    // The solved puzzle drops its press handlers first and sets its flag later: after 540 the
    // presses are gone but the flag is still unset, and it holds once another 500 have passed.
    h.advance(540);
    EXPECT_FALSE(h.find("puzle/hit1")->hasHandler(mh::Ev::Press, "puzzelfun_1"));
    EXPECT_FALSE(flag("coloropen6"));
    h.advance(500);
    EXPECT_TRUE(flag("coloropen6"));
    EXPECT_FALSE(inBar("chip"));
    EXPECT_TRUE(inputOn());
    frames(6);
    EXPECT_EQ(frame("puzle"), 8);
    EXPECT_TRUE(offered("puzle/gem22"));
}

// The winning slide left while the token still slides: its end is judged on the
// values the discarded clip booked (its children are gone), so the solve counts.
TEST_F(Puzzles, OverlapWinningSlideLeftWhileItSlidesStillSolves) {
    show("p69");
    pick("holderChip/chip");
    h.advance(600);
    set("seen1");
    for (size_t i = 0; i + 1 < std::size(kOverlapMoves); ++i) {
        h.tap("puzle/hit" + std::to_string(kOverlapMoves[i]));
        h.advance(560);
    }
    ASSERT_FALSE(flag("coloropen6"));
    h.tap("puzle/hit" + std::to_string(kOverlapMoves[std::size(kOverlapMoves) - 1]));
    h.advance(40);
    rt().jump("p40");  // leaves while the token slides
    h.advance(1200);
    EXPECT_TRUE(flag("coloropen6"));
    EXPECT_FALSE(inBar("chip")) << "its clue is used up";
    show("p69");
    frames(8);
    EXPECT_EQ(frame("puzle"), 8);
}

// A completion landing after its clip went finishes the copy of the puzzle shown
// now; a copy of it parked in the bar is never finished, and the solve waits for the
// copy shown next.
TEST_F(Puzzles, ALateCompletionFinishesTheCopyShownNow) {
    show("p67");
    for (int i = 0; i < 25; ++i) gridMove(kGridMoves[i][0], kGridMoves[i][1]);
    h.tap("grid/b1");
    h.tap("grid/a9");
    rt().jump("p40");
    rt().jump("p67");  // a fresh copy, built from the flag still unset
    h.advance(600);
    EXPECT_TRUE(flag("code_puzz1"));
    EXPECT_EQ(label("grid"), "end") << "the copy shown takes the solve";
    EXPECT_FALSE(rt().solvePending("code_puzz1"));
}

TEST_F(Puzzles, ALateCompletionNeverFinishesACopyInTheBar) {
    show("p67");
    for (int i = 0; i < 25; ++i) gridMove(kGridMoves[i][0], kGridMoves[i][1]);
    h.tap("grid/b1");
    h.tap("grid/a9");
    rt().jump("p40");
    rt().jump("p67");
    auto copy = std::static_pointer_cast<mh::Clip>(h.find("grid")->self());
    rt().inv_fun(copy.get());  // the copy shown goes to the bar before the move lands
    h.advance(600);
    EXPECT_TRUE(flag("code_puzz1"));
    EXPECT_EQ(copy->currentFrame(), 1) << "the copy in the bar is untouched";
    EXPECT_TRUE(rt().solvePending("code_puzz1"));
    revisit();
    EXPECT_FALSE(rt().solvePending("code_puzz1")) << "the copy shown next took its own";
    EXPECT_EQ(label("grid"), "end");
}

TEST_F(Puzzles, ALateCompletionWithNoCopyShownWaitsForTheNextCopy) {
    show("p67");
    for (int i = 0; i < 25; ++i) gridMove(kGridMoves[i][0], kGridMoves[i][1]);
    h.tap("grid/b1");
    h.tap("grid/a9");
    rt().jump("p40");
    h.advance(600);
    EXPECT_TRUE(flag("code_puzz1"));
    EXPECT_TRUE(rt().solvePending("code_puzz1"));
    show("p67");
    EXPECT_FALSE(rt().solvePending("code_puzz1")) << "the copy shown took its own";
    EXPECT_EQ(label("grid"), "end");
}

TEST_F(Puzzles, OverlapPressOnAPlaceWithoutTokenOrFreeNeighbourDoesNothing) {
    show("p69");
    h.tap("puzle/hit7");  // the free place holds no token
    h.tap("puzle/hit1");  // neighbours 2 and 3, both taken
    h.advance(600);
    EXPECT_EQ(num("puzle/hit7", "id"), 0);
    EXPECT_EQ(num("puzle/hit1", "id"), 1);
}

TEST_F(Puzzles, SwapSelectsHighlightsNeighboursAndReselectsOnOtherPieces) {
    show("p70");
    h.tap("swap/b4");
    // Only the pieces that b4 can trade with glow; the selected piece itself does not.
    for (int k : {1, 2, 6, 7}) EXPECT_TRUE(glows("swap/b" + std::to_string(k)));
    EXPECT_FALSE(glows("swap/b4"));
    EXPECT_FALSE(glows("swap/b5"));
    h.tap("swap/b10");  // not a candidate: selects b10
    EXPECT_FALSE(glows("swap/b1"));
    EXPECT_TRUE(glows("swap/b8"));
    h.tap("swap/b8");
    EXPECT_FALSE(clip("swap")->mouseChildren());  // only the puzzle stops taking the pointer
    EXPECT_TRUE(inputOn());
    h.advance(501);
    EXPECT_TRUE(clip("swap")->mouseChildren());
    // "num" is the place a piece stands on, so a swap exchanges the two numbers while the elements
    // keep their names.
    EXPECT_EQ(num("swap/b10"), 8);
    EXPECT_EQ(num("swap/b8"), 10);
    EXPECT_EQ(num("swap/b10", "ans"), 2);  // a value travels with the place
}

TEST_F(Puzzles, SwapPuzzleSolvedWhenTheHalvesTradeSides) {
    show("p70");
    int n = 0;
    // The pairs name pieces, not places, so a piece keeps its number as it travels: the first five
    // swaps take b14 through places 3, 5, 2, 4 and 1.
    for (auto& m : kSwapMoves) {
        ASSERT_FALSE(flag("puzz2Hitted")) << "solved early, after " << n << " swaps";
        swapPieces(m[0], m[1]);
        ++n;
    }
    EXPECT_TRUE(flag("puzz2Hitted"));
    EXPECT_FALSE(inputOn());
    frames(7);
    EXPECT_EQ(label("swap"), "end");
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(offered("swap/gem23"));
    revisit();
    EXPECT_EQ(label("swap"), "end");
}

TEST_F(Puzzles, SwapCompletedAfterTheClipWentSetsTheFlagOnly) {
    show("p70");
    // Stops one short of the list's end; the last pair, 10 and 22, is tapped by hand so that the
    // jump falls within the exchange.
    for (size_t i = 0; i + 1 < std::size(kSwapMoves); ++i) swapPieces(kSwapMoves[i][0], kSwapMoves[i][1]);
    h.tap("swap/b10");
    h.tap("swap/b22");
    rt().jump("p40");
    h.advance(600);
    EXPECT_TRUE(flag("puzz2Hitted"));
    EXPECT_TRUE(inputOn());
    // With the flag already set, the new clip goes straight to "end" and offers its gem without
    // playing the opening.
    show("p70");
    EXPECT_EQ(label("swap"), "end");
    EXPECT_TRUE(offered("swap/gem23"));
}

TEST_F(Puzzles, SwapLeftHalfDoneStartsAgainFromItsLayout) {
    show("p70");
    // After this swap b3 stands on place 14 and b14 on place 3, so the numbers read below show
    // that the layout was set afresh.
    swapPieces(3, 14);
    revisit();
    EXPECT_EQ(num("swap/b3"), 3);
    EXPECT_EQ(num("swap/b14"), 14);
    EXPECT_EQ(num("swap/b3", "ans"), 2);
}

}  // namespace
