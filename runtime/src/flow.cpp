// Screen flow: start screen, set-up frame, the faded change, the input lock,
// game over with the score, the game-over screen and play again.
#include <string>

#include "room/Inventory.h"
#include "room/Navigation.h"
#include "room/RoomRuntime.h"

namespace room {

namespace {

// Curtain timings, ms.
constexpr int64_t kCloseMs = 300;
constexpr int64_t kHoldMs = 100;
constexpr int64_t kOpenMs = 300;
constexpr int64_t kJumpMs = 301;

void fadeAlpha(mh::Stage& st, mh::DisplayObject* curtain, double to, int64_t ms) {
    if (!curtain) return;
    mh::TweenSpec t;
    t.to = {{mh::Prop::Alpha, to}};
    t.ms = double(ms);
    t.easing = mh::Ease::Linear;
    st.tween(curtain->self(), std::move(t));
}

// The game-over screen's more-games button: on a press, on a tap, or not at all.
void armEndScreenLink(RoomRuntime& rt) {
    switch (rt.profile().endScreenLink) {
        case EndScreenLink::Press:
            rt.arm(rt.placed("moregames"), mh::Ev::Press, "goto_links", &RoomRuntime::goto_links);
            break;
        case EndScreenLink::Tap:
            rt.arm(rt.placed("moregames"), mh::Ev::Tap, "goto_links", &RoomRuntime::goto_links);
            break;
        case EndScreenLink::None:
            break;
    }
}

}  // namespace

// ---- input lock ----

void RoomRuntime::mouse_disable_fun() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void RoomRuntime::mouse_enable_fun() {
    // From the start of a pickup flight to its parking input stays off; the parking
    // of the last flight turns it on.
    if (barState && barState->flying()) return;
    setMouseEnabled(true);
    setMouseChildren(true);
}

void RoomRuntime::disable_fun() { mouse_disable_fun(); }
void RoomRuntime::enable_fun() { mouse_enable_fun(); }

// ---- the faded change ----
// Each stage of the curtain starts the next when its tween's time is up. The next
// stage is scheduled as a delay of the tween's length rather than hung on the
// tween's completion, which only lands on a frame: the timings stay exact.

void RoomRuntime::goto_fun(const std::string& page) {
    black_fun();
    later(kJumpMs, [this, page] { jump(page); });
}

void RoomRuntime::black_fun() {
    disable_fun();
    // One curtain at a time: a change asked for while a curtain is shown takes it over
    // from where it stands, and the stages of the earlier one do nothing more.
    const int mine = ++curtain_;
    auto* c = placed("black_mc");
    if (c && !curtainShown_) c->setAlpha(0);
    curtainShown_ = true;
    fadeAlpha(stageRef(), c, 1, kCloseMs);
    later(kCloseMs, [this, mine] {
        if (mine == curtain_) black_in_fun();
    });
}

void RoomRuntime::black_in_fun() {
    const int mine = curtain_;
    auto* c = placed("black_mc");
    if (c) c->setAlpha(1);
    fadeAlpha(stageRef(), c, 1, kHoldMs);
    later(kHoldMs, [this, mine] {
        if (mine == curtain_) black_wait_fun();
    });
}

void RoomRuntime::black_wait_fun() {
    const int mine = curtain_;
    auto* c = placed("black_mc");
    if (c) c->setAlpha(1);
    fadeAlpha(stageRef(), c, 0, kOpenMs);
    later(kOpenMs, [this, mine] {
        if (mine == curtain_) black_out_fun();
    });
}

void RoomRuntime::black_out_fun() {
    if (auto* c = placed("black_mc")) c->setAlpha(0);
    curtainShown_ = false;
    enable_fun();
}

// ---- start screen ----

void RoomRuntime::startFrame() {
    stop();
    soundStatus = 1;
    later(profile_.startWiringDelay, [this] { startBgFun(); });
}

void RoomRuntime::startBgFun() {
    arm(placed("playbtn"), mh::Ev::Press, "goto_play", &RoomRuntime::goto_play);
    arm(placed("moregames"), mh::Ev::Press, "goto_links", &RoomRuntime::goto_links);
}

void RoomRuntime::goto_play() {
    if (profile_.playFades) playSound("button");
    disarm(placed("playbtn"), mh::Ev::Press, "goto_play");
    if (profile_.playFades) goto_fun("init");
    else jump("init");
}

void RoomRuntime::goto_links() { stageRef().openLink(kMoreGamesUrl); }

// ---- set-up frame ----

namespace {

// The page lists of a PageLists game, each with index 0 unused.
std::vector<std::vector<int>> pageListsOf(const GameTables& t) {
    std::vector<std::vector<int>> lists(1, std::vector<int>{0});
    for (size_t k = 1; k < t.pageLists.size(); ++k) {
        std::vector<int> list{0};
        list.insert(list.end(), t.pageLists[k].begin(), t.pageLists[k].end());
        lists.push_back(std::move(list));
    }
    return lists;
}

mh::Glow hoverGlow(const RuntimeProfile& p) {
    mh::Glow g;
    g.color = 0xFFFFFF;
    g.alpha = 1;
    g.blurX = g.blurY = p.glowBlur;
    g.strength = p.glowStrength;
    g.quality = 1;
    g.inner = p.glowInner;
    return g;
}

}  // namespace

void RoomRuntime::initFrame() {
    const bool hybrid = profile_.hybrid();
    stop();
    if (hybrid)
        for (const char* b : {"back_btn", "left_btn", "right_btn"})
            if (auto* o = placed(b)) o->setButtonMode(true);
    timeCount = 0;
    if (profile_.backRoute == BackRoute::PageLists) bgArrays = pageListsOf(tables_);
    if (hybrid) {
        Init();
        armPageButtons();
    }
    glow = hoverGlow(profile_);
    glowArr = {glow};
    resetPlayFields();
    ++playNumber_;
    startPlay();
    // The hotspot groups of no page are armed once, here.
    if (hybrid) nav::armPageHotspots(*this, 0);
}

void RoomRuntime::resetPlayFields() {
    speed = 0;
    moved = false;
    draged = false;
    tempMc.reset();
    curMc.reset();
    gameEnd = false;
    invArr.assign(1, nullptr);
    invMc1.reset();
    if (auto* bar = placed("invMc"))
        if (auto* strip = bar->childByName("mc")) invMc1 = strip->self();
    objTouch = false;
    // Late completions of the last play finish nothing in this one.
    pendingSolves_.clear();
    puzzles_.clear();
}

// Main and the jump to the first page, in the order the profile's timing gives.
void RoomRuntime::startPlay() {
    switch (profile_.initTiming) {
        case InitTiming::AtOnce:
            Main();
            jump("p1");
            break;
        case InitTiming::MainLater:
            later(1, [this] { Main(); });
            jump("p1");
            break;
        case InitTiming::BothLater:
            later(1, [this] { Main(); });
            later(1, [this] { jump("p1"); });
            break;
    }
}

// ---- game over ----

void RoomRuntime::gover_fun() { endGame(profile_.hybrid()); }

void RoomRuntime::endGame(bool hybrid) {
    // Once per play: a repeated call (an exit clip shown again while its call is
    // pending) or a call outside a play changes nothing.
    if (gameEnd) return;
    stopAllSounds();
    stageRef().clearTimer(timerInt);
    timerInt = 0;
    const int score = timeCount > 0 ? 600000 / timeCount : 0;
    var().set("gameScore", double(score));
    // Flights under way land nowhere (their parking sees the play ended), so they
    // hold input off no longer.
    if (barState) barState->flights.clear();
    if (!hybrid) mouse_enable_fun();
    gameEnd = true;
    removeAllFun();
    if (!hybrid && profile_.gameOverFades) goto_fun("gover");
    else jump("gover");
}

void RoomRuntime::removeAllFun() {
    mh::Stage& st = stageRef();
    st.off(mh::Ev::Press, "stag_press_fun");
    st.off(mh::Ev::Release, "reles_fun");
    st.off(mh::Ev::StageLeave, "leave_fun");
    st.off(mh::Ev::EnterFrame, "eve_fun");
    for (size_t i = 1; i < invArr.size(); ++i) {
        auto& item = invArr[i];
        if (!item) continue;
        if (st.dragged() == item.get()) st.stopDrag();
        item->removeFromParent();
    }
    invArr.assign(1, nullptr);
}

void RoomRuntime::showScore() {
    if (auto* t = childAs<mh::TextField>("score_txt"))
        t->setText(std::to_string(static_cast<long long>(var().num("gameScore"))));
}

void RoomRuntime::goverFrame() {
    stop();
    stopAllSounds();
    if (profile_.endScreenWiring == EndScreenWiring::Deferred) {
        later(1, [this] { goverBgFun(); });
        return;
    }
    // Input comes back with the curtain that shows this screen, once it has cleared.
    if (!curtainShown_) mouse_enable_fun();
    showScore();
    stageRef().clearTimer(timerInt);
    timerInt = 0;
    arm(placed("playAgain"), mh::Ev::Press, "playagainfunc", &RoomRuntime::playagainfunc);
    armEndScreenLink(*this);
}

void RoomRuntime::goverBgFun() {
    showScore();
    arm(placed("playAgain"), mh::Ev::Press, "goto_again", &RoomRuntime::goto_again);
    armEndScreenLink(*this);
}

// ---- play again ----

void RoomRuntime::goto_again() {
    playSound("button");
    auto* again = placed("playAgain");
    disarm(again, mh::Ev::Press, "goto_again");
    disarm(again, mh::Ev::Press, "playagainfunc");
    var().resetVar();
    if (profile_.playAgainFades) goto_fun("start");
    else jump("start");
}

void RoomRuntime::playagainfunc() { goto_again(); }

}  // namespace room
