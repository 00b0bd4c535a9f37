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
    // Rounding first keeps a tween's fractional residue out of the comparison. The remainder keeps
    // its sign, so both folds are needed: 270 becomes -90, -270 becomes 90, and -180 becomes 180.
    int a = static_cast<int>(std::lround(deg)) % 360;
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

}  // namespace

namespace {

using WheelForm = CodeWheelLock::Form;

mh::Clip* wheelElement(FamilyClip& c, const CodeWheelLock& p, int i) { return c.childClip(numbered(p.prefix, i)); }

// Every element shows its answer: its face, or its angle for a rotation lock.
bool wheelMatches(FamilyClip& c, const CodeWheelLock& p) {
    const int n = static_cast<int>(p.answer.size());
    for (int i = 1; i <= n; ++i) {
        auto* el = wheelElement(c, p, i);
        // A missing element counts as a mismatch, so the lock cannot be solved without it,
        // although armWheels simply skips it.
        if (!el) return false;
        if (p.form == WheelForm::Rotation) {
            // Both sides are normalised, so an answer written as 270 matches an element that reads
            // back as -90.
            if (normAngle(el->rotation()) != normAngle(p.answer[i - 1])) return false;
        } else if (el->currentFrame() != p.answer[i - 1]) {
            return false;
        }
    }
    return true;
}

// Uses up the clue, then records the solve before any movement. With a solved page, frame 2's
// script makes the jump; otherwise the opening plays in place.
void solveWheel(FamilyClip& c, const CodeWheelLock& p) {
    if (!p.clue.empty())
        if (auto* r = c.rt()) r->remove_inv_item(p.clue);
    c.setFlag(p.solvedFlag);
    if (!p.solvedPage.empty()) c.goTo(2);
    else c.playFrom(p.stage.start);
}

// A rotation lock's element turns by a quarter with input off; the check follows
// the turn ("tweenOverFunc").
void turnWheel(FamilyClip& c, const CodeWheelLock& p, mh::Clip* el) {
    // The stage is needed for the tween below, so the test comes before input goes off: returning
    // later would leave input off with no completion to restore it.
    if (c.flag(p.solvedFlag) || c.stage() == nullptr) return;
    c.inputOff();
    mh::TweenSpec t;
    t.to = {{mh::Prop::Rotation, el->rotation() + 90}};
    t.ms = p.turnMs;
    t.onComplete = [&c, p, keep = c.self()] {
        // Input comes back before the disposed check, so a clip discarded in mid-turn cannot leave
        // the game locked. The captured `keep` holds the clip alive, which keeps the reference `c`
        // valid here.
        c.inputOn();
        if (c.disposed()) return;
        if (p.gate.holds(c.var()) && wheelMatches(c, p)) solveWheel(c, p);
    };
    c.stage()->tween(el->self(), std::move(t));
}

// Steps the pressed element and checks the whole lock. Plain and Colour step whatever the solved
// flag says, while Guarded and Rotation ignore presses once it is set. Rotation checks only when
// its turn has ended.
void pressWheel(FamilyClip& c, const CodeWheelLock& p, mh::Clip* el) {
    switch (p.form) {
    case WheelForm::Plain:
        stepFace(el);
        // The gate is read only at a press. If the right faces are set while it is closed, opening
        // it later solves nothing until another press leaves the faces matching.
        if (p.gate.holds(c.var()) && wheelMatches(c, p)) solveWheel(c, p);
        break;
    case WheelForm::Guarded:
        if (c.flag(p.solvedFlag)) return;
        stepFace(el);
        if (p.gate.holds(c.var()) && wheelMatches(c, p)) solveWheel(c, p);
        break;
    case WheelForm::Colour:
        stepFace(el);
        if (wheelMatches(c, p) && p.gate.holds(c.var())) solveWheel(c, p);
        break;
    case WheelForm::Rotation:
        turnWheel(c, p, el);
        break;
    }
}

// A handler name given in the parameters wins over the form's default; Guarded and Rotation share
// the last one.
std::string wheelHandler(const CodeWheelLock& p) {
    if (!p.handler.empty()) return p.handler;
    if (p.form == WheelForm::Plain) return "b_click_func";
    if (p.form == WheelForm::Colour) return "colorfun";
    return "fun1";
}

void armWheels(FamilyClip& c, const CodeWheelLock& p) {
    const std::string handler = wheelHandler(p);
    for (int i = 1; i <= static_cast<int>(p.answer.size()); ++i) {
        auto* el = wheelElement(c, p, i);
        if (!el) continue;
        el->stop();
        // Start angles apply to rotation locks only, and a short list is allowed: with four
        // elements and two angles, elements 3 and 4 keep the angle they already have.
        if (p.form == WheelForm::Rotation && i <= static_cast<int>(p.startAngles.size()))
            el->setRotation(p.startAngles[i - 1]);
        if (p.form != WheelForm::Plain) el->setButtonMode(true);
        el->on(mh::Ev::Press, handler, [&c, p, el](mh::Event&) { pressWheel(c, p, el); });
    }
}

}  // namespace

