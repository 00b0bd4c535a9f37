// Init, the game clock, pause, mute and sound effects.
#include <string>

#include "room/RoomRuntime.h"

namespace room {

namespace {

// Adds at most one leading zero and never shortens: 7 gives "07", 42 stays "42" and 125 stays
// "125".
std::string twoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

// `mute` and `pauseBtn` sit on the main clip or inside the drop-down panel.
static mh::DisplayObject* control(const RoomRuntime& rt, const std::string& name) {
    // A control placed on the main clip wins; the panel is searched only when there is none, and
    // the result is nullptr when neither has it.
    if (auto* o = rt.placed(name)) return o;
    if (auto* panel = rt.placed("walkBg")) return panel->childByName(name);
    return nullptr;
}

void RoomRuntime::showMuteIcon(bool soundOn) {
    // Frame 1 is the icon with sound on, frame 2 the muted one; a missing control, or one that is
    // not a Clip, is skipped.
    if (auto* m = dynamic_cast<mh::Clip*>(control(*this, "mute"))) m->gotoAndStop(soundOn ? 1 : 2);
}

void RoomRuntime::Init() {
    const bool hybrid = profile_.hybrid();
    auto* overlay = placed("pauseMc");
    if (overlay) overlay->setVisible(false);
    showMuteIcon(soundStatus == 1);

    // One clock per play, whatever called Init before.
    if (timerInt) stageRef().clearTimer(timerInt);
    timerInt = stageRef().interval(1000, [w = std::weak_ptr<mh::DisplayObject>(weak_from_this()), this] {
        if (auto keep = w.lock(); keep && !keep->disposed()) timer_fun();
    });

    // The hybrid set-up frame arms back and the arrows itself, after this.
    if (!hybrid) armPageButtons();
    arm(control(*this, "mute"), mh::Ev::Press, "mute_fun", &RoomRuntime::mute_fun);
    arm(placed("walkthrough"), mh::Ev::Tap, profile_.nameOf("goto_walk_fun"), &RoomRuntime::goto_walk_fun);
    arm(control(*this, "pauseBtn"), mh::Ev::Tap, "pause_fun", &RoomRuntime::pause_fun);
    if (overlay) arm(overlay->childByName("btn"), mh::Ev::Tap, "pause_fun", &RoomRuntime::pause_fun);
    if (profile_.pageDevice == PageDevice::LocationTabBar) main_bgs_fun();
}

void RoomRuntime::timer_fun() {
    if (var().isTrue("Pause")) return;  // this second is lost
    // Minutes are not wrapped into hours: a count of 125 shows "02:05" and 3600 shows "60:00". min
    // and sec are updated even where the art has no time_txt.
    ++timeCount;
    min = twoDigits(timeCount / 60);
    sec = twoDigits(timeCount % 60);
    if (auto* t = childAs<mh::TextField>("time_txt")) t->setText(min + ":" + sec);
}

void RoomRuntime::pause_fun() {
    auto* overlay = placed("pauseMc");
    if (!var().isTrue("Pause")) {
        var().set("Pause", true);
        if (overlay) overlay->setVisible(true);
        if (profile_.controlsInPanel()) {
            if (auto* panel = placed("walkBg")) {
                mh::TweenSpec t;
                t.to = {{mh::Prop::Y, -500.0}};
                t.ms = 500;  // the panel close button's motion: straight up
                stageRef().tween(panel->self(), std::move(t));
            }
        }
        // Pausing shows the muted icon but leaves soundStatus as it was, so that resuming can tell
        // whether to bring the sound icon back.
        showMuteIcon(false);
        stopAllSounds();
    } else {
        var().set("Pause", false);
        if (overlay) overlay->setVisible(false);
        if (soundStatus == 1) showMuteIcon(true);
    }
}

void RoomRuntime::mute_fun() {
    if (soundStatus == 1) {
        soundStatus = 0;
        stopAllSounds();
        showMuteIcon(false);
    } else {
        // Only the status and the icon change here; sounds stopped by the muting are not started
        // again.
        soundStatus = 1;
        showMuteIcon(true);
    }
}

void RoomRuntime::playSound(const std::string& name) {
    // Once, from 1 ms into the sound, whatever the mute state.
    stageRef().sound().play(name, 1, 0);
}

}  // namespace room
