// Reveals and animations: click-open doors, press reveals, one-shot animations,
// switch panels and press buttons.
#include "room/RoomRuntime.h"
#include "room/families/Clips.h"

namespace room::fam {

// The clip is both the thing pressed and the thing that opens, so it is passed twice to
// doors_open_fun. That call is made whenever frame 1 runs, and is skipped while the clip has no
// runtime.
void install(FamilyClip& c, const ClickDoor& p) {
    c.onFrame(1, [&c, p] {
        c.stop();
        if (auto* r = c.rt()) r->doors_open_fun(&c, &c, p.door, p.stage.end.label.empty() ? "end" : p.stage.end.label);
    });
    c.installStage(p.stage);
}

// Frame 1 is the resting frame, and its handler reads the flag each time it runs. The flag is set
// at the press, before the animation plays, so a reveal cut short still counts as done. The
// handlers hold p by value because they run after this call returns, but c by reference.
void install(FamilyClip& c, const PressReveal& p) {
    using Form = PressReveal::Form;
    std::string hot = p.hotspot;
    // For example, a Hotspot form with no hotspot and the flag "key" looks for a child named "key"
    // and listens under the name "keyfun".
    if (hot.empty()) hot = p.form == Form::Mc ? "mc" : p.form == Form::Switch ? "switch_btn" : p.flag;
    c.onFrame(1, [&c, p, hot] {
        c.stop();
        const bool done = c.flag(p.flag);
        switch (p.form) {
        case Form::Mc:
            if (done) {
                c.goTo(p.stage.end);
                return;
            }
            if (auto* h = c.child(hot))
                h->on(mh::Ev::Tap, "clickFunc", [&c, p, h](mh::Event&) {
                    // Taken off before playing, so a second tap cannot start the reveal again
                    // while it runs.
                    h->off(mh::Ev::Tap, "clickFunc");
                    c.setFlag(p.flag);
                    c.play();
                });
            return;
        case Form::Hotspot:
        case Form::PageJump: {
            // No return here, unlike Mc and Self: the jump comes first so that the child below is
            // looked up on the finished frame.
            if (done) c.goTo(p.stage.end);
            // Armed on every showing, on the finished frame too when it shows the hotspot.
            const std::string name = hot + "fun";
            if (auto* h = c.child(hot))
                h->on(mh::Ev::Tap, name, [&c, p, h, name](mh::Event&) {
                    h->off(mh::Ev::Tap, name);
                    c.setFlag(p.flag);
                    if (p.form == Form::PageJump) c.jumpMain(p.page);
                    else c.playFrom(2);
                });
            return;
        }
        case Form::Self:
            if (done) {
                c.goTo(p.stage.end);
                return;
            }
            c.setButtonMode(true);
            c.on(mh::Ev::Press, "lmfun", [&c, p](mh::Event&) {
                c.setFlag(p.flag);
                c.off(mh::Ev::Press, "lmfun");
                // Button mode goes together with the listener, so the clip stops looking pressable
                // once it has been used.
                c.setButtonMode(false);
                c.playFrom(2);
            });
            return;
        case Form::Switch:
            // No restore: every showing starts on frame 1, and every press replays it.
            if (auto* h = c.child(hot)) {
                h->setButtonMode(true);
                h->on(mh::Ev::Press, "switchfun", [&c, p](mh::Event&) {
                    c.setFlag(p.flag);
                    c.playFrom(2);
                });
            }
            return;
        }
    });
    // A page jump has no stage of its own to play, so its end frame only needs a stop. If the end
    // is frame 1, the handler above already stops there.
    if (p.form != Form::PageJump) c.installStage(p.stage);
    else if (c.frameOf(p.stage.end) > 1) c.onFrame(p.stage.end, [&c] { c.stop(); });
}

void install(FamilyClip& c, const OneShotAnimation& p) {
    using Form = OneShotAnimation::Form;
    switch (p.form) {
    case Form::SelfStarting:
        // There is no stop here: the clip runs on by itself, and a set flag only cuts it short to
        // the end.
        c.onFrame(1, [&c, p] {
            if (c.flag(p.flag)) c.goTo(p.stage.end);
        });
        break;
    case Form::StopAndPlay:
    case Form::TwoStage:
        c.onFrame(1, [&c, p] {
            c.stop();
            if (c.flag(p.flag)) c.goTo(p.stage.end);
            else c.play();
        });
        break;
    case Form::PageStarted:
        // Without the flag the clip waits on frame 1 until something else plays it.
        c.onFrame(1, [&c, p] {
            c.stop();
            if (c.flag(p.flag)) c.goTo(p.stage.end);
        });
        break;
    case Form::PageRestored:
        // Plays whenever shown; its flag is set as soon as it starts.
        c.onFrame(2, [&c, p] { c.setFlag(p.flag); });
        break;
    }
    // The flag is set on the finished frame after the action, so that an object handed
    // to the bar (whose TakenFlag may be the flag itself) is handed out first.
    auto setOwn = [&c, p] {
        // PageRestored has already set its flag on frame 2.
        if (p.form != Form::PageRestored) c.setFlag(p.flag);
    };
    if (p.form == Form::TwoStage && p.twoStages) {
        c.installStage(p.stage, {}, [&c, p, setOwn] {
            setOwn();
            // With both flags set, frame 1 goes to the first end and this line then goes on to the
            // second. With only the first set, the second stage is still to come.
            if (c.flag(p.twoStages->secondFlag)) c.goTo(p.twoStages->second.end);
        });
        c.installStage(p.twoStages->second);
    } else {
        c.installStage(p.stage, {}, setOwn);
    }
}

void install(FamilyClip& c, const SwitchPanel& p) {
    using Form = SwitchPanel::Form;
    c.onFrame(1, [&c, p] {
        c.stop();
        for (size_t i = 0; i < p.switches.size(); ++i) {
            auto* sw = c.childClip(p.switches[i]);
            if (!sw) continue;
            // Flags and lamps are matched to switches by index. A list shorter than the switches
            // gives an empty name instead of a read past its end.
            const std::string flag = i < p.flags.size() ? p.flags[i] : "";
            if (p.form == Form::Lamps) {
                const std::string lamp = i < p.lamps.size() ? p.lamps[i] : "";
                sw->setButtonMode(true);
                sw->on(mh::Ev::Press, "fun1", [&c, flag, lamp](mh::Event&) {
                    c.setFlag(flag);
                    if (auto* l = c.childClip(lamp))
                        if (l->currentFrame() == 1) l->play();
                });
            } else {
                stopAtEnd(sw);
                sw->gotoAndStop(c.flag(flag) ? sw->totalFrames() : 1);
                sw->setButtonMode(true);
                sw->on(mh::Ev::Press, "vfun", [&c, flag, sw](mh::Event&) {
                    // A switch restored to its last frame still gets the listener, and this test
                    // makes it ignore the press.
                    if (sw->currentFrame() != 1) return;
                    c.setFlag(flag);
                    sw->off(mh::Ev::Press, "vfun");
                    sw->gotoAndPlay(2);
                });
            }
        }
    });
}

void install(FamilyClip& c, const PressButton& p) {
    c.onFrame(1, [&c] { c.stop(); });
    const int last = c.lastFrame();
    if (p.returnAfterMs > 0) {
        // The pressed look returns by itself ("gg"), also on a clip no longer shown.
        c.onFrame(2, [&c, ms = p.returnAfterMs] {
            c.stop();
            c.later(ms, [&c] {
                // The delay may run out after the clip has been disposed of, and then there is no
                // look to put back.
                if (!c.disposed()) c.gotoAndStop(1);
            });
        });
    }
    // A one-frame clip has no pressed look, so it gets neither bracket nor second stop.
    if (last > 1) {
        if (!p.bracket.isNone()) c.installBracket(p.bracket, 2, last);
        c.onFrame(last, [&c] { c.stop(); });
    }
}

}  // namespace room::fam
