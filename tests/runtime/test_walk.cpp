// The walkthrough on the fixture: the walkthrough button, the drop-down panel's text
// and close buttons for each panel kind, the scroller's thumb scrolling the hint
// text, its limits, its close and the place it keeps.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"
#include "fx_items.h"
#include "mh/art.h"
#include "mh/stage.h"
#include "room/RoomRuntime.h"
#include "room/walk.h"

namespace {

using fixture::Harness;
namespace items = fixture::items;

// Added to a time at which a movement should be over, so that the frame which finishes it has run;
// taken off, it stays just short of the end.
constexpr int64_t kFrame = 34;  // one frame and a little

// Some panels hold their buttons directly and others inside an inner body clip, so the direct
// child is tried first and the body second.
mh::DisplayObject* panelChild(Harness& h, const std::string& name) {
    if (auto* o = h.find("walkBg/" + name)) return o;
    return mh::findPath(h.find("walkBg"), "@FxPanelBody/" + name);
}

// Throws where a cast would give null, so the tests can use the reference without a check and a
// wrong class fails with a clear message.
room::WalkthroughScroller& scroller(Harness& h) {
    auto* s = dynamic_cast<room::WalkthroughScroller*>(h.find("walk"));
    if (!s) throw std::runtime_error("walk is no WalkthroughScroller");
    return *s;
}

// Presses at the middle of the object in stage coordinates, so the press goes through the stage's
// own hit test and something lying on top would take it. The assert leaves only this helper; the
// calling test goes on.
void tapAt(Harness& h, mh::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    const mh::Point p = o->bounds(nullptr, true).centre();
    h.stage().pointerDown(p);
    h.stage().pointerUp(p);
}

double panelY(Harness& h) { return h.find("walkBg")->y(); }
double textX(Harness& h) { return h.find("walk")->x(); }

struct Kind {
    int game;
    room::PanelKind kind;
    int64_t outMs;  // the scroller's close
};
// One game for each panel kind. The test asserts the kind first, so a changed profile fails there
// and not in some later timing.
const Kind kKinds[] = {{1, room::PanelKind::DropDownWithControls, 500},
                       {2, room::PanelKind::DropDown, 500},
                       {9, room::PanelKind::SlideIn, 300}};

class WalkEachKind : public ::testing::TestWithParam<Kind> {};

TEST_P(WalkEachKind, TheButtonsMoveThePanelAndTheTextAsTheKindSays) {
    const Kind k = GetParam();
    Harness h(fixture::gameProfile(k.game));
    ASSERT_EQ(h.rt().profile().panelKind, k.kind);
    items::startPlay(h);
    EXPECT_EQ(textX(h), room::walk::kTextOut);
    const bool panel = k.kind != room::PanelKind::SlideIn;
    // The slide-in kind has no panel at all, only the text. panelY must not be called for it,
    // since it uses walkBg without a check.
    EXPECT_EQ(h.find("walkBg") != nullptr, panel);
    if (panel) {
        EXPECT_EQ(panelY(h), room::walk::kPanelUp);
    }

    h.tap("walkthrough");
    if (!panel) {
        h.advance(100);
        // Half way through the 0.2 s slide the text must be strictly between its two places, which
        // rules out a jump straight to the end.
        EXPECT_GT(textX(h), room::walk::kTextOut);
        EXPECT_LT(textX(h), 0);
        h.advance(100 + kFrame);
        EXPECT_EQ(textX(h), 0) << "in within 0.2 s";
    } else {
        h.advance(500);
        EXPECT_GT(panelY(h), room::walk::kPanelUp);
        EXPECT_NE(panelY(h), 0);
        h.advance(500 + kFrame);
        EXPECT_EQ(panelY(h), 0) << "down after 1 s";
        EXPECT_EQ(textX(h), room::walk::kTextOut);

        tapAt(h, panelChild(h, "textBtn"));
        h.advance(500 + kFrame);
        // Only the panel with controls goes up when its text button is tapped; the plain one stays
        // down behind the text. After 534 ms the rise is over but the text, which takes a second,
        // is still on its way.
        const bool raises = k.kind == room::PanelKind::DropDownWithControls;
        EXPECT_EQ(panelY(h), raises ? room::walk::kPanelUp : 0.0);
        EXPECT_NE(textX(h), 0) << "the text takes a second";
        h.advance(500);
        EXPECT_EQ(textX(h), 0);
    }
    // The scroller's own close.
    tapAt(h, h.find("walk/closeBtn"));
    // Brackets the closing time from both sides: for 500 ms the text is still moving at 466 and
    // out at 534, for 300 ms at 266 and 334.
    h.advance(k.outMs - kFrame);
    EXPECT_GT(textX(h), room::walk::kTextOut);
    h.advance(2 * kFrame);
    EXPECT_EQ(textX(h), room::walk::kTextOut);
    if (k.kind == room::PanelKind::DropDown) {
        EXPECT_EQ(panelY(h), 0) << "down until its close button";
        tapAt(h, panelChild(h, "closeBtn"));
        // Half of the panel's half-second rise, so it has to be between its two places here.
        h.advance(250);
        EXPECT_LT(panelY(h), 0);
        EXPECT_GT(panelY(h), room::walk::kPanelUp);
        h.advance(250 + kFrame);
        EXPECT_EQ(panelY(h), room::walk::kPanelUp);
    }
}

TEST_P(WalkEachKind, TheThumbScrollsTheTextWithinTheTrack) {
    const Kind k = GetParam();
    Harness h(fixture::gameProfile(k.game));
    items::startPlay(h);
    room::WalkthroughScroller& s = scroller(h);
    mh::DisplayObject* thumb = h.find("walk/thumb");
    mh::DisplayObject* track = h.find("walk/track");
    mh::DisplayObject* content = h.find("walk/content");
    mh::DisplayObject* window = h.find("walk/window");
    // The limits come from the art: the thumb's y runs over the full height of the track, and the
    // text can travel by as much as it is taller than the window. Changing the track or the window
    // in the art moves these with it.
    EXPECT_EQ(s.topLimit, track->y());
    EXPECT_EQ(s.thumbRange, track->height());
    EXPECT_EQ(s.bottomLimit, track->y() + track->height());
    EXPECT_EQ(s.contentRange, content->height() - window->height());
    EXPECT_GT(s.contentRange, 100) << "the hint is long enough to scroll";
    EXPECT_EQ(content->mask(), window);
    EXPECT_TRUE(thumb->buttonMode());
    EXPECT_EQ(content->y(), window->y());

    h.find("walk")->setX(0);
    const mh::Point grip = h.centreOf("walk/thumb");
    h.stage().pointerDown(grip);
    // The move handler is on the stage and only there during a drag, so the thumb goes on
    // following when the pointer slips off it. The release has to take it away again.
    EXPECT_TRUE(h.stage().hasHandler(mh::Ev::Move, "stage_onMouseMove"));
    struct Step {
        double dy;        // pointer below the grip
        double thumbY;    // expected, in the scroller
    };
    // Each offset counts from the first grip and not from the step before, so 40 after 100 moves
    // the thumb back up. The last two go beyond the track and must stop at its ends.
    const Step steps[] = {{100, s.topLimit + 100}, {40, s.topLimit + 40}, {-300, s.topLimit}, {900, s.bottomLimit}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.dy);
        h.stage().pointerMove({grip.x, grip.y + st.dy});
        EXPECT_DOUBLE_EQ(thumb->y(), st.thumbY);
        // The share of the track covered, 0 at the top limit and 1 at the bottom one. The text
        // moves the other way, so at 1 it stands a whole contentRange above its starting place.
        const double pct = (st.thumbY - track->y()) / s.thumbRange;
        EXPECT_DOUBLE_EQ(s.scrollPercent, pct);
        EXPECT_DOUBLE_EQ(content->y(), window->y() - pct * s.contentRange);
    }
    // At the bottom the end of the text lies on the window's bottom edge.
    EXPECT_NEAR(content->bounds(h.find("walk")).bottom(), window->bounds(h.find("walk")).bottom(), 1e-6);
    // The pointer comes back from far below the track. The thumb must stand at 130 under the top
    // limit, which shows that the overshoot of the step before has not shifted the grip.
    h.stage().pointerMove({grip.x, grip.y + 130});
    h.stage().pointerUp(h.stage().pointer());
    EXPECT_FALSE(h.stage().hasHandler(mh::Ev::Move, "stage_onMouseMove"));
    EXPECT_FALSE(h.stage().hasHandler(mh::Ev::Release, "stage_onMouseUp"));
    const double held = thumb->y();
    const double text = content->y();
    EXPECT_DOUBLE_EQ(held, s.topLimit + 130);
    h.stage().pointerMove({grip.x, grip.y + 20});
    EXPECT_EQ(thumb->y(), held) << "released: the thumb stays";

