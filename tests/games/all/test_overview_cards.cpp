// An overview card shows its close-up's thing as it is now: first as the player found
// it, then, once the flags that put the close-up in its changed state are set, changed
// too (its frame "end", or its last), or gone with what it pictured. The same flags move
// the close-up (to its end, or showing its marker), so card and close-up cannot tell two
// stories.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game01/game01.h"
#include "game02/game02.h"
#include "game03/game03.h"
#include "game04/game04.h"
#include "game06/game06.h"
#include "game07/game07.h"
#include "game08/game08.h"
#include "game09/game09.h"
#include "game10/game10.h"
#include "room_game_test.h"

namespace {

using Build = std::shared_ptr<room::RoomRuntime> (*)(const std::string& assetsDir);

// One row ties an overview card to its close-up and to the flags that change both. The two bools
// come last and default to false, so most rows stop after the flag list: a trailing "true" sets
// gone, and "false, true" sets appears.
struct CardCase {
    const char* game;
    Build build;
    const char* page;     // the overview page of the card
    const char* card;     // the card's art symbol
    const char* scene;    // the close-up's scene
    const char* closeUp;  // the close-up (or what it offers), by path from the main clip
    // All of them are set before the second look, so a close-up that needs several must list each
    // one: G4CardCircleLock changes on circle1_hitted, circle2_hitted and check11 together.
    std::vector<const char*> flags;
    bool gone = false;     // the card (and the close-up's object) hides rather than changes
    bool appears = false;  // the close-up's object is a marker that shows once the flags hold
};

// googletest finds this by argument-dependent lookup and prints the row as "Game1 G1CardSafe"
// instead of dumping its bytes. It has to stay in the namespace of CardCase to be found.
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.game << " " << c.card; }

// Depth-first search that tests a node before its children and returns the first match in child
// order, or null. If a page held the same symbol twice, only the first would be looked at.
mh::DisplayObject* bySymbol(mh::DisplayObject* o, const std::string& symbol) {
    if (!o) return nullptr;
    if (o->symbolName() == symbol) return o;
    for (const auto& c : o->children())
        if (auto* f = bySymbol(c.get(), symbol)) return f;
    return nullptr;
}

