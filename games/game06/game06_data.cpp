// Game 6's data: Var, page lists, placement of the content clips, the family rows of
// the content clips, and the drop, inspect and restore rows.
#include "game06.h"

#include "room/Navigation.h"
#include "room/Rules.h"
#include "room/zoom.h"

namespace game06 {

using namespace room::fam;

// Supplies the tables from which the room runtime plays this puzzle; almost no logic runs here.
// The tables are joined only by strings: a flag declared in declareVar is set by a drop rule or a
// clip row and read by another row's gate, and an instance name in placements is the target of a
// drop rule. Progress runs along those flags: hammer1 on the wall sets wallHitted, which gates the
// lock offering clue2, and the four owl flags gate the lock offering pinkstone1. A name changed in
// one table must therefore change in all the others that use it.
const std::vector<std::string>& objects() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The numbering has a gap: there is no clue4, and the fourth owl clue is clue5.
    static const std::vector<std::string> v = {
        "magnet1",    "key1",       "key2",       "key3",    "paper1",  "paper2",  "zoom1",   "hammer1",
        "tablet1",    "tablet2",    "tablet3",    "tabletbox1", "stone1", "stone2",  "stone3",  "pinkstone1",
        "pinkstone2", "pinkstone3", "clue1",      "clue2",   "clue3",   "clue5"};
    return v;
}

void declareVar(mh::VarRecord& v) {
    v.declare("Pause", false);
    v.declare("gameScore", 0.0);
    v.declare("cframe", 0.0);
    // The suffix has no underscore here, so magnet1 gets the flag magnet1Taken.
    for (const auto& o : objects()) v.declare(o + "Taken", false);
    // The box is not in objects(), so the loop above does not declare its flag; zoomTables() names
    // it in boxClose.
    v.declare("boxmcTaken", false);
    // The three tablet flags are spelled with an underscore because tabletBox() and the p34 drop
    // rule both build them with the suffix "_hitted".
    for (const char* f : {"magnet1Hitted", "key1Hitted", "key2Hitted", "key3Hitted", "wallHitted", "zoomHitted",
                          "tablet1_hitted", "tablet2_hitted", "tablet3_hitted"})
        v.declare(f, false);
    // One flag for each socket of the owl and of the stone board. The owl's fourth flag is plain
    // owlHitted, without a number.
    for (const char* f : {"owlHitted", "owlHitted1", "owlHitted2", "owlHitted3", "orange1Hitted", "orange2Hitted",
                          "orange3Hitted", "pink1Hitted", "pink2Hitted", "pink3Hitted"})
        v.declare(f, false);
    // These are mostly gates and steps on the way: the switch panel owns lockOpen3 to lockOpen5,
    // the frame code of p33 reads lockOpen7, and that of p35 sets lockOpen8.
    for (const char* f : {"colorclueseen", "lockOpen3", "lockOpen4", "lockOpen5", "lockOpen7", "lockOpen8",
                          "drawopen1", "seen1"})
        v.declare(f, false);
    // Solved flags of the six colour locks and, last, of the sliding tiles.
    for (const char* f : {"coloropen", "lockOpen1", "coloropen1", "coloropen5", "coloropen3", "lockOpen6",
                          "coloropen6"})
        v.declare(f, false);
}

// Scenes 6 to 31 appear exactly once each, under the page whose hotspots in navTables() lead to
// them. Moving a scene to another page means changing both tables, and pagePictures() too if an
// object lies there.
const std::vector<std::vector<int>>& pageScenes() {
    static const std::vector<std::vector<int>> v = {
        {}, {6, 7, 8, 9, 28, 29, 30}, {10, 11, 12, 13, 14, 31}, {15, 16, 17}, {18, 19, 20, 21}, {22, 23, 24, 25, 26, 27}};
    return v;
}