void install(FamilyClip& c, const CodeWheelLock& p) {
    c.onFrame(1, [&c, p] {
        c.stop();
        // A lock shown after its solve goes straight to the finished frame and its elements stay
        // unarmed, except for a Colour lock with armWhenSolved.
        if (c.flag(p.solvedFlag)) {
            if (p.showAnswer)
                for (int i = 1; i <= static_cast<int>(p.answer.size()); ++i)
                    if (auto* el = wheelElement(c, p, i)) el->gotoAndStop(p.answer[i - 1]);
            c.goTo(p.stage.end);
            if (p.form == WheelForm::Colour && p.armWhenSolved) armWheels(c, p);
            return;
        }
        armWheels(c, p);
    });
    // solveWheel relies on this script when a solved page is given: it only sends the clip to
    // frame 2, and the jump happens here.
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
        if (done) c.goTo(p.stage.end);
        // A second view shows the finished state when done, but it neither plays the opening nor
        // arms the hotspot.
        if (p.secondView) return;
        // Open but not yet done: this showing plays the opening and returns, so the hotspot is not
        // armed. A box already done still gets its hotspot below.
        if (!done && c.flag(p.openFlag)) {
            c.playFrom(p.stage.start);
            return;
        }
        if (auto* h = c.child(p.hotspot))
            h->on(mh::Ev::Tap, "mcfun", [&c, page = p.page](mh::Event&) { c.jumpMain(page); });
    });
    c.installStage(p.stage);
}

// The counts are shared by the frame script and the tap handlers, so they outlive this call. Each
// showing of frame 2 starts them again from zero.
void installOnFrame2(FamilyClip& c, const SlotBoard& board, const PressCountLock& p) {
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
                // The number in the button's name picks the slot, not its place in the list:
                // number 3 counts in slot 2 even if listed first. A number outside 1 to the count
                // of buttons falls back to the list position.
                size_t slot = k >= 1 && size_t(k) <= counts->size() ? size_t(k - 1) : i;
                ++(*counts)[slot];
                if (slot < p.traceNames.size()) c.trace(p.traceNames[slot]);
                for (size_t j = 0; j < counts->size(); ++j)
                    c.trace("count" + std::to_string(j + 1) + "==" + std::to_string((*counts)[j]));
                // The match is exact and counts only grow. With targets 2 and 1, a third press on
                // the first button gives 3 and 1, which cannot match until frame 2 is shown again.
                // The targets need one entry for each button.
                if (*counts == p.targets) {
                    c.setFlag(p.solvedFlag);
                    c.playFrom(board.stage.start);
                }
            });
        }
    });
}

