// Click-open doors: a door clip arms itself on its first frame; its first press
// sets its open flag (door id + "_open") and plays it on. A door already open rests
// at its open frame on every later showing and takes no press.
#include <algorithm>
#include <string>

#include "room/Inventory.h"
#include "room/RoomRuntime.h"

namespace room {

namespace {

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string openFlag(const std::string& door) { return door + "_open"; }

}  // namespace

void RoomRuntime::doors_open_fun(mh::DisplayObject* mc, mh::Clip* pmc, const std::string& door,
                                 const std::string& gstop) {
    if (!mc || !pmc) return;
    if (var().isTrue(openFlag(door))) {
        if (allDigits(gstop)) pmc->gotoAndStop(std::stoi(gstop));
        else pmc->gotoAndStop(gstop);
        return;
    }
    if (!barState) barState = std::make_shared<BarState>();
    auto& doors = barState->doors;
    // Doors of scenes left behind are gone; keep the list to the live ones.
    doors.erase(std::remove_if(doors.begin(), doors.end(),
                               [mc](const auto& d) {
                                   auto m = d.first.lock();
                                   return !m || m->disposed() || m.get() == mc;
                               }),
                doors.end());
    doors.emplace_back(mc->weak_from_this(), std::static_pointer_cast<mh::Clip>(pmc->self()));
    mc->setButtonMode(true);
    mc->prop("Var") = door;
    arm(mc, mh::Ev::Press, "dopen_fun", &RoomRuntime::dopen_fun);
}

void RoomRuntime::dopen_fun(mh::Event& e) {
    mh::DisplayObject* mc = e.current;
    if (!mc) return;
    objTouch = true;
    playSound("click");
    const std::string key = openFlag(mh::toText(mc->propOr("Var")));
    if (!var().isFalse(key)) return;
    disarm(mc, mh::Ev::Press, "dopen_fun");
    var().set(key, true);
    std::shared_ptr<mh::Clip> pmc;
    if (barState)
        for (const auto& [m, p] : barState->doors)
            if (m.lock().get() == mc) pmc = p.lock();
    if (pmc) pmc->gotoAndPlay(pmc->currentFrame() + 1);
}

}  // namespace room
