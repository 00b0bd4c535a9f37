// Contract tests of the display list, clip timelines, virtual time, tweens,
// pointer dispatch, state records and module scopes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "mh/stage.h"
#include "mh/var.h"

using namespace mh;

namespace {

// The offset x, y goes into the drawn item, not into the shape's position, so the shape still
// stands at 0,0 and only its picture is shifted.
std::shared_ptr<Shape> box(double w, double h, double x = 0, double y = 0) {
    auto s = std::make_shared<Shape>();
    ShapeItem it;
    it.x = x; it.y = y; it.w = w; it.h = h;
    it.fill = Paint::solid(0xff0000);
    s->add(it);
    return s;
}

// A clip whose children are boxes that can be pressed.
std::shared_ptr<Clip> button(const std::string& name, double x, double y, double w = 50, double h = 50) {
    // The name sits on the clip while the box inside stays unnamed. Pointer tests can therefore
    // read the target's name and find the clip, not the shape that was actually hit.
    auto c = std::make_shared<Clip>();
    c->setName(name);
    c->addChild(box(w, h));
    c->setPos(x, y);
    return c;
}

// The closures from add() keep a pointer to this Log, so it must stay in place for as long as a
// clip or timer may still call them.
struct Log {
    std::vector<std::string> lines;
    std::function<void()> add(std::string s) {
        return [this, s] { lines.push_back(s); };
    }
};

// Timeline: 5 frames; "a" lives on 1..2, "b" on 2..4, labels "start"=1, "mid"=3.
TimelinePtr spanTimeline(Log* log) {
    // The log pointer is captured by the factories below and by the scripts they create, so the
    // caller's Log must outlive every clip built from this timeline.
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 5;
    tl->labels = {{"start", 1}, {"mid", 3}};
    for (auto [name, first, last] : {std::tuple{"a", 1, 2}, std::tuple{"b", 2, 4}}) {
        Placement p;
        p.name = name;
        p.first = first;
        p.last = last;
        // The lambdas need a string of their own: a structured binding cannot be captured before
        // C++20, and the loop variable is gone by the time the factory runs.
        std::string n = name;
        p.make = [log, n] {
            auto c = std::make_shared<Clip>();
            // Logged from inside the child, so a line "code a" shows that the child was built and
            // that its own first frame ran, in order with the parent's lines.
            c->addFrameScript(1, [log, n] { log->lines.push_back("code " + n); });
            return c;
        };
        tl->placements.push_back(p);
    }
    return tl;
}

}  // namespace

TEST(Timeline, ChildrenLiveOnTheirSpanAndStayTheSameObject) {
    Stage stage;
    Log log;
    auto clip = std::make_shared<Clip>(spanTimeline(&log));
    stage.addChild(clip);
    clip->addFrameScript(2, log.add("parent 2"));
    clip->gotoAndStop(1);
    DisplayObject* a = clip->childByName("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(clip->childByName("b"), nullptr);
    // Frame 2 is the last frame of "a" (1..2) and the first of "b" (2..4), so both children must
    // be present here.
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->childByName("a"), a) << "same object while inside its span";
    DisplayObject* b = clip->childByName("b");
    ASSERT_NE(b, nullptr);
    // Children's frame-1 code runs before the parent's frame code.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"code a", "code b", "parent 2"}));
    // The label stands for frame 3, one past the end of "a" but still inside the span of "b", so
    // one child goes and the other is kept.
    clip->gotoAndStop("mid");
    EXPECT_EQ(clip->childByName("a"), nullptr);
    EXPECT_EQ(clip->childByName("b"), b);
    // Frame 5 lies beyond both spans, which leaves the clip with no children at all.
    clip->gotoAndStop(5);
    EXPECT_EQ(clip->numChildren(), 0);
    // A backward jump has to rebuild what the target frame holds. The result is only checked for
    // presence: the old pointer may be stale, and a new object could land on the same address.
    clip->gotoAndStop(2);
    EXPECT_NE(clip->childByName("b"), nullptr) << "a new visit builds a new child";
}

TEST(Timeline, LabelsAndCurrentLabel) {
    Log log;
    auto clip = std::make_shared<Clip>(spanTimeline(&log));
    // The column label is the nearest label at or before the frame; exact is filled only when a
    // label sits on that very frame. Frame 2 thus reads "start" and "", frame 3 reads "mid" twice.
    struct Row { int frame; const char* label; const char* exact; };
    for (Row r : {Row{1, "start", "start"}, Row{2, "start", ""}, Row{3, "mid", "mid"}, Row{5, "mid", ""}}) {
        clip->gotoAndStop(r.frame);
        EXPECT_EQ(clip->currentLabel(), r.label) << r.frame;
        EXPECT_EQ(clip->currentFrameLabel(), r.exact) << r.frame;
    }
    // The playhead was left on 5 by the last row of the loop, which is the value expected after
    // the failed jump.
    clip->gotoAndStop("nowhere");
    EXPECT_EQ(clip->currentFrame(), 5) << "an unknown label does not move the playhead";
}