// Seven clips stand where the drop rules put them; the eleven others one to a scene,
// each lock on a scene apart from the clip or page that sets its gate.
const std::vector<Placement>& placements() {
    // For a row marked true, scene and instance must equal the first and third arguments of its
    // drop rule, odd spellings such as "puzle" included. The drop targets paper_mc and board6
    // belong to zoom pages p32 and p34 and have no row here.
    static const std::vector<Placement> v = {
        {"p6", "Symbol3_12", "Symbol3_12", false},              // colour-clue switch: colorclueseen
        {"p7", "Symbol74_23", "Symbol74_23", false},            // drawer: hammer1
        {"p8", "Symbol70_26", "draw2_mc", true},                // drawer 2 (key2): clue1
        {"p9", "Symbol9_154", "Symbol9_154", false},            // lock, gate wallHitted: clue2
        {"p11", "Symbol20copy_86", "draw1_mc", true},           // drawer 1 (key1): paper1
        {"p12", "Symbol64_164", "Symbol64_164", false},         // switch panel v1-v3
        {"p13", "Symbol53_97", "Symbol53_97", false},           // dial lock, gate the switches: tablet2
        {"p14", "Symbol92_105", "stonepuzzle", true},           // stone board: key3
        {"p15", "Symbol11_90", "Symbol11_90", false},           // lock, gate zoomHitted: clue5
        {"p16", "Symbol79_119", "owl_mc", true},                // the owl
        {"p18", "Symbol37_129", "Symbol37_129", false},         // lock, gate the owl: pinkstone1
        {"p21", "Symbol27copy_135", "Symbol27copy_135", false}, // lock, gate lockOpen8: pinkstone2
        {"p22", "Symbol31_140", "wall_mc", true},               // the wall (hammer1)
        {"p24", "Symbol7_113", "Symbol7_113", false},           // lock, gate colorclueseen: clue3
        {"p26", "Symbol28copy_174", "Symbol28copy_174", false}, // sliding tiles, gate seen1: pinkstone3
        {"p27", "Symbol77_159", "door_mc", true},               // exit door (key3)
        {"p28", "Symbol75_37", "puzle", true},                  // magnet box (magnet1): key1
        {"p30", "Symbol28_47", "Symbol28_47", false},           // marker of the solved tiles
    };
    return v;
}

// frameCode() replaces the plain frame of these scenes with one that also offers the object. These
// nine are the objects found without solving anything; the other thirteen are offered by clip rows
// in members().
const std::vector<std::pair<std::string, std::string>>& lyingObjects() {
    static const std::vector<std::pair<std::string, std::string>> v = {
        {"p10", "magnet1"}, {"p17", "stone3"},     {"p19", "key2"},   {"p20", "tablet1"}, {"p23", "zoom1"},
        {"p25", "paper2"},  {"p29", "tabletbox1"}, {"p30", "stone1"}, {"p31", "stone2"}};
    return v;
}

// Holds the same nine objects as lyingObjects(), each under the page that lists its scene: stone1
// lies on p30, which belongs to page 1. The page frame hides a picture once the object's taken
// flag is set.
const std::vector<std::pair<int, std::string>>& pagePictures() {
    static const std::vector<std::pair<int, std::string>> v = {
        {1, "stone1"}, {1, "tabletbox1"}, {2, "magnet1"}, {2, "stone2"}, {3, "stone3"},
        {4, "tablet1"}, {4, "key2"},      {5, "zoom1"},   {5, "paper2"}};
    return v;
}

