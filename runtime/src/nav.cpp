// Page and scene navigation: page arrows, location tabs, thumbnails, hotspots and
// the back routes. Every move is an immediate jump of the main clip.
#include <cstdlib>
#include <string>

#include "room/Navigation.h"
#include "room/RoomRuntime.h"

namespace room {

namespace {

// Falls back to one shared empty table when the game supplies none, so callers index and loop
// without a null check and their loops simply run zero times.
const NavTables& navOf(const RoomRuntime& rt) {
    static const NavTables none;
    return rt.tables().nav ? *rt.tables().nav : none;
}

// K when the label is "p" followed by the number K, else 0.
int pageNumber(const std::string& label) {
    // A leading zero is refused so that each page has a single spelling: "p3" gives 3, while "p",
    // "p0" and "p03" give 0, which the arrow handlers treat as no page.
    if (label.size() < 2 || label[0] != 'p' || label[1] == '0') return 0;
    int k = 0;
    for (size_t i = 1; i < label.size(); ++i) {
        // The cap is tested before the multiply, so k never passes 1000009 and the int cannot
        // overflow.
        if (label[i] < '0' || label[i] > '9' || k > 100000) return 0;
        k = k * 10 + (label[i] - '0');
    }
    return k;
}

// Scene numbers go through here too, because scenes carry the same "p" labels as pages.
std::string pageLabel(int k) { return "p" + std::to_string(k); }

// The hotspot number: the integer after the first three characters ("hit7" gives 7).
std::string hotspotNumber(const std::string& name) {
    // A name with no fourth character gives an empty key. atoi drops leading zeros and trailing
    // text, so "hit07" and "hit7b" both give "7", the form byNumber uses for its keys.
    if (name.size() <= 3) return "";
    return std::to_string(std::atoi(name.c_str() + 3));
}

// The group handler's work: the scene its table gives the pressed hotspot.
void pageHotspot(RoomRuntime& rt, const std::string& handler, mh::Event& e) {
    if (!e.current) return;
    // The first group with this handler name decides, whatever its page, so groups that lead to
    // different scenes need different handler names.
    for (const auto& g : navOf(rt).groups) {
        if (g.handler != handler) continue;
        // A fixed scene wins over the table and is taken whichever hotspot of the group was
        // pressed.
        if (!g.always.empty()) {
            rt.jump(g.always);
            return;
        }
        const std::string key = g.byName ? e.current->name() : hotspotNumber(e.current->name());
        auto it = g.scenes.find(key);
        // A hotspot without an entry keeps the player where they are.
        if (it != g.scenes.end()) rt.jump(it->second);
        return;
    }
}

// The left and right arguments count only for games with page arrows; the back button is set for
// all.
void showNav(RoomRuntime& rt, bool back, bool left, bool right) {
    rt.showPlaced("back_btn", back);
    if (rt.profile().pageDevice == PageDevice::PageArrows) {
        rt.showPlaced("left_btn", left);
        rt.showPlaced("right_btn", right);
    }
}

}  // namespace

// The int keys become decimal text so that pageHotspot can find them: scene 7 is stored under "7",
// which is what "hit7" is reduced to.
HotspotGroup HotspotGroup::byNumber(std::string handler, int page, std::vector<std::string> hotspots,
                                    const std::map<int, std::string>& scenes) {
    HotspotGroup g;
    g.handler = std::move(handler);
    g.page = page;
    g.hotspots = std::move(hotspots);
    for (auto& [n, scene] : scenes) g.scenes[std::to_string(n)] = scene;
    return g;
}

// Keys are whole clip names here; byName makes pageHotspot look up the name unchanged instead of
// cutting out its number.
HotspotGroup HotspotGroup::byNames(std::string handler, int page, std::vector<std::string> hotspots,
                                   std::map<std::string, std::string> scenes) {
    HotspotGroup g;
    g.handler = std::move(handler);
    g.page = page;
    g.hotspots = std::move(hotspots);
    g.byName = true;
    g.scenes = std::move(scenes);
    return g;
}

// Leaves the scene table empty, so an empty scene name would make the press do nothing.
HotspotGroup HotspotGroup::fixed(std::string handler, int page, std::vector<std::string> hotspots,
                                 std::string scene) {
    HotspotGroup g;
    g.handler = std::move(handler);
    g.page = page;
    g.hotspots = std::move(hotspots);
    g.always = std::move(scene);
    return g;
}

// ---- page arrows ----

void RoomRuntime::goto_right_fun() {
    // No wrap at the end: with lastArrowPage 4, p1 to p3 move on and p4 stays. A label that is no
    // page gives 0 and fails the lower bound.
    const int k = pageNumber(currentLabel());
    if (k >= 1 && k <= profile_.lastArrowPage - 1) jump(pageLabel(k + 1));
}

void RoomRuntime::goto_left_fun() {
    // With lastArrowPage 4, p2 to p4 move back and p1 stays; a scene such as p12 fails the upper
    // bound, so the arrow cannot step out of it.
    const int k = pageNumber(currentLabel());
    if (k >= 2 && k <= profile_.lastArrowPage) jump(pageLabel(k - 1));
}

void RoomRuntime::armPageButtons() {
    if (profile_.pageDevice == PageDevice::PageArrows) {
        arm(placed("right_btn"), mh::Ev::Tap, profile_.nameOf("goto_right_fun"), &RoomRuntime::goto_right_fun);
        arm(placed("left_btn"), mh::Ev::Tap, profile_.nameOf("goto_left_fun"), &RoomRuntime::goto_left_fun);
    }
    // The back button is armed for every page device, unlike the arrows. A button that is not
    // placed is ignored by arm.
    arm(placed("back_btn"), mh::Ev::Tap, profile_.nameOf("goto_back_fun"), &RoomRuntime::goto_back_fun);
}

// ---- back ----

void RoomRuntime::goto_back_fun() {
    const std::string label = currentLabel();
    switch (profile_.backRoute) {
        case BackRoute::RememberedPage: {
            // bgs_fun stores this frame when a thumbnail is pressed. The return goes by frame
            // number, and a value below 1 means there is nowhere to go back to.
            const int frame = int(var().num("cframe1"));
            if (frame >= 1) jump(frame);
            return;
        }
        case BackRoute::LabelLists: {
            const auto& lists = navOf(*this).backLists;
            // The list index is the page number, so index 0 is skipped: a label found in lists[2]
            // leads back to "p2". The first list holding the label wins.
            for (size_t k = 1; k < lists.size(); ++k)
                for (const auto& l : lists[k])
                    if (l == label) {
                        jump(pageLabel(int(k)));
                        return;
                    }
            return;
        }
        case BackRoute::PageLists: {
            // Tested before the lists, so this one label can lead somewhere other than the page
            // that lists it.
            if (profile_.backSpecialLabel && profile_.backSpecialLabel->first == label) {
                jump(profile_.backSpecialLabel->second);
                return;
            }
            // Slot 0 is skipped at both levels, since pages count from 1 and bgArray puts a filler
            // 0 first in each list it makes. With bgArrays[2] = {0, 5, 6}, going back from "p6"
            // leads to "p2".
            for (size_t k = 1; k < bgArrays.size(); ++k)
                for (size_t i = 1; i < bgArrays[k].size(); ++i)
                    if (pageLabel(bgArrays[k][i]) == label) {
                        jump(pageLabel(int(k)));
                        return;
                    }
            return;
        }
    }
}

// ---- thumbnails ----

void RoomRuntime::bgs_fun(mh::Event& e) {
    mh::DisplayObject* thumb = e.current;
    if (!thumb) return;
    if (profile_.sceneDevice == SceneDevice::ThumbnailTable) {
        const int num = int(mh::toNumber(thumb->propOr("num")));
        // Must be stored before the jump, which changes the current frame; the RememberedPage back
        // route reads it.
        var().set("cframe1", double(currentFrame()));
        disarm(thumb, mh::Ev::Press, "bgs_fun");
        // A number outside the table is ignored, though by then the frame is stored and the
        // handler removed.
        if (num >= 1 && size_t(num) < zoomArray.size()) jump(pageLabel(zoomArray[num]));
        return;
    }
    disarm(thumb, mh::Ev::Press, "bgs_fun");
    // Drops the three-character prefix: "pMc12" leads to "p12".
    if (thumb->name().size() > 3) jump("p" + thumb->name().substr(3));
}

// ---- hotspots ----

void RoomRuntime::mvfun(int k, mh::Event& e) {
    // The name has to be built exactly as armPageScenes builds it, or the handler would stay
    // registered.
    disarm(e.current, mh::Ev::Tap, "mv" + std::to_string(k) + "fun");
    const auto& spots = navOf(*this).hotspots;
    // The number in the clip's name is the index into the table, and an empty scene marks a
    // hotspot that leads nowhere.
    if (k >= 1 && size_t(k) < spots.size() && !spots[k].scene.empty()) jump(spots[k].scene);
}

// ---- location tabs ----

void RoomRuntime::main_bgs_fun() {
    // bgs_alp_fun loops up to availBgs, so the count has to be set before tabs can be dimmed.
    availBgs = totalBgs = profile_.tabCount;
    for (int k = 1; k <= profile_.tabCount; ++k) {
        auto* tab = placed("bgs" + std::to_string(k));
        if (!tab) continue;
        // goto_bgs reads this number back at the press to build the target label.
        tab->prop("num") = double(k);
        // The tab rests on its first frame and its number never takes the press.
        if (auto* c = dynamic_cast<mh::Clip*>(tab)) c->gotoAndStop(1);
        if (auto* tmc = tab->childByName("tmc")) {
            if (auto* txt = tmc->childAs<mh::TextField>("txt")) {
                txt->setText(std::to_string(k));
                txt->setMouseEnabled(false);
            }
        }
        if (auto* pic = tab->childAs<mh::Clip>("mc")) pic->gotoAndStop(k);
        tab->setButtonMode(true);
        arm(tab, mh::Ev::Press, "goto_bgs", &RoomRuntime::goto_bgs);
        arm(tab, mh::Ev::Enter, "goto_bgs_over", &RoomRuntime::goto_bgs_over);
        arm(tab, mh::Ev::Leave, "goto_bgs_out", &RoomRuntime::goto_bgs_out);
    }
}

void RoomRuntime::goto_bgs(mh::Event& e) {
    // While a zoom page is open (windowopen of Var) a tab would leave it unclosed.
    if (gameEnd || !e.current || var().isTrue("windowopen")) return;
    const std::string target = pageLabel(int(mh::toNumber(e.current->propOr("num"))));
    // The tab of the page already shown does nothing.
    if (currentLabel() != target) jump(target);
}

void RoomRuntime::goto_bgs_over(mh::Event& e) {
    if (!gameEnd) add_glow_fun(e.current);
}

void RoomRuntime::goto_bgs_out(mh::Event& e) {
    if (!gameEnd) remov_glow_fun(e.current);
}

// Sets every tab both ways, dimmed or restored, so no reset is needed between pages. An n that
// matches no tab restores them all.
void RoomRuntime::bgs_alp_fun(int n) {
    for (int k = 1; k <= availBgs; ++k) {
        auto* tab = placed("bgs" + std::to_string(k));
        if (!tab) continue;
        const bool current = k == n;
        if (auto* pic = tab->childByName("mc")) pic->setAlpha(current ? 0.3 : 1.0);
        tab->setMouseEnabled(!current);
        // Switched along with the tab itself, so that its picture and text do not take the pointer
        // either.
        tab->setMouseChildren(!current);
    }
}

void RoomRuntime::bgs_vis_fun() {}

// ---- the frame contract ----

namespace nav {

void armPageHotspots(RoomRuntime& rt, int k) {
    for (const auto& g : navOf(rt).groups) {
        if (g.page != k) continue;
        for (const auto& name : g.hotspots) {
            auto* h = rt.placed(name);
            if (!h) continue;
            h->setButtonMode(true);
            const std::string handler = g.handler;
            // Only the handler name is captured, and pageHotspot finds the group again at the
            // press. The reference to rt is used only after arm's wrapper has checked that the
            // runtime still lives.
            rt.arm(h, mh::Ev::Press, handler, [&rt, handler](mh::Event& e) { pageHotspot(rt, handler, e); });
        }
    }
}

void overviewPage(RoomRuntime& rt, int k) {
    const RuntimeProfile& p = rt.profile();
    rt.stop();
    // Hides the arrow that would lead nowhere, matching the limits in goto_left_fun and
    // goto_right_fun: no left on page 1, no right on lastArrowPage.
    showNav(rt, false, k > 1, k < p.lastArrowPage);
    armPageScenes(rt, k);
    if (p.pageDevice == PageDevice::LocationTabBar) rt.bgs_alp_fun(k);
}

void armPageScenes(RoomRuntime& rt, int k) {
    const RuntimeProfile& p = rt.profile();
    const NavTables& t = navOf(rt);
    switch (p.sceneDevice) {
        case SceneDevice::ThumbnailTable: {
            // Filled on page 1 only; while zoomArray is empty, bgs_fun finds each number out of
            // range and does not jump.
            if (k == 1) rt.zoomArray = t.zoomScenes;
            if (size_t(k) >= t.thumbPages.size()) break;
            // The range includes both ends: {4, 6} arms pMc4, pMc5 and pMc6.
            for (int i = t.thumbPages[k].first; i <= t.thumbPages[k].second; ++i) {
                auto* th = rt.placed("pMc" + std::to_string(i));
                if (!th) continue;
                th->prop("num") = double(i);
                rt.arm(th, mh::Ev::Press, "bgs_fun", &RoomRuntime::bgs_fun);
            }
            break;
        }
        case SceneDevice::ThumbnailNames: {
            if (size_t(k) >= rt.bgArrays.size()) break;
            // A copy, so the loop does not depend on bgArrays, which bgArray may resize.
            const std::vector<int> scenes = rt.bgArrays[k];
            for (size_t i = 1; i < scenes.size(); ++i) {
                auto* th = rt.placed("pMc" + std::to_string(scenes[i]));
                if (!th) continue;
                th->setButtonMode(true);
                rt.arm(th, mh::Ev::Press, "bgs_fun", &RoomRuntime::bgs_fun);
            }
            break;
        }
        case SceneDevice::HotspotHandlers: {
            // The handler may outlive the runtime, so it holds a weak reference and touches the
            // raw pointer only after the lock; keep then holds the runtime alive until mvfun
            // returns.
            std::weak_ptr<mh::DisplayObject> self = rt.weak_from_this();
            for (size_t i = 1; i < t.hotspots.size(); ++i) {
                if (t.hotspots[i].page != k) continue;
                auto* h = rt.placed("mv" + std::to_string(i));
                if (!h) continue;
                const int num = int(i);
                RoomRuntime* r = &rt;
                h->on(mh::Ev::Tap, "mv" + std::to_string(i) + "fun", [self, r, num](mh::Event& e) {
                    if (auto keep = self.lock(); keep && !keep->disposed()) r->mvfun(num, e);
                });
            }
            break;
        }
        case SceneDevice::PageHotspots:
            armPageHotspots(rt, k);
            break;
    }
}

void scenePage(RoomRuntime& rt) {
    rt.stop();
    showNav(rt, true, false, false);
    if (rt.profile().pageDevice == PageDevice::LocationTabBar) rt.bgs_vis_fun();
}

// Even the back button is hidden, so the way out is the close button that zoom::zoomPage arms.
void zoomPage(RoomRuntime& rt) {
    rt.stop();
    showNav(rt, false, false, false);
    if (rt.profile().pageDevice == PageDevice::LocationTabBar) rt.bgs_vis_fun();
}

void pageWithPictures(RoomRuntime& rt, int k, const std::vector<PagePicture>& pictures) {
    // Must come first: the loop then hides the pictures of objects whose taken flag is already
    // set.
    overviewPage(rt, k);
    for (const auto& p : pictures)
        if (p.page == k && rt.var().isTrue(rt.takenFlag(p.object))) rt.showPlaced(p.picture, false);
}

void sceneWithObject(RoomRuntime& rt, const std::string& object) {
    scenePage(rt);
    rt.add_list_fun(rt.placed(object));
}

}  // namespace nav

}  // namespace room