TEST(Timeline, PlayingClipRunsEachFrameCodeAndLoops) {
    Stage stage;
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 3;
    auto clip = std::make_shared<Clip>(tl);
    Log log;
    for (int f = 1; f <= 3; ++f) clip->addFrameScript(f, log.add(std::to_string(f)));
    stage.addChild(clip);
    // Starting runs the code of frame 1 at once. The four steps that follow give 2, 3, 1 and 2, so
    // five lines are logged in total.
    clip->start();
    stage.advanceFrames(4);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1", "2", "3", "1", "2"}));
}

TEST(Timeline, JumpToTheSameFrameRunsNoCode) {
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 2;
    auto clip = std::make_shared<Clip>(tl);
    int runs = 0;
    clip->addFrameScript(2, [&] { ++runs; });
    clip->gotoAndStop(2);
    // The playhead already stands on 2, so this jump enters no new frame and the counter stays at
    // 1.
    clip->gotoAndStop(2);
    EXPECT_EQ(runs, 1);
}

TEST(Lifetime, FrameCodeMayDestroyItsOwnClipByJumpingTheParent) {
    Stage stage;
    // Parent: frame 1 holds child "c", frame 2 is empty.
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 2;
    Log log;
    // Read by reference when the child's code runs, so it has to be set before start() brings the
    // child to life.
    Clip* parentRaw = nullptr;
    std::weak_ptr<DisplayObject> childSeen;
    Placement p;
    p.name = "c";
    p.first = p.last = 1;
    p.make = [&] {
        auto c = std::make_shared<Clip>();
        // The script holds a plain pointer to its own clip. A shared pointer stored inside the
        // clip would keep it alive for good, and the expiry check at the end could not pass.
        c->addFrameScript(1, [&, c = c.get()] {
            // The jump runs to its end inside this call, so "parent 2" is logged before the next
            // line here. That line still uses the clip, which must therefore stay allocated until
            // its code has returned.
            parentRaw->gotoAndStop(2);  // discards this very clip
            log.lines.push_back(c->disposed() ? "after jump: disposed" : "after jump: alive");
        });
        // A weak pointer watches the child without keeping it alive.
        childSeen = c;
        return c;
    };
    tl->placements.push_back(p);
    auto parent = std::make_shared<Clip>(tl);
    parentRaw = parent.get();
    parent->addFrameScript(1, log.add("parent 1"));
    parent->addFrameScript(2, log.add("parent 2"));
    stage.addChild(parent);
    // The child's frame code comes before the parent's, so the jump to 2 happens while the code of
    // parent frame 1 is still waiting, and "parent 1" is dropped.
    parent->start();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"parent 2", "after jump: disposed"}))
        << "the old frame's code does not run after the jump";
    EXPECT_TRUE(childSeen.expired()) << "freed once its code returned";
    EXPECT_EQ(parent->currentFrame(), 2);
}

TEST(Lifetime, HandlerMayDisposeItsObject) {
    Stage stage;
    auto b = button("b", 0, 0);
    stage.addChild(b);
    int second = 0;
    DisplayObject* raw = b.get();
    // Handlers run in the order they were added, so this one disposes the object while "second" is
    // still due for the same press.
    b->on(Ev::Press, "first", [raw](Event&) { raw->dispose(); });
    b->on(Ev::Press, "second", [&](Event&) { ++second; });
    std::weak_ptr<DisplayObject> w = b;
    // Gives up the test's own share; otherwise the weak pointer could not expire, whatever
    // dispose() does.
    b.reset();
    stage.pointerDown({10, 10});
    EXPECT_EQ(second, 0) << "nothing of a disposed object runs";
    EXPECT_TRUE(w.expired());
}

TEST(Lifetime, LateCompletionOnDiscardedClipRunsNoFrameCode) {
    Stage stage;
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 3;
    auto clip = std::make_shared<Clip>(tl);
    int code = 0;
    clip->addFrameScript(2, [&] { ++code; });
    stage.addChild(clip);
    clip->gotoAndStop(1);
    // The callback owns a share of the clip, so the object still exists when the timer fires after
    // dispose().
    stage.delay(500, [clip] { clip->gotoAndPlay(2); });
    clip->dispose();
    // The timer fires at 500 and about three frames of time remain. The playhead still reads 2
    // afterwards, so a disposed clip told to play does not run on.
    stage.advance(600);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(clip->currentFrame(), 2) << "only the clip's own values change";
}