// An object counts as shown only if it and all its ancestors are visible, so a visible child of a
// hidden parent is hidden. A null pointer skips the loop and gives true, which is why state()
// tests for null before it calls this.
bool shown(const mh::DisplayObject* o) {
    for (; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

// Each row gets its own fixture object and starts its game in SetUp. card() and closeUp() each
// move the main clip to the frame they need before they look anything up, so either can be called
// first, and both leave the clip where they went.
class OverviewCards : public RoomGameTest, public ::testing::WithParamInterface<CardCase> {
protected:
    void SetUp() override { start(GetParam().build, GetParam().game); }

    // "first", "changed" or "gone": what the object shows.
    static std::string state(mh::DisplayObject* o, bool gone) {
        // "missing", "not a clip" and "between" match no expected value. They make the comparison
        // fail with the reason in its message, where a null or a bare false would not tell what
        // went wrong.
        if (!o) return "missing";
        // Visibility is decided before the frame: a hidden clip that stands on its last frame is
        // "gone", not "changed".
        if (!shown(o)) return "gone";
        // For a thing that disappears, being visible is the whole answer. Its frame is not read,
        // so it need not be a clip at all.
        if (gone) return "first";
        auto* c = dynamic_cast<mh::Clip*>(o);
        if (!c) return "not a clip";
        // Frame 1 is tested before the last frame, so a clip with a single frame is always "first"
        // and can never pass as "changed".
        if (c->currentFrame() == 1) return "first";
        // Either the label "end" or the last frame will do, as some clips may carry frames after
        // their end label. In a clip of 10 frames with "end" on frame 6, frames 6 and 10 are
        // "changed" while an unlabelled frame 4 is "between".
        return c->currentLabel() == "end" || c->currentFrame() == c->totalFrames() ? "changed" : "between";
    }
    // The lookup goes by art symbol over the whole tree under the main clip, so a row needs no
    // instance path for its card. It must follow the jump, since it is the page's own frame that
    // has to be searched.
    std::string card() {
        rt().gotoAndStop(GetParam().page);
        return state(bySymbol(&rt(), GetParam().card), GetParam().gone);
    }
    std::string closeUp() {
        rt().gotoAndStop(GetParam().scene);
        // A marker is judged by visibility alone, like a thing that goes away, so appears also
        // passes true here. card() passes only gone: the card of a marker row is still judged by
        // its frame.
        const std::string s = state(find(GetParam().closeUp), GetParam().gone || GetParam().appears);
        // Turns visibility round for a marker: hidden ("gone") is the state before the flags and
        // reads "first", visible ("first") reads "changed", and "missing" passes through. For
        // G9CardHeart2, anim3/h2 starts hidden and gives "first"; with both heart flags set it
        // shows and gives "changed", the same word as its card.
        if (GetParam().appears) return s == "gone" ? "first" : s == "first" ? "changed" : s;
        return s;
    }
};

// Looks at card and close-up twice, before and after the flags, and holds both to the same word
// each time. The flags are set directly rather than by playing the puzzle, so a row tests how the
// art follows the flags, not how the player earns them.
TEST_P(OverviewCards, ShowsWhatItsCloseUpShows) {
    const CardCase& c = GetParam();
    const std::string after = c.gone ? "gone" : "changed";
    advance(10);
    tap("playbtn");
    advance(1500);
    // Stops here if the start has not reached the first page, as the later results would then say
    // nothing about the card.
    ASSERT_EQ(label(), "p1");
    // The first look matters as much as the second: without it, a card drawn in its changed state
    // from the beginning would pass.
    EXPECT_EQ(card(), "first");
    EXPECT_EQ(closeUp(), "first");
    // A flag that cannot be set ends the test and is named in the message. At this point the main
    // clip stands on the close-up's scene, so the looks below go to the page and then back to the
    // scene with the flags already in place.
    for (const char* f : c.flags) ASSERT_TRUE(var().set(f, true)) << f;
    EXPECT_EQ(card(), after);
    EXPECT_EQ(closeUp(), after);
}

// Short names for the build functions, shared by the rows of both tables below. Game 5 has no row
// in either, so it has no entry here.
const Build g1 = game01::build, g2 = game02::build, g3 = game03::build, g4 = game04::build, g6 = game06::build;
const Build g7 = game07::build, g8 = game08::build, g9 = game09::build, g10 = game10::build;

// The lambda names each test after its card's symbol, so a symbol may appear in only one row and
// must hold just letters, digits or underscores; googletest rejects duplicate names. Flag names
// belong to a game, not to the table: "hit1" stands in rows of both game 3 and game 7, each run
// against its own game.
INSTANTIATE_TEST_SUITE_P(
    Games, OverviewCards,
    ::testing::Values(
        // Locks that open on their code.
        CardCase{"Game1", g1, "p2", "G1CardSafe", "p16", "Symbol59_141", {"code_213Hitted"}},
        CardCase{"Game1", g1, "p3", "G1CardNumberBox", "p14", "Symbol47_5", {"code_143807Hitted"}},
        CardCase{"Game1", g1, "p3", "G1CardLetterChest", "p26", "Symbol63_135", {"code_wxyzHitted"}},
        CardCase{"Game1", g1, "p3", "G1CardSmallBox", "p19", "gfdf_19", {"code_1234Hitted"}},
        CardCase{"Game3", g3, "p2", "G3CardBlueBox", "p10", "Symbol13copy2_82", {"check1"}},
        CardCase{"Game3", g3, "p2", "G3CardGreenBox", "p16", "Symbol19_12", {"check2"}},
        CardCase{"Game3", g3, "p1", "G3CardYellowBox", "p28", "Symbol75_138", {"check3"}},
        CardCase{"Game3", g3, "p2", "G3CardRedBox", "p25", "Symbol62_118", {"check4"}},
        CardCase{"Game3", g3, "p3", "G3CardPurpleBox", "p30", "Symbol54_97", {"check5"}},
        CardCase{"Game4", g4, "p1", "G4CardDigitBox", "p9", "afG_111", {"check4"}},
        CardCase{"Game4", g4, "p1", "G4CardCashBox", "p25", "ssah_73", {"check6"}},
        CardCase{"Game4", g4, "p2", "G4CardIronBox", "p14", "sdsdsf_119", {"check5"}},
        CardCase{"Game4", g4, "p2", "G4CardBigSafe", "p31", "hdfghfhhfh_88", {"check15"}},
        CardCase{"Game4", g4, "p3", "G4CardSunMoonBox", "p15", "gfdf_128", {"check8"}},
        CardCase{"Game4", g4, "p3", "G4CardLightPanel", "p22", "ftr_124", {"check10"}},
        CardCase{"Game4", g4, "p3", "G4CardNumberSafe", "p24", "Symbol55_78", {"check13"}},
        CardCase{"Game4", g4, "p2", "G4CardCircleLock", "p23", "door1",
                 {"circle1_hitted", "circle2_hitted", "check11"}},
        CardCase{"Game6", g6, "p1", "G6CardWallLock", "p9", "Symbol9_154", {"lockOpen1"}},
        CardCase{"Game6", g6, "p2", "G6CardSwitchLock", "p13", "Symbol53_97", {"lockOpen6"}},
        CardCase{"Game6", g6, "p3", "G6CardPaperLock", "p15", "Symbol11_90", {"coloropen1"}},
        CardCase{"Game6", g6, "p4", "G6CardOwlLock", "p18", "Symbol37_129", {"coloropen5"}},
        CardCase{"Game6", g6, "p4", "G6CardNoteLock", "p21", "Symbol27copy_135", {"coloropen3"}},
        CardCase{"Game6", g6, "p5", "G6CardLampLock", "p24", "Symbol7_113", {"coloropen"}},
        CardCase{"Game7", g7, "p1", "G7CardRedLock", "p20", "Symbol12copy_70", {"check1"}},
        CardCase{"Game7", g7, "p2", "G7CardBrownLock", "p29", "Symbol9_145", {"check3"}},
        CardCase{"Game7", g7, "p3", "G7CardBlueLock", "p17", "Symbol37_16", {"check4"}},
        CardCase{"Game7", g7, "p3", "G7CardGreenLock", "p34", "Symbol40_152", {"check5"}},
        CardCase{"Game7", g7, "p4", "G7CardOrangeLock", "p21", "Symbol51_137", {"check8"}},
        CardCase{"Game7", g7, "p4", "G7CardPurpleLock", "p25", "Symbol59_79", {"check9"}},
        CardCase{"Game7", g7, "p4", "G7CardSafe", "p15", "Symbol50_113", {"check7"}},
        CardCase{"Game8", g8, "p1", "G8CardNumberLock", "p29", "Symbol6_87", {"lockOpen1"}},
        CardCase{"Game8", g8, "p3", "G8CardCoinLock", "p25", "Symbol56_156", {"lockOpen2"}},
        CardCase{"Game8", g8, "p2", "G8CardLetterLock", "p33", "Symbol17_150", {"lockOpen3"}},
        CardCase{"Game8", g8, "p3", "G8CardTilePanel27", "p18", "Symbol38_131", {"lockOpen4"}},
        CardCase{"Game8", g8, "p2", "G8CardColourLock", "p35", "Symbol46_115", {"lockOpen5"}},
        CardCase{"Game8", g8, "p4", "G8CardNoteLock", "p23", "Symbol18_94", {"lockOpen6"}},
        CardCase{"Game8", g8, "p4", "G8CardTilePanel18", "p28", "Symbol59_120", {"lockOpen7"}},
        CardCase{"Game9", g9, "p1", "G9CardNumberLock", "p10", "Symbol20_113", {"lockOpen1"}},
        CardCase{"Game9", g9, "p2", "G9CardArrowLock", "p14", "Symbol26_80", {"lockOpen2"}},
        CardCase{"Game9", g9, "p3", "G9CardCardLock", "p18", "Symbol38_83", {"lockOpen3"}},
        CardCase{"Game9", g9, "p5", "G9CardDiceLock", "p23", "Symbol39_109", {"lockOpen4"}},
        CardCase{"Game9", g9, "p6", "G9CardHeartLock", "p29", "Symbol33_119", {"lockOpen5"}},
        CardCase{"Game10", g10, "p1", "G10CardNumberLock", "p7", "Symbol2_12", {"lockOpen1"}},
        CardCase{"Game10", g10, "p1", "G10CardPetalLock", "p8", "Symbol6_32", {"lockOpen2"}},
        CardCase{"Game10", g10, "p1", "G10CardEightWheelLock", "p9", "Symbol3_15", {"lockOpen3"}},
        CardCase{"Game10", g10, "p2", "G10CardCandleLock", "p12", "Symbol12_91", {"lockOpen4"}},
        CardCase{"Game10", g10, "p3", "G10CardBlueNumberLock", "p16", "Symbol18_114", {"lockOpen5"}},
        CardCase{"Game10", g10, "p4", "G10CardColourLock", "p27", "Symbol26_173", {"lockOpen6"}},
        CardCase{"Game10", g10, "p4", "G10CardButtonPanel", "p28", "Symbol21_136", {"lockOpen8"}},
        CardCase{"Game10", g10, "p5", "G10CardBox", "p32", "Symbol25_197", {"p32End"}},
        // Things moved, opened, lit or broken.
        CardCase{"Game3", g3, "p3", "G3CardPot", "p11", "Symbol20_113", {"hit1"}},
        CardCase{"Game3", g3, "p5", "G3CardRug", "p21", "Symbol79_124", {"hit2"}},
        CardCase{"Game3", g3, "p2", "G3CardDrawers", "p8", "door1", {"key1_hitted"}},
        CardCase{"Game3", g3, "p5", "G3CardTin", "p14", "door1", {"key2_hitted"}},
        CardCase{"Game3", g3, "p1", "G3CardJar", "p17", "door1", {"hammer_hitted"}},
        CardCase{"Game3", g3, "p1", "G3CardParcel", "p27", "door1", {"knife_hitted"}},
        CardCase{"Game4", g4, "p3", "G4CardPot", "p19", "sssfgkj_15", {"hit3"}},
        CardCase{"Game4", g4, "p2", "G4CardRug", "p32", "ddsjkl__81", {"hit4"}},
        CardCase{"Game4", g4, "p2", "G4CardFireplace", "p11", "door1", {"fire_hitted"}},
        CardCase{"Game6", g6, "p1", "G6CardSideDrawer", "p7", "Symbol74_23", {"drawopen1"}},
        CardCase{"Game6", g6, "p1", "G6CardBlueDrawer", "p8", "draw2_mc", {"key2Hitted"}},
        CardCase{"Game6", g6, "p2", "G6CardRedDrawer", "p11", "draw1_mc", {"key1Hitted"}},
        CardCase{"Game7", g7, "p1", "G7CardDrawer", "p12", "Symbol42_23", {"hit1"}},
        CardCase{"Game7", g7, "p2", "G7CardPot", "p9", "Symbol26_12", {"hit2"}},
        CardCase{"Game7", g7, "p2", "G7CardLamp", "p33", "Symbol11_108", {"hit3"}},
        CardCase{"Game7", g7, "p3", "G7CardRug", "p23", "Symbol28copy3_110", {"hit4"}},
        CardCase{"Game7", g7, "p4", "G7CardVase", "p31", "Symbol62_134", {"hit5"}},
        CardCase{"Game7", g7, "p6", "G7CardCrate", "p11", "Symbol63_104", {"hit6"}},
        CardCase{"Game7", g7, "p2", "G7CardCabinet", "p13", "door1", {"key1_hitted"}},
        CardCase{"Game7", g7, "p1", "G7CardGlass", "p14", "door1", {"hammer_hitted"}},
        CardCase{"Game7", g7, "p4", "G7CardChest", "p27", "door1", {"key2_hitted"}},
        CardCase{"Game8", g8, "p5", "G8CardPot", "p20", "Symbol72_81", {"ball7Click"}},
        CardCase{"Game9", g9, "p3", "G9CardPictureFrame", "p8", "anim1", {"mirrorHitted"}},
        CardCase{"Game9", g9, "p4", "G9CardCandle", "p27", "anim5", {"mstickHitted"}},
        CardCase{"Game9", g9, "p2", "G9CardSmallChest", "p28", "anim6", {"key1Hitted"}},
        CardCase{"Game9", g9, "p2", "G9CardIronCabinet", "p32", "anim8", {"key2Hitted"}},
        CardCase{"Game9", g9, "p5", "G9CardParcel", "p31", "anim7", {"knifeHitted"}},
        CardCase{"Game10", g10, "p3", "G10CardPillow", "p20", "Symbol22_144", {"pillowClick"}},
        CardCase{"Game10", g10, "p4", "G10CardClock", "p24", "Symbol30_147", {"clockClick"}},
        // Trays and boards filled whole (their cards show each piece in its place), puzzles
        // solved, lamps lit, marks made.
        CardCase{"Game1", g1, "p3", "G1CardPlacedCup3", "p7", "board", {"cup1Hitted", "cup2Hitted", "cup3Hitted"}},
        CardCase{"Game1", g1, "p1", "G1CardPlacedColor3", "p12", "board",
                 {"color1Hitted", "color2Hitted", "color3Hitted"}},
        CardCase{"Game1", g1, "p2", "G1CardPlacedFlower4", "p15", "board",
                 {"flower1Hitted", "flower2Hitted", "flower3Hitted", "flower4Hitted"}},
        CardCase{"Game1", g1, "p2", "G1CardPlacedRound3", "p23", "board",
                 {"round1Hitted", "round2Hitted", "round3Hitted"}},
        CardCase{"Game3", g3, "p5", "G3CardBulb4", "p19", "door1",
                 {"bulb1_hitted", "bulb2_hitted", "bulb3_hitted", "bulb4_hitted", "plate_hitted"}},
        CardCase{"Game3", g3, "p5", "G3CardBall7", "p31", "door1",
                 {"ball1_hitted", "ball2_hitted", "ball3_hitted", "ball4_hitted",
                  "ball5_hitted", "ball6_hitted", "ball7_hitted"}},
        CardCase{"Game4", g4, "p1", "G4CardBiscuit9", "p28", "door1",
                 {"biscuit1_hitted", "biscuit2_hitted", "biscuit3_hitted", "biscuit4_hitted", "biscuit5_hitted",
                  "biscuit6_hitted", "biscuit7_hitted", "biscuit8_hitted", "biscuit9_hitted"}},
        CardCase{"Game9", g9, "p1", "G9CardHeart2", "p22", "anim3/h2", {"heart1Hitted", "heart2Hitted"}, false, true},
        CardCase{"Game3", g3, "p3", "G3CardLamp4", "p29", "Symbol24_157/mc4", {"b4_hitted"}},
        CardCase{"Game8", g8, "p3", "G8CardSheet", "p22", "anim4", {"inkHitted"}},
        CardCase{"Game6", g6, "p2", "G6CardPink3", "p14", "stonepuzzle",
                 {"orange1Hitted", "orange2Hitted", "orange3Hitted", "pink1Hitted", "pink2Hitted", "pink3Hitted"}},
        CardCase{"Game1", g1, "p2", "G1CardSwapTokens", "p20", "Symbol25_24", {"puzz2Hitted"}},
        CardCase{"Game2", g2, "p2", "G2CardTiles", "p13", "Symbol13_123", {"code_puzz1"}},
        CardCase{"Game4", g4, "p2", "G4CardRing", "p27", "Symbol49_107", {"code_puzz1"}},
        CardCase{"Game6", g6, "p5", "G6CardTiles", "p26", "Symbol28copy_174", {"coloropen6"}},
        CardCase{"Game7", g7, "p1", "G7CardStar4", "p16", "door1",
                 {"star1_hitted", "star2_hitted", "star3_hitted", "star4_hitted"}},
        CardCase{"Game7", g7, "p2", "G7CardBall4", "p28", "door1",
                 {"ball1_hitted", "ball2_hitted", "ball3_hitted", "ball4_hitted"}},
        CardCase{"Game7", g7, "p5", "G7CardPiece8", "p35", "door1",
                 {"piece1_hitted", "piece2_hitted", "piece3_hitted", "piece4_hitted",
                  "piece5_hitted", "piece6_hitted", "piece7_hitted", "piece8_hitted"}},
        CardCase{"Game6", g6, "p3", "G6CardOwl4", "p16", "owl_mc", {"owlHitted1", "owlHitted2", "owlHitted3", "owlHitted"}},
        CardCase{"Game1", g1, "p3", "G1CardGlassCase", "p27", "board", {"hammerHitted"}},
        CardCase{"Game1", g1, "p3", "G1CardParcel", "p18", "board", {"knifeHitted"}},
        // What a holder gives away.
        CardCase{"Game4", g4, "p1", "G4CardJarBiscuit", "p13", "Symbol14_136/biscuit1", {"biscuit1_taken"}, true},
        CardCase{"Game9", g9, "p2", "G9CardMirror", "p7", "mirror", {"mirrorTaken"}, true}),
    [](const ::testing::TestParamInfo<CardCase>& i) { return std::string(i.param.card); });

// A board filled slot by slot lights its slots by how many pieces are in (or by each
// piece's own number); its card lights the same slots after every drop.
struct CountCase {
    // A row for a board whose pieces are really dragged in, one after another. The length of order
    // is also the number of slots, so both readers below loop from 1 to that length.
    const char* game;
    Build build;
    const char* page;     // the overview page of the card
    const char* card;     // the card's art symbol
    const char* scene;    // the board's scene
    const char* board;    // the board, by path from the main clip
    const char* piece;    // the pieces' prefix: objects piece1 ... pieceN
    const char* markers;  // the board's and the card's marker prefix
    // The mixed order tells the two ways of lighting apart. With {3, 1, 4, 2}, the first drop
    // gives "2111" on a board that lights by count and "1121" on one that lights by piece number;
    // the card has to match whichever its board does.
    std::vector<int> order;  // the pieces by number, in drop order (every piece once)
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.game << " " << c.card; }

// Reads card and board into strings of the same form, one character a slot, so that they can be
// compared directly. The two are read differently: a card's marker is lit by its frame, a board's
// marker by being visible.
class OverviewCountCards : public RoomGameTest, public ::testing::WithParamInterface<CountCase> {
protected:
    void SetUp() override { start(GetParam().build, GetParam().game); }

    // Slot numbers start at 1, as in the art: prefix "s" and slot 3 give "s3".
    std::string marker(int k) const { return GetParam().markers + std::to_string(k); }
    // Per slot, 1 for empty and 2 for lit.
    std::string card() {
        rt().gotoAndStop(GetParam().page);
        mh::DisplayObject* c = bySymbol(&rt(), GetParam().card);
        if (!c) return "missing";
        std::string s;
        for (int k = 1; k <= int(GetParam().order.size()); ++k) {
            // Markers are looked up by name on the card itself, so they must be clips that carry
            // the same names as the board's markers.
            auto* m = dynamic_cast<mh::Clip*>(c->childByName(marker(k)));
            // Lit means standing on the last frame, provided that is not frame 1; a marker with a
            // single frame therefore stays "1". A marker that is absent or no clip gives "?",
            // which keeps the string's length and shows which slot is at fault.
            s += !m ? "?" : m->currentFrame() == m->totalFrames() && m->currentFrame() > 1 ? "2" : "1";
        }
        return s;
    }
    std::string closeUp() {
        rt().gotoAndStop(GetParam().scene);
        std::string s;
        for (int k = 1; k <= int(GetParam().order.size()); ++k)
            s += shown(find(std::string(GetParam().board) + "/" + marker(k))) ? "2" : "1";
        return s;
    }
};

// Starts from an empty board and compares after each drop, so a card that goes wrong only at some
// middle count is caught, and the trace names the piece that was dropped.
TEST_P(OverviewCountCards, LightsTheSlotsItsBoardLights) {
    const CountCase& c = GetParam();
    advance(10);
    tap("playbtn");
    advance(1500);
    ASSERT_EQ(label(), "p1");
    // One '1' for each slot: "1111" for a board of four.
    const std::string none(c.order.size(), '1');
    EXPECT_EQ(card(), none);
    EXPECT_EQ(closeUp(), none);
    for (size_t i = 0; i < c.order.size(); ++i) {
        const std::string piece = c.piece + std::to_string(c.order[i]);
        SCOPED_TRACE(piece);
        // The piece is handed over directly, with its taken flag, so the test need not play the
        // game up to where it is found.
        giveAs("O_" + piece, piece, rt().takenFlag(piece));
        // Needed in every round: card() left the main clip on the overview page at the end of the
        // round before, and the board must be on screen before its centre is taken and the piece
        // is dropped on it.
        rt().jump(c.scene);
        advance(100);
        dragTo(piece, centre(c.board));
        // Kept in a string because the card() call below moves the main clip away from the board.
        const std::string board = closeUp();
        // Each drop must light exactly one more slot, so the third leaves three. Without this
        // count, a drop that missed would leave card and board equally dark, and the comparison
        // below would still hold.
        EXPECT_EQ(std::count(board.begin(), board.end(), '2'), int(i) + 1) << board;
        EXPECT_EQ(card(), board);
    }
}

// The piece prefix and the marker prefix are separate columns: the pieces of G8CardShapeBoard are
// shape1 to shape4, its markers s1 to s4. Each order must name every piece once, since a repeated
// number would light no new slot and leave another piece untried.
INSTANTIATE_TEST_SUITE_P(
    Games, OverviewCountCards,
    ::testing::Values(
        CountCase{"Game8", g8, "p1", "G8CardShapeBoard", "p24", "anim5", "shape", "s", {3, 1, 4, 2}},
        CountCase{"Game8", g8, "p5", "G8CardBallBoard", "p37", "anim7", "ball", "b", {10, 2, 7, 1, 9, 3, 8, 4, 6, 5}},
        CountCase{"Game9", g9, "p6", "G9CardBallBoard", "p17", "anim2", "ball", "b", {4, 2, 5, 1, 3}},
        CountCase{"Game9", g9, "p1", "G9CardCircleBoard", "p24", "anim4", "circle", "c", {3, 1, 4, 2}},
        CountCase{"Game9", g9, "p2", "G9CardRoundsBoard", "p35", "anim9", "round", "r", {5, 3, 1, 4, 2}}),
    [](const ::testing::TestParamInfo<CountCase>& i) { return std::string(i.param.card); });

}  // namespace