namespace {

// Game 6's clips lock no input (the exit door aside) and finish on their last frame.
AnimStage quiet(FrameRef end, EndAction action = {}) {
    // The end may be a frame number or a label, as in quiet(8) and quiet("end"). Without an action
    // the clip offers nothing and sets no flag when it finishes.
    return AnimStage{.start = 2, .end = std::move(end), .bracket = Bracket::none(), .action = std::move(action)};
}

// The answer holds one face per wheel, so its length is also the number of wheels: {5, 8, 7, 6} is
// a lock of four. The callers differ in prefix, answer, gate, flag, clue and reward, but share the
// stage below.
CodeWheelLock colourLock(std::string prefix, std::vector<int> answer, Gate gate, std::string solved,
                         std::string clue, std::string reward) {
    CodeWheelLock l;
    l.form = CodeWheelLock::Form::Colour;
    l.prefix = std::move(prefix);
    l.answer = std::move(answer);
    l.gate = std::move(gate);
    l.solvedFlag = std::move(solved);
    // Empty for locks without a clue item. Otherwise it is an instance name also used in
    // zoomTables(), where the restore row for that item tests this lock's solved flag: paper_mc
    // goes with coloropen1, anim1 with coloropen3.
    l.clue = std::move(clue);
    l.stage = quiet(8, offer(std::move(reward)));
    return l;
}

// The socket and flag pairs must match those of the p16 drop rule, which decides the clue each
// socket takes.
SlotBoard owl() {
    SlotBoard b;
    b.form = SlotBoard::Form::Composite;
    b.sockets = {{"hit1_mc", "owlHitted1"}, {"hit2_mc", "owlHitted2"}, {"hit3_mc", "owlHitted3"},
                 {"hit4_mc", "owlHitted"}};
    // Start and end are both frame 2 and there is no reward; what the owl gives is its four flags,
    // which together gate the lock on p18.
    b.stage = quiet(2);
    return b;
}

SlotBoard stoneBoard() {
    SlotBoard b;
    b.form = SlotBoard::Form::Composite;
    // The flag is the socket name plus "Hitted", so orange1 uses orange1Hitted. The p14 drop rule
    // names the same six sockets and leaves their flags out.
    for (const char* s : {"orange1", "orange2", "orange3", "pink1", "pink2", "pink3"})
        b.sockets.push_back({s, std::string(s) + "Hitted"});
    b.stage = quiet(8, offer("key3"));
    return b;
}

// The three tablets are counted through tablet1_hitted to tablet3_hitted.
SlotBoard tabletBox() {
    SlotBoard b;
    b.form = SlotBoard::Form::Nested;
    b.prefix = "tablet";
    b.n = 3;
    b.flagSuffix = "_hitted";
    b.holder = "boxmc";
    // Setting seen1 at the end arms the sliding tiles on p26 and is also the flag that the box's
    // inspect row and boxClose in zoomTables() test.
    b.stage = quiet("end", EndAction{.setFlags = {"seen1"}});
    return b;
}

SlidingTilePuzzle slidingTiles() {
    SlidingTilePuzzle s;
    s.form = SlidingTilePuzzle::Form::Overlap;
    s.placePrefix = "hit";
    s.tokenPrefix = "mc";
    // Entry i lists the places next to place i + 1, with places numbered from 1. Links must run
    // both ways: place 2 lists 7, and place 7 lists 2.
    s.neighbours = {{2, 3}, {1, 4, 7}, {1, 4, 5}, {2, 3, 6, 7}, {3, 6}, {4, 5, 7}, {2, 4, 6}};
    // Six tokens on seven places leave place 7 free, so the first move can only come from its
    // neighbours 2, 4 or 6. The number of ones must equal tokens.
    s.startOccupied = {1, 1, 1, 1, 1, 1, 0};
    s.tokens = 6;
    s.gate = Gate("seen1");
    s.slideMs = 500;
    s.solveDelayMs = 500;
    // Also read by the marker on p30 and by the G6CardTiles row, which show the solved state
    // elsewhere.
    s.solvedFlag = "coloropen6";
    s.clue = "boxmc";
    s.stage = quiet(8, offer("pinkstone3"));
    return s;
}

}  // namespace