TEST(Handlers, ByNameAddNothingTwiceAndOffRemoves) {
    Stage stage;
    auto b = button("b", 0, 0);
    stage.addChild(b);
    int n = 0;
    b->on(Ev::Press, "h", [&](Event&) { ++n; });
    // The name "h" is already taken for this event, so this handler is ignored and the first one
    // stays: a press adds 1, not 100 or 101.
    b->on(Ev::Press, "h", [&](Event&) { n += 100; });
    stage.pointerDown({5, 5});
    stage.pointerUp({5, 5});
    EXPECT_EQ(n, 1);
    b->off(Ev::Press, "h");
    stage.pointerDown({5, 5});
    EXPECT_EQ(n, 1);
}

TEST(Pointer, TopmostTargetBubblesToAncestorsAndStage) {
    Stage stage;
    auto outer = button("outer", 0, 0, 200, 200);
    auto inner = button("inner", 10, 10);
    outer->addChild(inner);
    stage.addChild(outer);
    // Each entry reads "listener<target". The part after the sign stays "inner" while the event
    // climbs, because the target does not change on the way up.
    std::vector<std::string> seen;
    for (auto* o : std::vector<DisplayObject*>{inner.get(), outer.get(), &stage})
        o->on(Ev::Press, "log", [&seen, o](Event& e) { seen.push_back(o->name() + "<" + e.target->name()); });
    // The point lies in both boxes, inner covering 10..60 and outer 0..200, and inner wins because
    // it was added on top of outer's own box.
    stage.pointerDown({20, 20});
    EXPECT_EQ(seen, (std::vector<std::string>{"inner<inner", "outer<inner", "stage<inner"}));
}

TEST(Pointer, InputSwitchesDecideTheTarget) {
    struct Row { bool outerEnabled, outerChildren, innerEnabled; const char* target; };
    // With its children switched off, outer takes the hit itself; switched off as well, it lets
    // the hit fall through to under. A disabled inner passes the hit to outer's box behind it, or
    // to under when outer is disabled too.
    for (Row r : {Row{true, true, true, "inner"}, Row{true, false, true, "outer"},
                  Row{false, false, true, "under"}, Row{true, true, false, "outer"},
                  Row{false, true, false, "under"}}) {
        Stage stage;
        auto under = button("under", 0, 0, 300, 300);
        auto outer = button("outer", 0, 0, 200, 200);
        auto inner = button("inner", 10, 10);
        outer->addChild(inner);
        stage.addChild(under);
        stage.addChild(outer);
        outer->setMouseEnabled(r.outerEnabled);
        outer->setMouseChildren(r.outerChildren);
        inner->setMouseEnabled(r.innerEnabled);
        // All three clips cover 20,20, so only the switches can make the rows differ.
        DisplayObject* t = stage.hitTarget({20, 20});
        EXPECT_EQ(t ? t->name() : "stage", r.target)
            << r.outerEnabled << r.outerChildren << r.innerEnabled;
    }
}

TEST(Pointer, TapNeedsPressAndReleaseOnTheSameObject) {
    Stage stage;
    auto a = button("a", 0, 0);
    auto b = button("b", 100, 0);
    stage.addChild(a);
    stage.addChild(b);
    int taps = 0;
    a->on(Ev::Tap, "t", [&](Event&) { ++taps; });
    stage.pointerDown({10, 10});
    // Button a spans x 0..50 and b spans 100..150, so the release lands on b and neither press nor
    // release alone makes a tap.
    stage.pointerUp({110, 10});
    EXPECT_EQ(taps, 0);
    stage.pointerDown({10, 10});
    // A small move between press and release is allowed as long as both points hit the same
    // object.
    stage.pointerUp({12, 12});
    EXPECT_EQ(taps, 1);
}

TEST(Pointer, EnterAndLeavePairAsObjectsAppearAndVanish) {
    Stage stage;
    auto a = button("a", 0, 0);
    stage.addChild(a);
    std::vector<std::string> ev;
    a->on(Ev::Enter, "e", [&](Event&) { ev.push_back("enter"); });
    a->on(Ev::Leave, "l", [&](Event&) { ev.push_back("leave"); });
    stage.pointerMove({10, 10});
    // Moving about within the same object must not produce a second "enter".
    stage.pointerMove({12, 12});
    a->setVisible(false);
    // The pointer has not moved since the clip was hidden, so it is the frame step that looks
    // again at what lies under it and sends the "leave".
    stage.advanceFrames(1);
    a->setVisible(true);
    stage.advanceFrames(1);
    stage.pointerLeave();
    EXPECT_EQ(ev, (std::vector<std::string>{"enter", "leave", "enter", "leave"}));
}