    // Closed and opened again, the text is where it was left.
    tapAt(h, h.find("walk/closeBtn"));
    // Long enough for the slower close of 500 ms as well as for the 300 ms one.
    h.advance(600);
    ASSERT_EQ(textX(h), room::walk::kTextOut);
    if (k.kind == room::PanelKind::SlideIn) {
        h.tap("walkthrough");
    } else {
        h.tap("walkthrough");
        // The panel needs its full second to come down before its text button is tapped; the
        // slide-in kind brings the text in straight from the walkthrough button.
        h.advance(1100);
        tapAt(h, panelChild(h, "textBtn"));
    }
    h.advance(1100);
    EXPECT_EQ(textX(h), 0);
    EXPECT_EQ(thumb->y(), held);
    EXPECT_EQ(content->y(), text);
}

// In, the text's card lies wholly below the shell's banner band (50 high) and its
// home button (y 4..52, its stroke reaching 53.25), so that neither cuts its edge, and
// the parts it is built from lie inside it: the close button, the window and the
// thumb at either end of its track.
TEST_P(WalkEachKind, TheTextInLiesBelowTheShellBandWithItsPartsInside) {
    Harness h(fixture::gameProfile(GetParam().game));
    items::startPlay(h);
    h.find("walk")->setX(room::walk::kTextIn);
    mh::DisplayObject* back = mh::findPath(h.find("walk"), "@WalkScrollerBack");
    ASSERT_NE(back, nullptr);
    const mh::Rect card = back->bounds(nullptr, true);
    ASSERT_TRUE(card.valid);
    EXPECT_GT(card.y, 53.25);
    EXPECT_GE(card.x, 0);
    EXPECT_LE(card.right(), 800);
    EXPECT_GT(card.h, 300) << "room for the text";
    // Touching edges count as inside. An object without valid bounds fails, so an empty part
    // cannot pass.
    auto inside = [&](const mh::Rect& r) {
        return r.valid && r.x >= card.x && r.y >= card.y && r.right() <= card.right() && r.bottom() <= card.bottom();
    };
    room::WalkthroughScroller& s = scroller(h);
    mh::DisplayObject* thumb = h.find("walk/thumb");
    for (const char* part : {"closeBtn", "window", "track", "thumb"})
        EXPECT_TRUE(inside(h.find(std::string("walk/") + part)->bounds(nullptr, true))) << part;
    // Set directly and not by a drag, because only the place of the thumb at its lowest is being
    // checked.
    thumb->setY(s.bottomLimit);
    EXPECT_TRUE(inside(thumb->bounds(nullptr, true))) << "the thumb at the track's end";
}

