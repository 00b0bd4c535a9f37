// Code-wheel locks (plain, guarded, colour, rotation, answer-showing, close-up), the
// close-up lock's box, the press-count lock and both button-order puzzles.
#include <cmath>
#include <memory>

#include "room/RoomRuntime.h"
#include "room/families/Clips.h"

namespace room::fam {

namespace {

// Next face; an element on its last face steps back to face 1, so a lock stays
// solvable after an overshoot.
void stepFace(mh::Clip* el) {
    int f = el->currentFrame();
    el->gotoAndStop(f >= el->totalFrames() ? 1 : f + 1);
}

// An angle read back in -180 .. 180 (180 and -180 are the same turn).
int normAngle(double deg) {
    // The remainder keeps its sign, so the value lies in -359 .. 359 and one correction is enough:
    // 270 becomes -90 and -270 becomes 90. Rounding first lets a turn that ends on 89.9999 equal
    // 90.
    int a = static_cast<int>(std::lround(deg)) % 360;
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

}  // namespace

void install(FamilyClip& c, const CodeWheelLock& p) {
    using Form = CodeWheelLock::Form;
    const int n = static_cast<int>(p.answer.size());
    auto element = [&c, p](int i) { return c.childClip(numbered(p.prefix, i)); };
    auto matches = [&c, p, n, element] {
        // Elements are numbered from 1, answers from 0. A missing child leaves the lock unmatched;
        // it is not skipped.
        for (int i = 1; i <= n; ++i) {
            auto* el = element(i);
            if (!el) return false;
            if (p.form == Form::Rotation) {
                // Both sides are normalised, so an answer of 270 is met by an element that reads
                // -90.
                if (normAngle(el->rotation()) != normAngle(p.answer[i - 1])) return false;
            } else if (el->currentFrame() != p.answer[i - 1]) {
                return false;
            }
        }
        return true;
    };
    auto solve = [&c, p] {
        if (!p.clue.empty())
            if (auto* r = c.rt()) r->remove_inv_item(p.clue);
        // Set before the clip moves, so frame code reached from here already finds the lock
        // solved. With a solved page, frame 2 makes the jump; otherwise the opening plays on to
        // the stage's end action.
        c.setFlag(p.solvedFlag);
        if (!p.solvedPage.empty()) c.goTo(2);
        else c.playFrom(p.stage.start);
    };
    const std::string handler = !p.handler.empty()     ? p.handler
                                : p.form == Form::Plain  ? "b_click_func"
                                : p.form == Form::Colour ? "colorfun"
                                                         : "fun1";
    auto arm = [&c, p, n, element, matches, solve, handler] {
        for (int i = 1; i <= n; ++i) {
            auto* el = element(i);
            if (!el) continue;
            el->stop();
            if (p.form == Form::Rotation && i <= static_cast<int>(p.startAngles.size()))
                el->setRotation(p.startAngles[i - 1]);
            if (p.form != Form::Plain) el->setButtonMode(true);
            el->on(mh::Ev::Press, handler, [&c, p, el, matches, solve](mh::Event&) {
                // Guarded and Rotation ignore presses once the solved flag is set; Plain and
                // Colour have no such test and keep stepping. The element changes before the
                // check, which therefore sees its new state.
                switch (p.form) {
                case Form::Plain:
                    stepFace(el);
                    if (p.gate.holds(c.var()) && matches()) solve();
                    break;
                case Form::Guarded:
                    if (c.flag(p.solvedFlag)) return;
                    stepFace(el);
                    if (p.gate.holds(c.var()) && matches()) solve();
                    break;
                case Form::Colour:
                    stepFace(el);
                    if (matches() && p.gate.holds(c.var())) solve();
                    break;
                case Form::Rotation: {
                    // Tested before input goes off: without a stage no tween would run, and its
                    // completion is what turns input on again.
                    if (c.flag(p.solvedFlag) || c.stage() == nullptr) return;
                    // The target below is relative to the angle at the press, so a second press at
                    // 45 would aim for 135 and leave the quarter turns.
                    c.inputOff();
                    mh::TweenSpec t;
                    t.to = {{mh::Prop::Rotation, el->rotation() + 90}};
                    t.ms = p.turnMs;
                    // "tweenOverFunc": input back on, then the check.
                    t.onComplete = [&c, p, matches, solve, keep = c.self()] {
                        // Input comes back before the disposal test because its lock lives in the
                        // runtime and would outlast a discarded clip. The captured self pointer
                        // keeps c valid until this runs.
                        c.inputOn();
                        if (c.disposed()) return;
                        if (p.gate.holds(c.var()) && matches()) solve();
                    };
                    c.stage()->tween(el->self(), std::move(t));
                    break;
                }
                }
            });
        }
    };
    c.onFrame(1, [&c, p, n, element, arm] {
        c.stop();
        if (c.flag(p.solvedFlag)) {
            if (p.showAnswer)
                for (int i = 1; i <= n; ++i)
                    if (auto* el = element(i)) el->gotoAndStop(p.answer[i - 1]);
            c.goTo(p.stage.end);
            // Armed after the move, so that the children are looked up on the end frame. Other
            // solved locks return unarmed.
            if (p.form == Form::Colour && p.armWhenSolved) arm();
            return;
        }
        arm();
    });
    if (!p.solvedPage.empty())
        c.onFrame(2, [&c, page = p.solvedPage] {
            c.stop();
            c.jumpMain(page);
        });
    c.installStage(p.stage);
}

void install(FamilyClip& c, const CloseUpBox& p) {
    c.onFrame(1, [&c, p] {
        c.stop();
        const bool done = c.flag(p.doneFlag);
        // There is no return here: a finished box in the first view still gets its hotspot below,
        // while a second view gets neither hotspot nor opening.
        if (done) c.goTo(p.stage.end);
        if (p.secondView) return;
        // Open but not done means the opening has still to be shown, so it plays now and the
        // hotspot stays unarmed.
        if (!done && c.flag(p.openFlag)) {
            c.playFrom(p.stage.start);
            return;
        }
        if (auto* h = c.child(p.hotspot))
            h->on(mh::Ev::Tap, "mcfun", [&c, page = p.page](mh::Event&) { c.jumpMain(page); });
    });
    c.installStage(p.stage);
}

void installOnFrame2(FamilyClip& c, const SlotBoard& board, const PressCountLock& p) {
    // Shared by the frame code and the buttons' handlers, so they all work on one list.
    auto counts = std::make_shared<std::vector<int>>();
    c.onFrame(2, [&c, board, p, counts] {
        c.stop();
        counts->assign(p.buttons.size(), 0);
        if (c.flag(p.solvedFlag)) {
            c.goTo(board.stage.end);
            return;
        }
        for (size_t i = 0; i < p.buttons.size(); ++i) {
            auto* b = c.childClip(p.buttons[i]);
            if (!b) continue;
            b->on(mh::Ev::Tap, "clickFunc", [&c, board, p, counts, b, i](mh::Event&) {
                b->gotoAndStop(2);
                int k = trailingNumber(b->name());
                // The number in the button's name picks the count: a name ending in 3 uses slot 2.
                // With no number, or one beyond the list, the button's position in p.buttons is
                // used.
                size_t slot = k >= 1 && size_t(k) <= counts->size() ? size_t(k - 1) : i;
                ++(*counts)[slot];
                if (slot < p.traceNames.size()) c.trace(p.traceNames[slot]);
                for (size_t j = 0; j < counts->size(); ++j)
                    c.trace("count" + std::to_string(j + 1) + "==" + std::to_string((*counts)[j]));
                // The counts must equal the targets exactly. For targets 2, 1, 3 a third press of
                // the first button cannot be taken back until frame 2 is shown again and zeroes
                // the list.
                if (*counts == p.targets) {
                    c.setFlag(p.solvedFlag);
                    c.playFrom(board.stage.start);
                }
            });
        }
    });
}

void install(FamilyClip& c, const ButtonOrderPuzzle& p) {
    using Form = ButtonOrderPuzzle::Form;
    if (p.form == Form::AnswerList) {
        auto entered = std::make_shared<std::vector<int>>();
        c.onFrame(1, [&c, p, entered] {
            c.stop();
            entered->clear();
            if (c.flag(p.solvedFlag)) {
                c.goTo(p.stage.end);
                return;
            }
            for (size_t i = 1; i <= p.answer.size(); ++i) {
                auto* b = c.childClip(numbered(p.prefix, int(i)));
                if (!b) continue;
                b->setButtonMode(true);
                b->on(mh::Ev::Press, "fun1", [&c, p, entered, b](mh::Event&) {
                    // A button counts only while it rests on frame 1, so one already pressed adds
                    // nothing until it is back there.
                    if (c.flag(p.solvedFlag) || b->currentFrame() != 1) return;
                    b->gotoAndPlay(2);
                    // A wrong entry stays in the list. With answer 2, 1, 3 the entry 2, 1 is
                    // merely incomplete, but after 2, 3 nothing can match until frame 1 clears the
                    // list.
                    entered->push_back(trailingNumber(b->name()));
                    // "check_fun": place by place, stopping at the first difference.
                    for (size_t k = 0; k < p.answer.size(); ++k)
                        if (k >= entered->size() || (*entered)[k] != p.answer[k]) return;
                    c.setFlag(p.solvedFlag);
                    // The opening holds the input lock from its start: a button still
                    // playing its press shows it pressed at once, so that its own
                    // bracket cannot turn input back on midway.
                    for (size_t j = 1; j <= p.answer.size(); ++j)
                        if (auto* o = c.childClip(numbered(p.prefix, int(j))); o && o->currentFrame() > 1)
                            o->gotoAndStop(o->totalFrames());
                    c.playFrom(p.stage.start);
                });
            }
            if (auto* rb = c.child(p.resetButton))
                rb->on(mh::Ev::Tap, "resetFunc", [&c, p](mh::Event&) { c.goTo(p.resetFrame); });
        });
        // A reset passes through this frame back to frame 1, whose code clears the entries and
        // arms the buttons again. Frame 0 (not found) and frame 1 are left out, as frame 1 would
        // send the clip back to itself.
        if (c.frameOf(p.resetFrame) > 1)
            c.onFrame(p.resetFrame, [&c] {
                c.stop();
                c.gotoAndStop(1);
            });
        c.installStage(p.stage);
        return;
    }
    // Steps: each stop frame arms the next button; a button once armed stays armed.
    auto armStep = [&c](const ButtonOrderPuzzle::Step& s) {
        if (auto* b = c.child(s.button))
            b->on(mh::Ev::Tap, s.button + "fun", [&c, s](mh::Event&) {
                // An empty gate leaves the step open.
                if (!s.gate.empty() && !c.flag(s.gate)) return;
                c.playFrom(s.playFrom);
            });
    };
    for (size_t i = 0; i < p.steps.size(); ++i) {
        const auto s = p.steps[i];
        if (s.stopFrame == 1) {
            c.onFrame(1, [&c, p, s, armStep] {
                c.stop();
                if (c.flag(p.solvedFlag)) {
                    c.goTo(p.stage.end);
                    return;
                }
                armStep(s);
            });
        } else {
            c.onFrame(s.stopFrame, [&c, s, armStep] {
                c.stop();
                armStep(s);
            });
        }
    }
    if (!p.light.empty())
        c.onFrame(p.lightFrame, [&c, p] {
            // Read when this frame is shown; a later change of the flag does not alter the light
            // by itself.
            if (auto* l = c.child(p.light)) l->setVisible(c.flag(p.lightFlag));
        });
    // In this form no tap sets the solved flag; the stage's end frame does, when the sequence
    // reaches it.
    c.installStage(p.stage, {}, [&c, f = p.solvedFlag] { c.setFlag(f); });
}

}  // namespace room::fam