TEST(Pointer, DragFollowsThePointerInParentSpace) {
    Stage stage;
    auto parent = std::make_shared<Clip>();
    parent->setPos(100, 50);
    auto item = button("item", 0, 0);
    parent->addChild(item);
    stage.addChild(parent);
    stage.pointerMove({150, 80});
    // The item jumps to the pointer as soon as the drag starts, without waiting for a move: 150 on
    // the stage less the parent's 100 gives x = 50.
    stage.startDrag(item.get());
    EXPECT_DOUBLE_EQ(item->x(), 50);
    // In the parent's space this is 300 - 100 = 200 across and 200 - 50 = 150 down.
    stage.pointerMove({300, 200});
    EXPECT_DOUBLE_EQ(item->x(), 200);
    EXPECT_DOUBLE_EQ(item->y(), 150);
    stage.stopDrag();
    stage.pointerMove({0, 0});
    EXPECT_DOUBLE_EQ(item->x(), 200);
}

TEST(Geometry, BoundsRotationSizeAndHitTests) {
    Stage stage;
    auto c = button("c", 100, 100, 40, 20);
    stage.addChild(c);
    // Angles are kept as the equal turn nearest to zero, so 270 reads back as -90.
    c->setRotation(270);
    EXPECT_DOUBLE_EQ(c->rotation(), -90);
    // The rotation is undone first because width is measured on the upright box: only then does 80
    // over the drawn 40 give a scale of 2.
    c->setRotation(0);
    c->setWidth(80);
    EXPECT_DOUBLE_EQ(c->scaleX(), 2);
    Rect r = c->bounds();
    EXPECT_DOUBLE_EQ(r.x, 100);
    EXPECT_DOUBLE_EQ(r.w, 80);
    // Local x 10 is doubled by the scale and moved by the clip's position: 100 + 10 * 2 = 120. The
    // way back must return 10.
    Point g = c->localToGlobal({10, 10});
    EXPECT_DOUBLE_EQ(g.x, 120);
    EXPECT_DOUBLE_EQ(c->globalToLocal(g).x, 10);
    // Its box starts at 170,110 while c reaches to 180,120, so the two overlap by just 10 by 10.
    auto other = button("o", 170, 110);
    stage.addChild(other);
    other->setVisible(false);
    EXPECT_TRUE(c->hitTestObject(*other)) << "invisible objects still have boxes";
    EXPECT_FALSE(other->bounds(nullptr, true).valid);
}

TEST(Tree, ReparentingKeepsTheObject) {
    Stage stage;
    auto a = std::make_shared<Clip>();
    auto b = std::make_shared<Clip>();
    auto item = button("item", 0, 0);
    a->addChild(item);
    DisplayObject* raw = item.get();
    // Adding to a new parent takes the item out of the old one, so an object never has two
    // parents.
    b->addChild(item);
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(b->childByName("item"), raw);
    EXPECT_EQ(raw->parent(), b.get());
    b->addChild(box(1, 1));
    // The item was at index 0 with the new box at 1; this moves it above the box.
    b->setChildIndex(raw, 1);
    EXPECT_EQ(b->childAt(1), raw);
    EXPECT_EQ(findPath(b.get(), "item"), raw);
}

TEST(Time, DelaysInOrderIntervalsAndCancel) {
    Stage stage;
    std::vector<std::string> seen;
    // Shares its due time with "c" below. Equal times fire in the order they were set, so "a"
    // comes before "c" although "b", set between them, is due earlier.
    stage.delay(100, [&] { seen.push_back("a@" + std::to_string(stage.now())); });
    stage.delay(50, [&] { seen.push_back("b@" + std::to_string(stage.now())); });
    stage.delay(100, [&] { seen.push_back("c@" + std::to_string(stage.now())); });
    TimerId iv = stage.interval(40, [&] { seen.push_back("i@" + std::to_string(stage.now())); });
    stage.advance(100);
    // Without this the interval would fire again at 120, 160 and 200 during the second advance.
    stage.clearTimer(iv);
    stage.advance(100);
    EXPECT_EQ(seen, (std::vector<std::string>{"i@40", "b@50", "i@80", "a@100", "c@100"}));
}