INSTANTIATE_TEST_SUITE_P(Kinds, WalkEachKind, ::testing::ValuesIn(kKinds),
                         [](const auto& i) { return "Game" + std::to_string(i.param.game); });

TEST(WalkPanel, ATapWhileThePanelRisesDropsItAgainFromWhereItStands) {
    Harness h(fixture::gameProfile(2));
    items::startPlay(h);
    h.tap("walkthrough");
    h.advance(1100);
    tapAt(h, panelChild(h, "closeBtn"));
    h.advance(200);
    // 200 ms into the half-second rise. The asserts below make sure the panel is really on its
    // way, since otherwise the tap would only test a resting panel.
    const double mid = panelY(h);
    ASSERT_LT(mid, 0);
    ASSERT_GT(mid, room::walk::kPanelUp);
    h.tap("walkthrough");
    // The tap itself must not move the panel: the new drop starts from this height and not from
    // the top.
    EXPECT_EQ(panelY(h), mid);
    h.advance(kFrame);
    EXPECT_GT(panelY(h), mid) << "going down again";
    h.advance(1000);
    EXPECT_EQ(panelY(h), 0);
}

TEST(WalkPanel, TheButtonOnAPanelAlreadyDownMovesNothing) {
    Harness h(fixture::gameProfile(7));
    items::startPlay(h);
    h.tap("walkthrough");
    h.advance(1100);
    h.tap("walkthrough");
    // Checked frame by frame, because a drop wrongly started again from above would also end at 0
    // and a single check at the end would miss it.
    for (int i = 0; i < 10; ++i) {
        h.advance(kFrame);
        EXPECT_EQ(panelY(h), 0);
    }
}

