// Zoom pages: the inspect step of a press on a bar item, the close operations with
// their restore rows, and the frame code of a zoom page.
#include "room/zoom.h"

#include <algorithm>
#include <cctype>

#include "room/DragDrop.h"
#include "room/Inventory.h"
#include "room/Navigation.h"
#include "room/RoomRuntime.h"

namespace room {

// ---- the tables ----

bool InspectRule::takes(const std::string& item) const {
    // With a prefix set the names are not consulted, and exactly one digit must follow: "key"
    // takes "key3" but not "key" or "key12". The cast is needed because isdigit is undefined for
    // negative char values.
    if (!digitPrefix.empty())
        return item.size() == digitPrefix.size() + 1 && item.compare(0, digitPrefix.size(), digitPrefix) == 0 &&
               std::isdigit(static_cast<unsigned char>(item.back()));
    return std::find(names.begin(), names.end(), item) != names.end();
}

InspectRule InspectRule::view(std::vector<std::string> names, std::string label) {
    InspectRule r;
    r.names = std::move(names);
    r.zoomLabel = std::move(label);
    r.kind = InspectKind::View;
    return r;
}

// Differs from view only in its kind, which is set after view has filled the rest.
InspectRule InspectRule::consume(std::vector<std::string> names, std::string label) {
    InspectRule r = view(std::move(names), std::move(label));
    r.kind = InspectKind::Consume;
    return r;
}

// Matches by prefix alone, as names stays empty. inspectPress removes sideItem from the bar when
// the page opens.
InspectRule InspectRule::carry(std::string digitPrefix, std::string label, std::string sideItem) {
    InspectRule r;
    r.digitPrefix = std::move(digitPrefix);
    r.zoomLabel = std::move(label);
    r.kind = InspectKind::Carry;
    r.sideItem = std::move(sideItem);
    return r;
}

// The kind stays View, but a non-empty flag makes inspectPress choose at the press: view while the
// flag is true, otherwise consume.
InspectRule InspectRule::switched(std::vector<std::string> names, std::string label, std::string flag) {
    InspectRule r = view(std::move(names), std::move(label));
    r.switchFlag = std::move(flag);
    return r;
}

bool ZoomTables::isZoomLabel(const std::string& label) const {
    for (auto& r : inspect)
        if (r.zoomLabel == label) return true;
    return std::find(extraZoomLabels.begin(), extraZoomLabels.end(), label) != extraZoomLabels.end();
}

// The first rule listing the label wins. The pointer leads into the table itself, and null means
// that closing restores nothing.
const RestoreRule* ZoomTables::restoreFor(const std::string& label) const {
    for (auto& r : restore)
        if (std::find(r.labels.begin(), r.labels.end(), label) != r.labels.end()) return &r;
    return nullptr;
}

// ---- opening ----

namespace {

// Remembers the frame of the press and opens the page.
void openPage(RoomRuntime& rt, const std::string& label, int fromFrame) {
    // leavePage jumps back to this frame. Callers read it before their own steps begin and pass it
    // in.
    rt.var().set("cframe", double(fromFrame));
    rt.var().set("windowopen", true);  // only where the game declares it
    rt.jump(label);
}

PressGoesOn viewSteps(RoomRuntime& rt, mh::DisplayObject* item, const std::string& label, int frame) {
    // Hidden, not removed: zomMc keeps the clip so that closing the page can show it again.
    item->setVisible(false);
    rt.zomMc = item->self();
    openPage(rt, label, frame);
    return PressGoesOn::Held;  // press_fun registers the item as held, without a drag
}

PressGoesOn consumeSteps(RoomRuntime& rt, mh::DisplayObject* item, const std::string& label, int frame) {
    // Holds the clip while it is released and removed, and the name is copied because the removal
    // needs it after the release.
    const mh::DisplayObject::Ptr keep = item->self();
    const std::string name = item->name();
    // reles_fun takes no arguments, so the item and the drag flag must be in place before the
    // call.
    rt.tempMc = keep;
    rt.draged = true;
    rt.reles_fun();  // parks it (a miss: no rule names an inspect object) and clears the hold
    rt.remove_inv_item(name);
    openPage(rt, label, frame);
    return PressGoesOn::Ended;
}

}  // namespace

PressGoesOn inspectPress(RoomRuntime& rt, mh::DisplayObject* item) {
    const ZoomTables* t = rt.tables().zoom.get();
    if (!t || !item) return PressGoesOn::Drag;
    const std::string label = rt.currentLabel();
    // On a zoom page items only drag. Opening a second page from here would overwrite cframe, and
    // closing would lead back to the zoom page.
    if (t->isZoomLabel(label)) return PressGoesOn::Drag;
    const int frame = rt.currentFrame();
    // The first row that takes the item decides, so the order of the table matters.
    for (const InspectRule& row : t->inspect) {
        if (!row.takes(item->name())) continue;
        switch (row.kind) {
            case InspectKind::Carry:
                rt.remove_inv_item(row.sideItem);
                openPage(rt, row.zoomLabel, frame);
                // The page changes while the pressed item goes on being dragged, so it can be used
                // on the opened page.
                return PressGoesOn::Drag;
            case InspectKind::View:
            case InspectKind::Consume:
                if (!row.switchFlag.empty()) {
                    item->setVisible(false);
                    if (rt.var().isTrue(row.switchFlag)) return viewSteps(rt, item, row.zoomLabel, frame);
                    return consumeSteps(rt, item, row.zoomLabel, frame);
                }
                if (row.kind == InspectKind::View) return viewSteps(rt, item, row.zoomLabel, frame);
                return consumeSteps(rt, item, row.zoomLabel, frame);
        }
    }
    return PressGoesOn::Drag;
}

// ---- closing ----

namespace {

void giveBack(RoomRuntime& rt, const std::string& path) {
    // A path that leads to no clip gives nothing back.
    if (mh::DisplayObject* clip = mh::findPath(&rt, path)) rt.inv_fun(clip);
}

void apply(RoomRuntime& rt, const RestoreStep& step) {
    switch (step.action) {
        case RestoreAction::None:
            break;
        case RestoreAction::Show:
            if (rt.zomMc) rt.zomMc->setVisible(true);
            break;
        case RestoreAction::GiveBack:
            giveBack(rt, step.name);
            break;
        case RestoreAction::Remove:
            rt.remove_inv_item(step.name);
            break;
    }
}

// The common end of a close: the button hidden, back to the frame of the press.
void leavePage(RoomRuntime& rt, const std::string& button) {
    // The jump comes last, so the frame it shows finds windowopen already false and the location
    // tabs work again. A press made on frame 12 returns to frame 12.
    rt.showPlaced(button, false);
    rt.var().set("windowopen", false);
    rt.jump(int(rt.var().num("cframe")));
}

}  // namespace

void RoomRuntime::close_fun() {
    playSound("button");
    if (tables_.zoom)
        if (const RestoreRule* r = tables_.zoom->restoreFor(currentLabel())) {
            // A rule without a flag counts as not set, so its otherwise step is the one applied.
            const bool set = !r->flag.empty() && var().isTrue(r->flag);
            // A copy given back that would have been removed had the flag held leaves
            // the bar once it holds (the copy may still play on and set it).
            if (!set && r->otherwise.action == RestoreAction::GiveBack && r->whenSet.action == RestoreAction::Remove &&
                r->whenSet.name == r->otherwise.name)
                bar::leaveWhen(*this, mh::findPath(this, r->otherwise.name), r->flag);
            apply(*this, set ? r->whenSet : r->otherwise);
        }
    leavePage(*this, profile_.hybrid() ? "closeBtn" : "closebtn");
}

void RoomRuntime::close_box_fun() {
    playSound("button");
    const BoxClose* b = tables_.zoom && tables_.zoom->boxClose ? &*tables_.zoom->boxClose : nullptr;
    // The box steps apply only on the box's own page; on any other label the close just leaves.
    if (b && currentLabel() == b->label) {
        mh::VarRecord& v = var();
        if (v.isTrue(b->fullFlag)) {
            if (v.isFalse(b->takenFlag)) {
                // Marks the box as taken, so it is given back as full only once; a later close
                // takes the next branch and shows the hidden item again.
                v.set(b->takenFlag, true);
                giveBack(*this, b->boxPath);
            } else if (v.isTrue(b->takenFlag) && zomMc) {
                zomMc->setVisible(true);
            }
        } else if (v.isFalse(b->fullFlag)) {
            // A box not yet full goes back to the bar at each close, with takenFlag untouched.
            giveBack(*this, b->boxPath);
        }
    }
    leavePage(*this, "closebtn");
}

// ---- the page's frame code ----

namespace zoom {

void zoomPage(RoomRuntime& rt, CloseButton button) {
    // Must come first, as it stops the clip and hides the navigation before the close button is
    // set up.
    nav::zoomPage(rt);
    switch (button) {
        case CloseButton::Tap:
            // Only the Tap kind makes its button visible, undoing the hiding done by leavePage;
            // the other two just arm theirs.
            rt.showPlaced("closebtn", true);
            rt.arm(rt.placed("closebtn"), mh::Ev::Tap, "close_fun", &RoomRuntime::close_fun);
            break;
        case CloseButton::Press:
            // The spelling differs from the other two cases: this is the name close_fun hides for
            // hybrid games.
            rt.arm(rt.placed("closeBtn"), mh::Ev::Press, "close_fun", &RoomRuntime::close_fun);
            break;
        case CloseButton::Board:
            // The one kind that closes through close_box_fun, which applies the box rules instead
            // of the restore rows.
            rt.arm(rt.placed("closebtn"), mh::Ev::Tap, rt.profile().nameOf("close_box_fun"),
                   &RoomRuntime::close_box_fun);
            break;
    }
}

}  // namespace zoom

}  // namespace room