TEST(Time, FrameCycleOrder) {
    Stage stage;
    std::vector<std::string> seen;
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 2;
    auto clip = std::make_shared<Clip>(tl);
    clip->addFrameScript(2, [&] { seen.push_back("frame"); });
    stage.addChild(clip);
    // Leaves the clip playing on frame 1, so the next stage frame takes it to 2, where its script
    // is.
    clip->gotoAndPlay(1);
    stage.on(Ev::EnterFrame, "ef", [&](Event&) { seen.push_back("enterframe"); });
    // Lasting 10 ms, the tween is shorter than one frame and so completes within the single step
    // below.
    stage.tween(clip, {{{Prop::X, 10}}, 10, Ease::Linear, {}, [&] { seen.push_back("tween"); }});
    stage.setFrameHook([&] { seen.push_back("draw"); });
    stage.advanceFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"enterframe", "frame", "tween", "draw"}));
    // Thirty frames a second make 33.3 ms each, and the clock reads whole milliseconds.
    EXPECT_EQ(stage.now(), 33);
}

TEST(Tween, TakeoverStartsWhereTheObjectStands) {
    Stage stage;
    auto o = button("o", 0, 0);
    stage.addChild(o);
    bool firstDone = false;
    stage.tween(o, {{{Prop::X, 300}}, 1000, Ease::Linear, {}, [&] { firstDone = true; }});
    stage.advance(500);
    double mid = o->x();
    // Positions change on frames, about 10 px apart at this speed, so the value may lag the exact
    // 150 by up to one step.
    EXPECT_NEAR(mid, 150, 12);
    // The new tween aims at the spot where the object stands, so any pull left over from the first
    // one would show as movement away from mid.
    stage.tween(o, {{{Prop::X, mid}}, 300, Ease::Linear, {}, {}});
    stage.advance(1000);
    EXPECT_FALSE(firstDone) << "an overwritten tween does not complete";
    EXPECT_NEAR(o->x(), mid, 1e-9);
}

TEST(Tween, EasingsAndBezier) {
    EXPECT_DOUBLE_EQ(ease(Ease::CircIn, 0.0), 0.0);
    // The curve is 1 - sqrt(1 - t * t), which is about 0.134 at the halfway point.
    EXPECT_NEAR(ease(Ease::CircIn, 0.5), 1 - std::sqrt(0.75), 1e-12);
    EXPECT_DOUBLE_EQ(ease(Ease::BounceOut, 1.0), 1.0);
    // The curve is 1 - (1 - t)^2, so half the time already covers three quarters of the way.
    EXPECT_DOUBLE_EQ(ease(Ease::QuadOut, 0.5), 0.75);
    Stage stage;
    auto o = button("o", 0, 0);
    stage.addChild(o);
    // Y starts and ends at 0, so only the control point can move it. Halfway along, a quadratic
    // curve weighs the control point by one half: 0.5 * 100 = 50.
    TweenSpec s{{{Prop::X, 100}, {Prop::Y, 0}}, 1000, Ease::Linear, Point{50, 100}, {}};
    stage.tween(o, s);
    stage.advance(500);
    EXPECT_NEAR(o->y(), 50, 4) << "the path bends through the control point";
    stage.advance(600);
    EXPECT_DOUBLE_EQ(o->x(), 100);
    EXPECT_DOUBLE_EQ(o->y(), 0);
}

// A tween between ends near the limits of a double (their difference overflows)
// gives finite values all the way, ends included, straight or along a bezier.
TEST(Tween, ValuesStayFiniteBetweenEndsAtTheLimitsOfADouble) {
    // From -big to big the plain difference is infinite, so a tween that computes from + (to -
    // from) * t would yield infinity or NaN.
    const double big = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        Prop prop;
        double from, to;
        std::optional<Point> control;
        Ease easing;
    } cases[] = {
        {"rotation", Prop::Rotation, -1e308, 1e308, std::nullopt, Ease::Linear},
        {"x, eased", Prop::X, -big, big, std::nullopt, Ease::QuadOut},
        {"y, bounced", Prop::Y, big, -big, std::nullopt, Ease::BounceOut},
        {"x on a bezier", Prop::X, -big, big, Point{big, big}, Ease::Linear},
        {"y on a bezier", Prop::Y, big, big, Point{-big, big}, Ease::Linear},
    };
    for (const Case& c : cases) {
        Stage stage;
        auto o = button("o", 0, 0);
        stage.addChild(o);
        auto get = [&] { return c.prop == Prop::Rotation ? o->rotation() : c.prop == Prop::X ? o->x() : o->y(); };
        auto set = [&](double v) {
            if (c.prop == Prop::Rotation) o->setRotation(v);
            else if (c.prop == Prop::X) o->setX(v);
            else o->setY(v);
        };
        set(c.to);
        // Reading the value back after setting it gives the expected end without repeating the
        // setter's own rule for angles here.
        const double end = get();  // as the object keeps it (a rotation is kept within a turn)
        set(c.from);
        std::vector<std::pair<Prop, double>> to = {{c.prop, c.to}};
        // A curved path needs both coordinates, so the other axis is added with the value it
        // already has as its goal.
        if (c.control) to.push_back({c.prop == Prop::X ? Prop::Y : Prop::X, c.prop == Prop::X ? o->y() : o->x()});
        stage.tween(o, {to, 1000, c.easing, c.control, {}});
        // 32 frames last about 1066 ms, just past the tween's 1000, so the loop also checks the
        // end value and the frames after it.
        for (int f = 0; f < 32; ++f) {
            stage.advanceFrames(1);
            ASSERT_TRUE(std::isfinite(get())) << c.what << " at frame " << f + 1 << ": " << get();
            EXPECT_LE(std::abs(get()), big) << c.what;
        }
        EXPECT_EQ(stage.runningTweens(), 0) << c.what;
        EXPECT_EQ(get(), end) << c.what;
    }
}

