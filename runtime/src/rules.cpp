// The drop-rule engine: which row claims a drop, and each kind's tests and effects.
#include <algorithm>
#include <string>

#include "room/RoomRuntime.h"
#include "room/Rules.h"

namespace room {

// Decides what happens when an item is dropped in a scene. judgeDrop walks the rule table, claims
// picks the first row that fits the current label and item, and Judge runs the test and effects
// for that row's kind. A test needs the target clip in the right state and the item over its hit
// area. Only then are flags set and the clip moved on, so a failed drop changes nothing. The flags
// live in the runtime's variables, and the completion tests read them back.
bool FrameAt::metBy(const mh::Clip& c) const {
    if (!label.empty()) return c.currentLabel() == label;
    return frame > 0 && c.currentFrame() == frame;
}

// The label wins over the frame number, and a label the clip does not have leaves it untouched.
void FrameAt::playFrom(mh::Clip& c) const {
    if (!label.empty()) {
        if (c.frameOfLabel(label)) c.gotoAndPlay(label);
    } else if (frame > 0) {
        c.gotoAndPlay(frame);
    }
}

// With prefix "key" and count 4, "key3" gives 3, while "key", "key03", "key5" and "key3a" give
// nothing.
std::optional<int> pieceNumber(const std::string& name, const std::string& prefix, int count) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string rest = name.substr(prefix.size());
    // Nine digits at most keeps std::stoi within an int.
    if (rest.size() > 9 || rest[0] == '0') return {};
    if (!std::all_of(rest.begin(), rest.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return {};
    const int n = std::stoi(rest);
    if (n < 1 || n > count) return {};
    return n;
}

namespace {

const std::string& sceneOf(const ItemUseRule& row) {
    return std::visit([](const auto& r) -> const std::string& { return r.scene; }, row);
}

// The clip a row works on, and its hit area; nullptr when the scene lacks them.
mh::Clip* targetOf(RoomRuntime& rt, const std::string& name) { return rt.placedClip(name); }

// An empty name means the whole target is the hit area; a missing child gives null, which overlaps
// treats as a miss.
mh::DisplayObject* areaOf(mh::Clip& target, const std::string& hitArea) {
    if (hitArea.empty()) return &target;
    return target.childByName(hitArea);
}

bool overlaps(const mh::DisplayObject& item, const mh::DisplayObject* area) {
    return area && item.hitTestObject(*area);
}

// Frame 1 is the unsolved state. The effects move the clip to frame 2, so a solved target refuses
// further drops.
bool restsOnFirst(const mh::Clip& c) { return c.currentFrame() == 1; }

void complete(mh::Clip& target, Completion c) {
    if (c == Completion::JumpTo2) target.gotoAndStop(2);
    else target.gotoAndPlay(2);
}

void show(mh::DisplayObject* parent, const std::string& child) {
    if (!parent) return;
    if (auto* c = parent->childByName(child)) c->setVisible(true);
}

struct Judge {
    RoomRuntime& rt;
    mh::DisplayObject& item;

    const std::string& suffix(const std::string& own) const {
        return own.empty() ? rt.profile().usedSuffix : own;
    }

    bool operator()(const SingleItemRule& r) const {
        mh::Clip* t = targetOf(rt, r.target);
        if (!t || !restsOnFirst(*t) || !overlaps(item, areaOf(*t, r.hitArea))) return false;
        rt.var().set(r.flagName.empty() ? rt.usedFlag(r.object) : r.flagName, true);
        if (rt.profile().singleRuleHidesItem) item.setVisible(false);
        t->gotoAndPlay(2);
        return true;
    }

    // Like SingleItemRule, but the clip must stand at the row's ready point instead of frame 1.
    bool operator()(const SecondStageRule& r) const {
        mh::Clip* t = targetOf(rt, r.target);
        if (!t || !r.ready.metBy(*t) || !overlaps(item, areaOf(*t, r.hitArea))) return false;
        rt.var().set(r.flagName.empty() ? rt.usedFlag(r.object) : r.flagName, true);
        r.start.playFrom(*t);
        return true;
    }

    bool operator()(const SetPieceRule& r) const {
        auto n = pieceNumber(item.name(), r.prefix, r.count);
        mh::Clip* t = targetOf(rt, r.target);
        if (!n || !t || !restsOnFirst(*t) || !overlaps(item, areaOf(*t, r.hitArea))) return false;
        const std::string& sfx = suffix(r.flagSuffix);
        rt.var().set(r.prefix + std::to_string(*n) + sfx, true);
        // The dropped item's name is also the name of the hidden child to reveal.
        show(r.holderName.empty() ? t : t->childByName(r.holderName), item.name());
        // The flags are counted afresh, including the one just set, so a piece counts once however
        // often its flag is set.
        int set = 0;
        for (int k = 1; k <= r.count; ++k)
            if (rt.var().isTrue(r.prefix + std::to_string(k) + sfx)) ++set;
        if (set == r.count) complete(*t, r.completion);
        return true;
    }

    bool operator()(const FillOrderRule& r) const {
        auto n = pieceNumber(item.name(), r.prefix, r.count);
        mh::Clip* t = targetOf(rt, r.target);
        if (!n || !t || !restsOnFirst(*t) || !overlaps(item, areaOf(*t, r.hitArea))) return false;
        const double filled = rt.var().num(r.counter) + 1;
        rt.var().set(r.counter, filled);
        // ByCount fills slots in order of arrival: the second drop sets slot 2 whichever piece it
        // was. Otherwise the piece's own number is the slot.
        const int s = r.slot == FillOrderRule::Slot::ByCount ? int(filled) : *n;
        rt.var().set(r.prefix + std::to_string(s) + suffix(r.flagSuffix), true);
        // Without a marker prefix the first letter of the piece prefix is used: "coin" and slot 2
        // show "c2".
        const std::string marker = r.markerPrefix.empty() ? r.prefix.substr(0, 1) : r.markerPrefix;
        show(t, marker + std::to_string(s));
        if (r.completes && filled >= r.count) t->gotoAndPlay(2);
        return true;
    }

    bool operator()(const CompositeRule& r) const {
        mh::Clip* t = targetOf(rt, r.target);
        if (!t) return false;
        auto flagOf = [&](const CompositeRule::Socket& s) {
            return s.flag.empty() ? rt.usedFlag(s.name) : s.flag;
        };
        auto takes = [&](const CompositeRule::Socket& s) {
            return std::find(s.takes.begin(), s.takes.end(), item.name()) != s.takes.end();
        };
        const CompositeRule::Socket* chosen = nullptr;
        mh::Clip* socket = nullptr;
        for (const auto& s : r.sockets) {
            if (!takes(s)) continue;
            auto* c = dynamic_cast<mh::Clip*>(t->childByName(s.name));
            if (r.choice == CompositeRule::Choice::Fixed) {
                // The object's own socket decides alone.
                if (c && restsOnFirst(*c) && overlaps(item, areaOf(*t, r.hitArea))) {
                    chosen = &s;
                    socket = c;
                }
                // With a fixed choice the first socket that takes the item settles it, even when
                // the test fails.
                break;
            }
            // With a free choice the item must touch the socket itself, and the first free one it
            // touches gets it.
            if (c && restsOnFirst(*c) && overlaps(item, c)) {
                chosen = &s;
                socket = c;
                break;
            }
        }
        if (!chosen) return false;
        rt.var().set(flagOf(*chosen), true);
        socket->gotoAndStop(2);
        // The chosen socket's flag is already set here, so the last piece completes the target.
        const bool all = std::all_of(r.sockets.begin(), r.sockets.end(),
                                     [&](const auto& s) { return rt.var().isTrue(flagOf(s)); });
        if (all) complete(*t, r.completion);
        return true;
    }
};

}  // namespace

bool claims(const ItemUseRule& row, const std::string& label, const std::string& item) {
    if (sceneOf(row) != label) return false;
    if (auto* s = std::get_if<SingleItemRule>(&row)) return s->object == item;
    if (auto* s = std::get_if<SecondStageRule>(&row)) return s->object == item;
    // The other kinds claim any item in their scene, so rows for single items must stand before
    // them.
    return true;
}

bool judgeDrop(RoomRuntime& rt, const DropRuleTable& table, mh::DisplayObject& item) {
    const std::string label = rt.currentLabel();
    for (const auto& row : table.rows) {
        if (!claims(row, label, item.name())) continue;
        // The first claiming row has the last word: if its test fails, later rows are not tried.
        return std::visit(Judge{rt, item}, row);
    }
    return false;
}

}  // namespace room