// Each row ties an art symbol to the family that drives it, and loadArt() passes the whole list on
// with the art. Clips on the zoom pages and the cards have rows here though placements() does not
// list them.
const std::vector<Member>& members() {
    // A target's first string is the flag it waits for, and that flag is set by the matching row
    // in dropRules(). For example, key1 dropped on draw1_mc goes with key1Hitted, whose clip plays
    // frames 2 to 15 and then offers paper1.
    static const std::vector<Member> v = {
        // Single-object targets.
        {"Symbol75_37", UseTarget{"magnet1Hitted", quiet(23, offer("key1")), {}}},
        {"Symbol20copy_86", UseTarget{"key1Hitted", quiet(15, offer("paper1")), {}}},
        {"Symbol70_26", UseTarget{"key2Hitted", quiet(21, offer("clue1")), {}}},
        {"Symbol31_140", UseTarget{"wallHitted", quiet(28), {}}},
        {"Symbol84_198", UseTarget{"zoomHitted", quiet(16), {}}},
        // The exit: input off on 2, on again on 24, the game ends 500 ms after 25.
        {"Symbol77_159", ExitDoor{.body = UseTarget{"key3Hitted",
                                                    AnimStage{.start = 2, .end = 25, .bracket = Bracket::frames(2, 24),
                                                              .action = {}},
                                                    {}},
                                  .delayMs = 500,
                                  .hideBack = false}},
        // Boards.
        {"Symbol79_119", owl()},
        {"Symbol92_105", stoneBoard()},
        {"iuoyuiyfiufty_211", tabletBox()},
        // Press clips.
        {"Symbol74_23", PressReveal{.form = PressReveal::Form::Self, .flag = "drawopen1", .hotspot = "", .page = "",
                                    .stage = quiet(10, offer("hammer1"))}},
        {"Symbol3_12", PressReveal{.form = PressReveal::Form::Switch, .flag = "colorclueseen", .hotspot = "", .page = "",
                                   .stage = quiet(20)}},
        {"Symbol61_205", OneShotAnimation{.form = OneShotAnimation::Form::PageRestored, .flag = "lockOpen7",
                                          .stage = quiet(20, offer("tablet3")), .twoStages = {}}},
        {"Symbol28_47", StateMarker{"coloropen6", 8}},
        {"Symbol64_164", SwitchPanel{.form = SwitchPanel::Form::Turn, .switches = {"v1", "v2", "v3"},
                                     .flags = {"lockOpen3", "lockOpen4", "lockOpen5"}, .lamps = {}}},
        // The six locks.
        {"Symbol7_113", colourLock("color", {1, 3, 2}, Gate("colorclueseen"), "coloropen", "", "clue3")},
        {"Symbol9_154", colourLock("color", {5, 3, 2}, Gate("wallHitted"), "lockOpen1", "", "clue2")},
        {"Symbol11_90", colourLock("color", {7, 2, 4}, Gate("zoomHitted"), "coloropen1", "paper_mc", "clue5")},
        {"Symbol37_129", colourLock("color", {5, 8, 7, 6},
                                    Gate::allOf({"owlHitted", "owlHitted1", "owlHitted2", "owlHitted3"}), "coloropen5",
                                    "", "pinkstone1")},
        {"Symbol27copy_135", colourLock("color", {3, 5, 4}, Gate("lockOpen8"), "coloropen3", "anim1", "pinkstone2")},
        {"Symbol53_97", colourLock("c", {2, 1, 4}, Gate::allOf({"lockOpen3", "lockOpen4", "lockOpen5"}), "lockOpen6",
                                   "", "tablet2")},
        // The sliding tiles.
        {"Symbol28copy_174", slidingTiles()},
        // The Cracked wall card shows its crack until the hammer has opened the wall.
        {"G6CardCrack", TakenItemPicture{"", "wallHitted"}},
        // The locks' and drawers' cards show them open once opened.
        {"G6CardWallLock", StateMarker{"lockOpen1"}},
        {"G6CardSwitchLock", StateMarker{"lockOpen6"}},
        {"G6CardPaperLock", StateMarker{"coloropen1"}},
        {"G6CardOwlLock", StateMarker{"coloropen5"}},
        {"G6CardNoteLock", StateMarker{"coloropen3"}},
        {"G6CardLampLock", StateMarker{"coloropen"}},
        {"G6CardSideDrawer", StateMarker{"drawopen1"}},
        {"G6CardBlueDrawer", StateMarker{"key2Hitted"}},
        {"G6CardRedDrawer", StateMarker{"key1Hitted"}},
        {"G6CardOrange1", StateMarker{"orange1Hitted"}},
        {"G6CardOrange2", StateMarker{"orange2Hitted"}},
        {"G6CardOrange3", StateMarker{"orange3Hitted"}},
        {"G6CardPink1", StateMarker{"pink1Hitted"}},
        {"G6CardPink2", StateMarker{"pink2Hitted"}},
        {"G6CardPink3", StateMarker{"pink3Hitted"}},
        {"G6CardTiles", StateMarker{"coloropen6"}},
        {"G6CardOwl1", StateMarker{"owlHitted1"}},
        {"G6CardOwl2", StateMarker{"owlHitted2"}},
        {"G6CardOwl3", StateMarker{"owlHitted3"}},
        {"G6CardOwl4", StateMarker{"owlHitted"}},
        // The hit areas of the targets.
        {"G6HitArea", DropZone{}},
    };
    return v;
}

std::shared_ptr<const room::DropRuleTable> dropRules() {
    using namespace room;
    using C = CompositeRule::Choice;
    // Unlike the static lists, a new table is made on each call and handed over as shared and
    // read-only.
    auto t = std::make_shared<DropRuleTable>();
    // hammer1 and zoom1 name their flags because the clips wait for wallHitted and zoomHitted,
    // which are not built from the object's name. On the owl each clue fits one socket only, so
    // clue2 goes to hit4_mc alone. On the stone board any of a colour's three stones fits any of
    // its three sockets.
    t->rows = {
        SingleItemRule("p28", "magnet1", "puzle").area("hitmc"),
        SingleItemRule("p11", "key1", "draw1_mc").area("hitmc"),
        SingleItemRule("p8", "key2", "draw2_mc").area("hitmc"),
        SingleItemRule("p22", "hammer1", "wall_mc").area("hitmc").flag("wallHitted"),
        CompositeRule("p16", "owl_mc", C::Fixed)
            .socket("hit4_mc", {"clue2"}, "owlHitted")
            .socket("hit1_mc", {"clue3"}, "owlHitted1")
            .socket("hit2_mc", {"clue1"}, "owlHitted2")
            .socket("hit3_mc", {"clue5"}, "owlHitted3")
            .jumpTo2(),
        CompositeRule("p14", "stonepuzzle", C::FirstFree)
            .socket("orange1", {"stone1", "stone2", "stone3"})
            .socket("orange2", {"stone1", "stone2", "stone3"})
            .socket("orange3", {"stone1", "stone2", "stone3"})
            .socket("pink1", {"pinkstone1", "pinkstone2", "pinkstone3"})
            .socket("pink2", {"pinkstone1", "pinkstone2", "pinkstone3"})
            .socket("pink3", {"pinkstone1", "pinkstone2", "pinkstone3"}),
        SingleItemRule("p27", "key3", "door_mc").area("hitmc"),
        SingleItemRule("p32", "zoom1", "paper_mc").flag("zoomHitted"),
        SetPieceRule("p34", "tablet", 3, "board6").area("boxmc").holder("boxmc").suffix("_hitted"),
    };
    return t;
}