TEST(VarRecordTest, AbsentMembersAreNeitherTrueNorFalse) {
    VarRecord v;
    v.declare("cup1Taken", false);
    v.declare("count", 0.0);
    // Put together at run time to show that members are found by the text of the name, not only
    // through a literal.
    std::string name = std::string("cup") + "1" + "Taken";
    EXPECT_TRUE(v.isFalse(name));
    EXPECT_TRUE(v.set(name, true));
    EXPECT_TRUE(v.isTrue(name));
    EXPECT_FALSE(v.isTrue("cup9Taken"));
    EXPECT_FALSE(v.isFalse("cup9Taken"));
    // Setting an undeclared name reports failure and creates nothing, so a misspelt name cannot
    // add a member.
    EXPECT_FALSE(v.set("cup9Taken", true));
    EXPECT_FALSE(v.has("cup9Taken"));
    v.set("count", 3.0);
    // Members return to the values they were declared with: cup1Taken to false and count to 0.
    v.resetVar();
    EXPECT_TRUE(v.isFalse(name));
    EXPECT_EQ(v.num("count"), 0);
}

TEST(ScopeTest, TeardownStopsAndFreesEverything) {
    Stage stage;
    // Stored in the bank of the app scope, yet the sound played from it below is counted for the
    // module that plays it.
    stage.sound().add(Scope::app(), SoundAsset{"drop", "", 1000});
    auto scope = std::make_shared<Scope>("module");
    int fired = 0;
    {
        // Makes the module the current scope until the closing brace. Everything created in
        // between is booked to it, and that ownership lasts after the block ends.
        Scope::Enter in(scope);
        auto root = std::make_shared<Clip>();
        root->addChild(button("b", 0, 0));
        stage.addChild(root);
        stage.delay(100, [&] { ++fired; });
        stage.interval(100, [&] { ++fired; });
        stage.tween(root, {{{Prop::X, 100}}, 1000, kDefaultEase, {}, [&] { ++fired; }});
        stage.on(Ev::EnterFrame, "tick", [&](Event&) { ++fired; });
        stage.sound().play("drop");
    }
    LiveCounts before = stage.live(scope);
    EXPECT_EQ(before.delays, 1);
    EXPECT_EQ(before.intervals, 1);
    EXPECT_EQ(before.tweens, 1);
    EXPECT_EQ(before.listeners, 1);
    EXPECT_EQ(before.sounds, 1);
    // The root, the button clip and the box inside it make three; the check allows for more.
    EXPECT_GE(before.displayObjects, 3);
    stage.teardown(scope);
    // Long enough for the delay, the intervals and the tween's end to have come due, so anything
    // that survived the teardown would raise the counter.
    stage.advance(2000);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(stage.live(scope).allZero());
    EXPECT_EQ(stage.numChildren(), 0);
}

TEST(SoundTest, PlaysByNameFromScopeBankThenCommonBank) {
    Stage stage;
    // The sound system takes ownership below; this plain pointer only reads the recording and is
    // valid while that output stays installed.
    auto* rec = new RecordingOutput;
    stage.sound().setOutput(std::unique_ptr<SoundOutput>(rec));
    stage.sound().add(Scope::app(), SoundAsset{"click", "", 200});
    auto scope = std::make_shared<Scope>("m");
    // Same name as the app's sound but a different length, so the playing time reveals which bank
    // was used.
    stage.sound().add(scope, SoundAsset{"click", "", 300});
    {
        Scope::Enter in(scope);
        // One extra loop of the module's 300 ms sound lasts 600 ms. The app's 200 ms sound would
        // be over by 400, before the check at 599.
        EXPECT_GT(stage.sound().play("click", 0, 1), 0);
        EXPECT_EQ(stage.sound().play("nothing"), 0);
    }
    EXPECT_EQ(stage.sound().playing(scope.get()), 1);
    stage.advance(599);
    EXPECT_EQ(stage.sound().playing(scope.get()), 1);
    stage.advance(1);
    EXPECT_EQ(stage.sound().playing(scope.get()), 0) << "300 ms played twice";
    // The repeat is a loop count on one output call, not a second start, and the unknown name
    // never reached the output.
    ASSERT_EQ(rec->played.size(), 1u);
    EXPECT_EQ(rec->played[0].loops, 1);
    // Played outside the module's scope, so the name is looked up in the app's bank.
    stage.sound().play("click");
    stage.sound().stopAll();
    EXPECT_EQ(stage.sound().playingTotal(), 0);
    EXPECT_EQ(rec->stopAllCalls, 1);
}

