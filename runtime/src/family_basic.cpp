// The small families: holders, pictures, targets, boards, exit doors, hit areas,
// button clips and state markers; and the member table's registration.
#include <algorithm>

#include "room/RoomRuntime.h"
#include "room/families/Clips.h"

namespace room::fam {

namespace {

// The member's own suffix comes first, then the profile's usedSuffix; "Hitted" serves a clip that
// is outside any runtime.
std::string suffixOr(const FamilyClip& c, const std::string& own) {
    if (!own.empty()) return own;
    if (auto* r = c.rt()) return r->profile().usedSuffix;
    return "Hitted";
}

// Frame 1 of a two-stage clip goes to "end" when the first stage's flag is set;
// "end" goes on to "end1" once the second stage's flag is set.
void installTwoStages(FamilyClip& c, const AnimStage& first, const TwoStages& t,
                      std::function<void()> firstEnd = {}) {
    // Passed as the `after` part, so the second flag is tested once the first stage's end action
    // has run, and only if the playhead is still on that frame.
    c.installStage(first, [&c, t, firstEnd] {
        if (firstEnd) firstEnd();
        if (c.flag(t.secondFlag)) c.goTo(t.second.end);
    });
    c.installStage(t.second);
}

// Runs `look` as frame 1 is shown, and on each frame after while the clip is visible
// and the Var record changed since the last look: the clip follows state set elsewhere.
void followVar(FamilyClip& c, const char* handler, std::function<void()> look) {
    auto seen = std::make_shared<uint64_t>(0);
    auto once = [&c, look = std::move(look), seen] {
        *seen = c.var().serial();
        look();
    };
    c.onFrame(1, once);
    c.on(mh::Ev::EnterFrame, handler, [&c, once, seen](mh::Event&) {
        if (c.visible() && c.var().serial() != *seen) once();
    });
}

}  // namespace

void stopAtEnd(mh::Clip* clip) {
    if (!clip) return;
    int last = clip->totalFrames();
    const auto& stops = clip->timeline().stops;
    // A last frame that already has a script or a timeline stop is left as it is, so calling this
    // twice adds no second script.
    if (clip->hasFrameScript(last) || std::find(stops.begin(), stops.end(), last) != stops.end())
        return;
    clip->addFrameScript(last, [clip] { clip->stop(); });
}

void FamilyClip::setup() {
    // Overload resolution on the type held in params_ picks the family's install function.
    std::visit([this](const auto& p) { install(*this, p); }, params_);
}

void install(FamilyClip& c, const ItemHolder& p) {
    // The closure takes its own copy of p because it runs later, when the frame is reached, not
    // during install.
    c.onFrame(1, [&c, p] {
        if (p.stops) c.stop();
        if (auto* r = c.rt())
            if (auto* o = c.child(p.object)) r->add_list_fun(o);
    });
}

// The picture hides as soon as its flag is true while it is on the display list,
// whatever sets the flag: frame 1 reads the flag as the picture is shown, and each
// frame after reads it again when the Var record changed since the last look.
void install(FamilyClip& c, const TakenItemPicture& p) {
    followVar(c, "takenPicture", [&c, p] {
        auto* r = c.rt();
        std::string f = !p.flag.empty() ? p.flag : r ? r->takenFlag(p.object) : p.object + "Taken";
        if (c.flag(f)) c.setVisible(false);
    });
}

void install(FamilyClip& c, const UseTarget& p) {
    c.onFrame(1, [&c, p] {
        c.stop();
        // When the work is already done the clip jumps past the animation to the finished frame,
        // whose end action then runs again.
        if (c.flag(p.flag)) c.goTo(p.stage.end);
    });
    if (p.twoStages) installTwoStages(c, p.stage, *p.twoStages);
    else c.installStage(p.stage);
}

void install(FamilyClip& c, const SlotBoard& p) {
    using Form = SlotBoard::Form;
    const bool rests2 = !std::holds_alternative<std::monostate>(p.stage2);
    c.onFrame(1, [&c, p, rests2] {
        c.stop();
        const std::string suffix = suffixOr(c, p.flagSuffix);
        auto pieceFlag = [&](int i) { return numbered(p.prefix, i) + suffix; };
        switch (p.form) {
        case Form::Flag:
        case Form::Nested: {
            // The pieces are children of the board itself, or of its holder child for Nested. A
            // missing holder hides nothing, but the flags are still counted.
            mh::DisplayObject* holder = p.form == Form::Nested ? c.child(p.holder) : &c;
            int placed = 0;
            for (int i = 1; i <= p.n; ++i) {
                if (c.flag(pieceFlag(i))) ++placed;
                else if (holder)
                    if (auto* piece = holder->childByName(numbered(p.prefix, i))) piece->setVisible(false);
            }
            // With n = 3, two set flags leave the board on frame 1 with the third piece hidden;
            // three send it to frame 2 when a second stage waits there, otherwise to the finished
            // frame.
            if (placed == p.n) c.goTo(rests2 ? FrameRef(2) : p.stage.end);
            break;
        }
        case Form::Counter:
            if (c.var().num(p.counter) >= p.n) {
                c.goTo(p.stage.end);
                break;
            }
            // A counter still below n shows its progress by the same markers as NoAnimation, so
            // the fall-through is needed.
            [[fallthrough]];
        case Form::NoAnimation:
            for (int i = 1; i <= p.n; ++i)
                if (!c.flag(pieceFlag(i)))
                    if (auto* m = c.child(numbered(p.markerPrefix, i))) m->setVisible(false);
            break;
        case Form::Composite: {
            // The loop does not stop at the first empty socket, since each one must be put on its
            // own frame: 2 when filled, 1 when not.
            bool all = true;
            for (auto& s : p.sockets) {
                bool filled = c.flag(s.flag);
                all = all && filled;
                if (auto* sock = c.childClip(s.child)) sock->gotoAndStop(filled ? 2 : 1);
            }
            if (all) c.goTo(p.stage.end);
            break;
        }
        }
    });
    // This form has no finished frame to play to, so neither its stage nor stage2 is installed.
    if (p.form == Form::NoAnimation) return;
    c.installStage(p.stage);
    // The frame 2 code is added after installStage, so on a frame they share the stage's parts run
    // first.
    if (auto* rs = std::get_if<RestStage>(&p.stage2)) installOnFrame2(c, p, *rs);
    else if (auto* pc = std::get_if<PressCountLock>(&p.stage2)) installOnFrame2(c, p, *pc);
    else if (auto* sw = std::get_if<SwapPuzzle>(&p.stage2))
        // Solving plays the board on from frame 2 without running frame 2's set-up again.
        installSwap(c, *sw, 2, [&c, start = p.stage.start] { c.playFrom(start); });
}

void installOnFrame2(FamilyClip& c, const SlotBoard& board, const RestStage& p) {
    // The board waits on frame 2 until the second stage's flag is set; a later showing with the
    // flag set goes straight on to the board's finished frame.
    c.onFrame(2, [&c, p, end = board.stage.end] {
        c.stop();
        if (c.flag(p.flag)) c.goTo(end);
    });
}

void install(FamilyClip& c, const ExitDoor& p) {
    // The body is installed first, so its own parts on the end frame run before the game-end part
    // added below, which is skipped if one of them moves the playhead away.
    std::visit([&c](const auto& body) { install(c, body); }, p.body);
    const AnimStage& st = std::visit([](const auto& b) -> const AnimStage& { return b.stage; }, p.body);
    if (p.hideBack)
        c.onFrame(2, [&c] {
            if (auto* r = c.rt()) r->showPlaced("back_btn", false);
        });
    // The game end goes to the main object, whether or not the door is still shown;
    // the runtime ends a play once, so a second showing of this frame adds nothing.
    c.onFrame(st.end, [&c, ms = p.delayMs] {
        if (auto* r = c.rt()) r->goverLater(ms);
    });
}

void install(FamilyClip& c, const DropZone&) {
    c.onFrame(1, [&c] { c.setVisible(false); });
}

void install(FamilyClip& c, const ButtonClip&) {
    c.onFrame(1, [&c] { c.setButtonMode(true); });
}

void install(FamilyClip& c, const StateMarker& p) {
    c.onFrame(1, [&c, p] {
        c.stop();
        if (c.flag(p.flag)) c.goTo(p.finished);
    });
    // frameOf gives 0 for a label the art lacks, and frame 1 already stops above, so only a later
    // frame needs its own stop.
    if (c.frameOf(p.finished) > 1) c.onFrame(p.finished, [&c] { c.stop(); });
}

void install(FamilyClip& c, const SlotMarkers& p) {
    c.onFrame(1, [&c] { c.stop(); });
    followVar(c, "slotMarkers", [&c, p] {
        const std::string suffix = suffixOr(c, p.flagSuffix);
        for (int k = 1; k <= p.n; ++k)
            if (auto* m = c.childClip(numbered(p.markerPrefix, k)))
                m->gotoAndStop(c.flag(numbered(p.prefix, k) + suffix) ? m->totalFrames() : 1);
    });
}

// ---- the member table --------------------------------------------------------------

namespace {
template <class T> struct NameOf;
#define MH_FAMILY_NAME(T) \
    template <> struct NameOf<T> { static constexpr const char* v = #T; };
MH_FAMILY_NAME(ItemHolder)
MH_FAMILY_NAME(TakenItemPicture)
MH_FAMILY_NAME(UseTarget)
MH_FAMILY_NAME(SlotBoard)
MH_FAMILY_NAME(ExitDoor)
MH_FAMILY_NAME(DropZone)
MH_FAMILY_NAME(ButtonClip)
MH_FAMILY_NAME(StateMarker)
MH_FAMILY_NAME(SlotMarkers)
MH_FAMILY_NAME(ClickDoor)
MH_FAMILY_NAME(PressReveal)
MH_FAMILY_NAME(OneShotAnimation)
MH_FAMILY_NAME(SwitchPanel)
MH_FAMILY_NAME(PressButton)
MH_FAMILY_NAME(CodeWheelLock)
MH_FAMILY_NAME(CloseUpBox)
MH_FAMILY_NAME(SlidingTilePuzzle)
MH_FAMILY_NAME(SwapPuzzle)
MH_FAMILY_NAME(ButtonOrderPuzzle)
#undef MH_FAMILY_NAME
}  // namespace

const char* familyName(const Params& p) {
    return std::visit([](const auto& v) { return NameOf<std::decay_t<decltype(v)>>::v; }, p);
}

std::shared_ptr<mh::Clip> makeClip(const Params& p) { return std::make_shared<FamilyClip>(p); }

void registerMembers(mh::Library& lib, const std::vector<Member>& rows) {
    for (const auto& row : rows) {
        // The factory shares ownership of this copy, so it stays usable after `rows` is gone, and
        // each call makes a new clip from the same parameters.
        auto params = std::make_shared<const Params>(row.params);
        lib.registerClass(row.symbol, [params] { return makeClip(*params); });
    }
}

}  // namespace room::fam