namespace {

// "check_fun": place by place, stopping at the first difference.
bool answerEntered(const std::vector<int>& entered, const std::vector<int>& answer) {
    // Too few entries fail: for the answer 2, 1, 3, entering 2, 1 is not yet a match.
    for (size_t k = 0; k < answer.size(); ++k)
        if (k >= entered.size() || entered[k] != answer[k]) return false;
    return true;
}

void pressOrderButton(FamilyClip& c, const ButtonOrderPuzzle& p, std::vector<int>& entered, mh::Clip* b) {
    // Only a button resting on frame 1 takes a press, so one that is playing or stays pressed is
    // not entered twice.
    if (c.flag(p.solvedFlag) || b->currentFrame() != 1) return;
    b->gotoAndPlay(2);
    entered.push_back(trailingNumber(b->name()));
    // A wrong entry stays in the list. For the answer 3, 1, 2, pressing 1 first rules out a match
    // until frame 1 runs again and clears the entries.
    if (!answerEntered(entered, p.answer)) return;
    c.setFlag(p.solvedFlag);
    // The opening holds the input lock from its start: a button still playing its
    // press shows it pressed at once, so that its own bracket cannot turn input back
    // on midway.
    for (size_t j = 1; j <= p.answer.size(); ++j)
        if (auto* o = c.childClip(numbered(p.prefix, int(j))); o && o->currentFrame() > 1)
            o->gotoAndStop(o->totalFrames());
    c.playFrom(p.stage.start);
}

void installAnswerList(FamilyClip& c, const ButtonOrderPuzzle& p) {
    auto entered = std::make_shared<std::vector<int>>();
    c.onFrame(1, [&c, p, entered] {
        c.stop();
        // This is the actual reset of the entries; the reset button gets here by way of the reset
        // frame.
        entered->clear();
        if (c.flag(p.solvedFlag)) {
            c.goTo(p.stage.end);
            return;
        }
        for (size_t i = 1; i <= p.answer.size(); ++i) {
            auto* b = c.childClip(numbered(p.prefix, int(i)));
            if (!b) continue;
            b->setButtonMode(true);
            b->on(mh::Ev::Press, "fun1", [&c, p, entered, b](mh::Event&) { pressOrderButton(c, p, *entered, b); });
        }
        if (auto* rb = c.child(p.resetButton))
            rb->on(mh::Ev::Tap, "resetFunc", [&c, p](mh::Event&) { c.goTo(p.resetFrame); });
    });
    // The reset frame only bounces back to frame 1. When it is frame 1 itself, the script above
    // already does the work, and a bounce would send the frame to itself.
    if (c.frameOf(p.resetFrame) > 1)
        c.onFrame(p.resetFrame, [&c] {
            c.stop();
            c.gotoAndStop(1);
        });
    c.installStage(p.stage);
}

// Steps: each stop frame arms the next button; a button once armed stays armed.
void armOrderStep(FamilyClip& c, const ButtonOrderPuzzle::Step& s) {
    // The gate is read at the tap, so a tap made too early does nothing and the same button works
    // once the flag is set.
    if (auto* b = c.child(s.button))
        b->on(mh::Ev::Tap, s.button + "fun", [&c, s](mh::Event&) {
            if (!s.gate.empty() && !c.flag(s.gate)) return;
            c.playFrom(s.playFrom);
        });
}

// The timeline keeps the order: a tap plays on to a later stop frame, whose script arms that
// step's button. The solved check belongs to the step that stops on frame 1.
void installSteps(FamilyClip& c, const ButtonOrderPuzzle& p) {
    for (const auto& s : p.steps) {
        if (s.stopFrame == 1) {
            c.onFrame(1, [&c, p, s] {
                c.stop();
                if (c.flag(p.solvedFlag)) {
                    c.goTo(p.stage.end);
                    return;
                }
                armOrderStep(c, s);
            });
        } else {
            c.onFrame(s.stopFrame, [&c, s] {
                c.stop();
                armOrderStep(c, s);
            });
        }
    }
    if (!p.light.empty())
        c.onFrame(p.lightFrame, [&c, p] {
            if (auto* l = c.child(p.light)) l->setVisible(c.flag(p.lightFlag));
        });
    // No tap sets the solved flag here, unlike in the answer list; it is set by the callback
    // handed to the stage.
    c.installStage(p.stage, {}, [&c, f = p.solvedFlag] { c.setFlag(f); });
}

}  // namespace

void install(FamilyClip& c, const ButtonOrderPuzzle& p) {
    if (p.form == ButtonOrderPuzzle::Form::AnswerList) installAnswerList(c, p);
    else installSteps(c, p);
}

}  // namespace room::fam