// ---- damage: what changed on screen ----

namespace {

// One damaged rectangle must hold the whole wanted area; two that cover it only together do not
// count. The small margin absorbs rounding.
bool coversRect(const Damage& d, const Rect& want) {
    if (d.full) return true;
    for (const Rect& r : d.rects)
        if (r.x <= want.x + 1e-6 && r.y <= want.y + 1e-6 && r.right() >= want.right() - 1e-6 &&
            r.bottom() >= want.bottom() - 1e-6)
            return true;
    return false;
}

// Mostly used in the negative, to show that a spot was left alone; full damage counts as covering
// every point.
bool coversPoint(const Damage& d, Point p) {
    if (d.full) return true;
    for (const Rect& r : d.rects)
        if (r.contains(p)) return true;
    return false;
}

// A stage that has been drawn once: a box clip "b" (50 x 50 at 100,100), a text
// field "t" (100 x 24 at 400,300) and a clip "two" of two frames whose child lives
// on frame 2 only (at 600,50).
struct DrawnStage {
    // Declared first, so it is built before the objects and destroyed after them.
    Stage stage;
    std::shared_ptr<Clip> b = button("b", 100, 100);
    std::shared_ptr<TextField> t = std::make_shared<TextField>();
    std::shared_ptr<Clip> two;

    DrawnStage() {
        stage.addChild(b);
        t->setName("t");
        t->setBox(100, t->boxHeight());
        t->setText("12:00");
        t->setPos(400, 300);
        stage.addChild(t);
        auto tl = std::make_shared<Timeline>();
        tl->totalFrames = 2;
        Placement p;
        p.name = "late";
        p.first = p.last = 2;
        p.make = [] { return box(40, 40); };
        // A single key on the child's only frame sets its place; the box itself is drawn at 0,0.
        p.keys = {Keyframe{}};
        p.keys[0].frame = 2;
        p.keys[0].x = 600;
        p.keys[0].y = 50;
        tl->placements.push_back(p);
        two = std::make_shared<Clip>(tl);
        stage.addChild(two);
        // Entering frame 1 and then stopping holds the clip there, so time passing in a test never
        // brings in the child of frame 2.
        two->start();
        two->stop();
        // Taking the damage also clears it, so each test begins with an empty record.
        EXPECT_TRUE(stage.takeDamage().full);  // the first picture is whole
    }
};

}  // namespace

TEST(Damage, AStillStageHasNothingToDraw) {
    DrawnStage s;
    int ticks = 0, frames = 0;
    s.stage.interval(1000, [&] { ++ticks; });
    s.stage.on(Ev::EnterFrame, "count", [&](Event&) { ++frames; });
    s.stage.pointerMove({120, 120});  // resting on the button
    s.t->setText("12:00");            // the same text again
    s.b->setPos(100, 100);            // the same place again
    // Time really passes, with 300 frames and 10 timer ticks, so the empty damage is not due to a
    // stage standing idle.
    s.stage.advance(10000);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(frames, 300);
    EXPECT_FALSE(s.stage.hasDamage());
    EXPECT_TRUE(s.stage.takeDamage().empty());
}