std::shared_ptr<const room::NavTables> navTables() {
    using G = room::HotspotGroup;
    auto t = std::make_shared<room::NavTables>();
    // Hotspot hitK leads to scene K + 5.
    auto scenes = [](int first, int last) {
        // Keys are hotspot numbers: scenes(23, 25) gives 23 to p28, 24 to p29 and 25 to p30.
        std::map<int, std::string> m;
        for (int k = first; k <= last; ++k) m[k] = "p" + std::to_string(k + 5);
        return m;
    };
    // Must be called with the same range as scenes(), so that every hotspot name has a destination
    // under its number.
    auto names = [](int first, int last) {
        std::vector<std::string> v;
        for (int k = first; k <= last; ++k) v.push_back("hit" + std::to_string(k));
        return v;
    };
    // Page 1's hotspots appear twice, under page 0 for the set-up frame and under page 1 for its
    // own frame, so a change to one pair belongs in the other as well. Together the groups reach
    // p6 to p31; the zoom pages from p32 on are opened through the inspect rows instead.
    t->groups = {
        // Armed by the set-up frame on page 1.
        G::byNumber("hitfuns", 0, names(1, 4), scenes(1, 4)),
        G::byNumber("hitfuns1", 0, names(23, 25), scenes(23, 25)),
        // Armed by the page frames.
        G::byNumber("hitfuncs", 1, names(1, 4), scenes(1, 4)),
        G::byNumber("hitfuns31", 1, names(23, 25), scenes(23, 25)),
        G::byNumber("hitfun1", 2, names(5, 9), scenes(5, 9)),
        G::byNumber("kdfun", 2, names(26, 26), scenes(26, 26)),
        G::byNumber("hitfun11", 3, names(10, 12), scenes(10, 12)),
        G::byNumber("hitfun4", 4, names(13, 16), scenes(13, 16)),
        G::byNumber("hitfun5", 5, names(17, 22), scenes(17, 22)),
    };
    return t;
}

std::shared_ptr<const room::ZoomTables> zoomTables() {
    using room::InspectRule;
    using room::RestoreRule;
    auto t = std::make_shared<room::ZoomTables>();
    // An inspect row pairs an inventory object with the clip shown on its zoom page, as paper1
    // with paper_mc on p32. Opening p35 with paper2 matters beyond the picture: that page's frame
    // code sets lockOpen8, the gate of the lock on p21.
    t->inspect = {
        InspectRule::consume({"tabletbox1", "fcc"}, "p33"),
        InspectRule::consume({"paper2", "anim1"}, "p35"),
        InspectRule::consume({"paper1", "paper_mc"}, "p32"),
        InspectRule::carry("tablet", "p34", "boxmc"),
        InspectRule::switched({"boxmc"}, "p34", "seen1"),
    };
    // The flag in each row marks the point where the item has served its purpose: the two papers
    // end with the locks they help to solve, and fcc ends when tablet3 has been taken, not merely
    // when the box is open.
    t->restore = {
        {{"p32"}, "coloropen1", RestoreRule::remove("paper_mc"), RestoreRule::giveBack("paper_mc")},
        {{"p33"}, "tablet3Taken", RestoreRule::remove("fcc"), RestoreRule::giveBack("fcc")},
        {{"p35"}, "coloropen3", RestoreRule::remove("anim1"), RestoreRule::giveBack("anim1")},
    };
    // The last string is a path, boxmc inside board6, the same pair the tablet drop rule uses as
    // holder and target.
    t->boxClose = room::BoxClose{"p34", "seen1", "boxmcTaken", "board6/boxmc"};
    return t;
}

}  // namespace game06