TEST(WalkPanel, GameSixsWalkFuncDropsThePanel) {
    Harness h(fixture::gameProfile(6));
    items::startPlay(h);
    // Game 6 arms this button under the name walkFunc instead of goto_walk_fun, so this covers a
    // handler that the tests of the other games do not reach.
    h.tap("walkthrough");
    h.advance(1100);
    EXPECT_EQ(panelY(h), 0);
}

TEST(WalkPanel, NoPageChangeMovesTheWalkthrough) {
    Harness h(fixture::gameProfile(9));
    items::startPlay(h);
    h.tap("walkthrough");
    // Past the 0.2 s slide of this kind, so the text is at rest before the pages change and any
    // movement after that comes from the jump.
    h.advance(300);
    ASSERT_EQ(textX(h), 0);
    for (const char* page : {"p2", "p11", "p10", "p1"}) {
        h.rt().jump(page);
        EXPECT_EQ(textX(h), 0) << page;
    }
}

// ---- the common art ----

TEST(WalkCommonArt, BothPanelsAreWalkthroughPanelsWithTheirButtonsArmed) {
    mh::Stage st;
    mh::Library lib;
    room::registerRuntimeClasses(lib);
    for (const char* f : {"runtime", "walkthrough"}) lib.load(std::string(MH_TEST_ASSETS) + "/common/" + f + ".json");
    struct Row {
        const char* symbol;
        bool controls;
    };
    for (const Row r : {Row{"WalkthroughPanel", false}, Row{"WalkthroughPanelControls", true}}) {
        SCOPED_TRACE(r.symbol);
        auto panel = lib.createAs<room::WalkthroughPanel>(r.symbol);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->childByName("closeBtn")->hasHandler(mh::Ev::Tap, "closeFunc"));
        EXPECT_TRUE(panel->childByName("textBtn")->hasHandler(mh::Ev::Tap, "textFunc"));
        // Checked in both directions: the plain panel must not have these two controls, just as
        // the other must have them.
        for (const char* c : {"mute", "pauseBtn"}) EXPECT_EQ(panel->childByName(c) != nullptr, r.controls) << c;
        if (r.controls) {
            EXPECT_EQ(panel->childAs<mh::Clip>("mute")->totalFrames(), 2);
        }
        // Down at y 0 it fits the stage's width and lies wholly below the shell's
        // banner band (50 px high), so that its top edge shows.
        const mh::Rect box = panel->bounds(nullptr, true);
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.right(), 800);
        EXPECT_GE(box.y, 50);
        EXPECT_GT(box.bottom(), 150);
    }
    for (const char* part : {"WalkScrollerBack", "WalkWindow", "WalkTrack", "WalkThumb", "WalkCloseButton"})
        EXPECT_TRUE(lib.has(part)) << part;
}

}  // namespace