TEST(Damage, EachChangeDamagesWhereTheObjectWasAndWhereItIsNow) {
    const Rect oldBox{100, 100, 50, 50, true};
    // Each rectangle in covered must lie within a single damaged one; a case lists the old place,
    // the new place or both.
    struct Case {
        const char* name;
        std::function<void(DrawnStage&)> change;
        std::vector<Rect> covered;
    };
    // The expected areas follow from the 50 x 50 box at 100,100. Turned by 45 degrees about its
    // corner, it spans 50 * 1.414 = 70.7 px, from x 64.6 to 135.4, so 65..135 must be covered. The
    // glow adds 7 px on each side: 100 - 7 = 93 and 50 + 14 = 64.
    const Case cases[] = {
        {"move", [](DrawnStage& s) { s.b->setX(300); }, {oldBox, {300, 100, 50, 50, true}}},
        {"scale", [](DrawnStage& s) { s.b->setScale(2); }, {{100, 100, 100, 100, true}}},
        {"rotate", [](DrawnStage& s) { s.b->setRotation(45); }, {oldBox, {65, 100, 70, 70, true}}},
        {"alpha", [](DrawnStage& s) { s.b->setAlpha(0.5); }, {oldBox}},
        {"hide", [](DrawnStage& s) { s.b->setVisible(false); }, {oldBox}},
        {"text", [](DrawnStage& s) { s.t->setText("12:01"); }, {{400, 300, 100, 24, true}}},
        {"remove", [](DrawnStage& s) { s.stage.removeChild(s.b.get()); }, {oldBox}},
        {"dispose", [](DrawnStage& s) { s.b->dispose(); }, {oldBox}},
        {"add", [](DrawnStage& s) { s.stage.addChild(box(30, 30, 500, 60)); }, {{500, 60, 30, 30, true}}},
        {"child of a moved clip", [](DrawnStage& s) { s.b->childAt(0)->setY(100); }, {oldBox, {100, 200, 50, 50, true}}},
        {"frame", [](DrawnStage& s) { s.two->gotoAndStop(2); }, {{600, 50, 40, 40, true}}},
        {"depth", [](DrawnStage& s) { s.stage.setChildIndex(s.b.get(), 2); }, {oldBox}},
        // A glow reaches past the box (blur 10, quality 1: 7 px).
        {"glow", [](DrawnStage& s) { Glow g; g.blurX = g.blurY = 10; s.b->setGlow(g); }, {{93, 93, 64, 64, true}}},
        {"glow of a parent spreads a child's change",
         [](DrawnStage& s) {
             Glow g;
             g.blurX = g.blurY = 10;
             s.b->setGlow(g);
             // Throws away the damage from setting the glow, so what is found afterwards comes
             // from the child's change alone.
             s.stage.takeDamage();
             s.b->childAt(0)->setAlpha(0.5);
         },
         {{93, 93, 64, 64, true}}},
        {"mask", [](DrawnStage& s) { auto m = box(20, 20, 110, 110); s.stage.addChild(m); s.b->setMask(m.get()); }, {oldBox}},
        {"tween",
         [](DrawnStage& s) {
             TweenSpec t;
             t.to = {{Prop::X, 200.0}};
             t.ms = 300;
             s.stage.tween(s.b, std::move(t));
             // Runs past the tween's 300 ms. Damage gathers over all these frames until taken, so
             // both the start and the end place must be in it.
             s.stage.advance(400);
         },
         {oldBox, {200, 100, 50, 50, true}}},
    };
    for (const auto& c : cases) {
        DrawnStage s;
        c.change(s);
        ASSERT_TRUE(s.stage.hasDamage()) << c.name;
        Damage d = s.stage.takeDamage();
        // Needed because full damage would satisfy every coverage check below without proving
        // anything.
        EXPECT_FALSE(d.full) << c.name;
        for (const Rect& r : c.covered) EXPECT_TRUE(coversRect(d, r)) << c.name << " " << r.x << "," << r.y;
        // Only the part that changed: the far corner stays as drawn.
        EXPECT_FALSE(coversPoint(d, {790, 470})) << c.name;
        // Taken: the next round starts empty.
        EXPECT_TRUE(s.stage.takeDamage().empty()) << c.name;
    }
}

// Changes that show nothing damage nothing: hidden objects, off-stage objects,
// values set to what they are.
TEST(Damage, ChangesThatShowNothingDamageNothing) {
    DrawnStage s;
    s.b->setVisible(false);
    // Clears the damage caused by hiding, so the checks below see only what follows.
    s.stage.takeDamage();
    s.b->setX(300);                        // hidden
    s.b->childAt(0)->setAlpha(0.3);        // inside a hidden clip
    // Never added to a stage, so moving it has nowhere to leave damage.
    auto off = button("off", 10, 10);
    off->setX(50);                         // not on the stage
    s.t->setVisible(true);                 // already visible
    s.two->gotoAndStop(1);                 // already there
    EXPECT_TRUE(s.stage.takeDamage().empty());
    s.b->setVisible(true);                 // shown again: at its new place
    Damage d = s.stage.takeDamage();
    EXPECT_TRUE(coversRect(d, {300, 100, 50, 50, true}));
    // The old place was already redrawn when the clip was hidden, so showing it again must touch
    // only the new one.
    EXPECT_FALSE(coversPoint(d, {120, 120}));
}
