// RoomRuntime: the main clip of a game module. Its labelled frames are the game's
// screens ("start", "init", "p1" ..., "gover"); its fields hold the state of one
// play; its public operations are what the game's frame code and content clips call.
//
// One class serves every game; the RuntimeProfile decides where games differ.
// The operations are defined in several files of runtime/src, one per area:
//   room*.cpp, flow*.cpp, clock*.cpp   screen flow, fade, input lock, game over,
//                                      clock, pause, mute, sound
//   nav*.cpp                           pages, scenes, tabs, back
//   inventory*.cpp                     bar, pickup, glow, removal, click-open doors
//   drag*.cpp, rules*.cpp              drag and drop, drop rules
//   zoom*.cpp                          inspect rules and zoom pages
//   walk*.cpp, ripple*.cpp             walkthrough panel, press ripple, pointer state
// Areas that need state beyond the fields below keep it in their own struct (the
// forward-declared *State types) held here and defined in the area's header.
//
// Handler names: every handler is registered under its operation's name (a press on
// `playbtn` runs "goto_play"), so arming twice adds nothing and tests can look
// handlers up by name.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mh/art.h"
#include "mh/display.h"
#include "mh/module.h"
#include "mh/stage.h"
#include "mh/var.h"
#include "room/Profile.h"

namespace room {

class RoomRuntime;

// Code run each time the main clip shows a frame; it runs as the main object.
using FrameCode = std::function<void(RoomRuntime&)>;

// The game's tables, each type defined by the area that reads it.
struct DropRuleTable;  // room/Rules.h: drop-rule rows in table order
struct NavTables;      // room/Navigation.h: thumbnail table, hotspot scenes, back label lists
struct ZoomTables;     // room/zoom.h: inspect rows and restore rows

struct GameTables {
    std::shared_ptr<const DropRuleTable> dropRules;
    std::shared_ptr<const NavTables> nav;
    std::shared_ptr<const ZoomTables> zoom;
    // Scene numbers of each overview page: page k at index k, index 0 unused.
    // The set-up frame copies them into the page lists (bgArrays) when the
    // profile's back route is PageLists.
    std::vector<std::vector<int>> pageLists;
};

// Everything a game module hands its RoomRuntime when it is created.
struct GameSetup {
    RuntimeProfile profile;
    std::shared_ptr<mh::VarRecord> var;        // the game's Var, owned by the module
    std::map<std::string, FrameCode> frames;   // page, scene and zoom frame code by label
    GameTables tables;
    std::shared_ptr<mh::Library> library;      // the module's art; kept alive by the runtime
};

// Address opened by the more-games buttons (a compiled-in setting).
extern const char* const kMoreGamesUrl;

// Area state, defined by the areas that need it.
struct NavState;
struct BarState;
struct DragState;
struct ZoomState;
struct WalkState;

class RoomRuntime : public mh::Clip, public mh::VarHolder {
public:
    explicit RoomRuntime(GameSetup setup);
    ~RoomRuntime() override;

    // The RoomRuntime above `o` (o itself, its parent, its parent's parent ...),
    // nullptr when there is none. Content clips reach the runtime through it.
    static RoomRuntime* of(mh::DisplayObject* o);

    // Attaches the runtime's own frame code ("start", "init", "gover") and the
    // game's; called by the art library once the timeline is set.
    void setup() override;

    // ---- what the runtime was created with ----
    const RuntimeProfile& profile() const { return profile_; }
    mh::VarRecord& var() { return *var_; }
    mh::VarRecord& vars() override { return *var_; }  // the host's view of Var
    const mh::VarRecord& var() const { return *var_; }
    const GameTables& tables() const { return tables_; }
    mh::Library* library() const { return library_.get(); }
    mh::Stage& stageRef() const;  // the one stage (also before the clip is on it)

    // Flag names composed from an instance name and the profile's suffixes.
    std::string takenFlag(const std::string& inst) const { return inst + profile_.takenSuffix; }
    std::string usedFlag(const std::string& inst) const { return inst + profile_.usedSuffix; }

    // ---- small helpers shared by every area ----
    mh::DisplayObject* placed(const std::string& name) const { return childByName(name); }
    mh::Clip* placedClip(const std::string& name) const { return childAs<mh::Clip>(name); }
    void showPlaced(const std::string& name, bool on);  // missing clips are ignored
    // Jumps the main clip to a label (or frame number) and stops there.
    void jump(const std::string& label) { gotoAndStop(label); }
    void jump(int frame) { gotoAndStop(frame); }
    // Registers an operation as the named handler of obj for ev (obj may be null).
    void arm(mh::DisplayObject* obj, mh::Ev ev, const std::string& name, void (RoomRuntime::*op)());
    void arm(mh::DisplayObject* obj, mh::Ev ev, const std::string& name,
             void (RoomRuntime::*op)(mh::Event&));
    // The same for code of the runtime's own; it runs only while the runtime lives.
    void arm(mh::DisplayObject* obj, mh::Ev ev, const std::string& name,
             std::function<void(mh::Event&)> fn);
    void disarm(mh::DisplayObject* obj, mh::Ev ev, const std::string& name);
    // One-shot delay owned by the module's scope.
    mh::TimerId later(int64_t ms, std::function<void()> fn);

    // The number of the current play: each set-up frame adds one (0 before the first).
    int playNumber() const { return playNumber_; }
    // Ends the game after `ms`, but only if the play that asked is still running:
    // an exit clip's pending game end never reaches a restarted game.
    void goverLater(int64_t ms);

    // ---- fields ----
    int soundStatus = 1;          // 1 sound on, 0 muted
    int timeCount = 0;            // seconds counted by the clock
    std::string min, sec;         // clock text parts last shown
    mh::TimerId timerInt = 0;     // the clock's interval
    mh::Glow glow;                // hover glow
    std::vector<mh::Glow> glowArr;
    double speed = 0;             // strip scroll step, px per frame
    bool moved = false;           // an inventory arrow is hovered
    // Bar items; index 0 is the placeholder (nullptr), items from index 1.
    std::vector<mh::DisplayObject::Ptr> invArr{nullptr};
    mh::DisplayObject::Ptr invMc1;  // the strip: invMc's child mc
    bool draged = false;          // an item is being dragged
    mh::DisplayObject::Ptr tempMc;  // the held item
    mh::DisplayObject::Ptr curMc;   // the item taken by the last accepted press
    mh::DisplayObject::Ptr zomMc;   // the item hidden by the last view-form inspect row
    bool gameEnd = true;          // the game has ended (true until the first set-up)
    bool objTouch = false;        // the current press took an object or opened a door
    // Thumbnail number -> scene number; index 0 unused (0).
    std::vector<int> zoomArray{0};
    // Page lists bg1Array ...: bgArrays[k] is page k's, each with index 0 unused (0).
    std::vector<std::vector<int>> bgArrays;
    std::vector<int>& bgArray(int k);
    int availBgs = 0, totalBgs = 0;  // location tabs available and placed

    // Area state (see the top of this file).
    std::shared_ptr<NavState> navState;
    std::shared_ptr<BarState> barState;
    std::shared_ptr<DragState> dragState;
    std::shared_ptr<ZoomState> zoomState;
    std::shared_ptr<WalkState> walkState;

    // ---- screen flow and game over ----
    void goto_fun(const std::string& page);  // the faded change
    void black_fun();
    void black_in_fun();
    void black_wait_fun();
    void black_out_fun();
    void disable_fun();
    void enable_fun();
    void mouse_disable_fun();  // the InputLock: all input to the game off
    void mouse_enable_fun();
    bool inputOn() const { return mouseEnabled() && mouseChildren(); }
    // A faded change is under way (from black_fun until its curtain has cleared).
    bool curtainShown() const { return curtainShown_; }
    void startBgFun();
    void goto_play();
    void goto_links();
    void gover_fun();  // ends the game once per play
    void removeAllFun();
    void goverBgFun();
    void goto_again();
    void playagainfunc();  // the play-again press of an inline-wired end screen

    // ---- clock, pause, mute, sound ----
    void Init();
    void timer_fun();
    void pause_fun();
    void mute_fun();
    void playSound(const std::string& name);

    // ---- pages and scenes ----
    void goto_right_fun();
    void goto_left_fun();
    void goto_back_fun();
    // Arms back and, with PageArrows, the arrows, each under the game's name for it.
    void armPageButtons();
    void bgs_fun(mh::Event& e);      // SceneThumbnail press
    void mvfun(int k, mh::Event& e);  // the handler of hotspot mv<k>, registered as "mv<k>fun"
    void main_bgs_fun();
    void goto_bgs(mh::Event& e);
    void goto_bgs_over(mh::Event& e);
    void goto_bgs_out(mh::Event& e);
    void bgs_alp_fun(int n);
    void bgs_vis_fun();

    // ---- inventory bar and pickup ----
    void Main();
    void over_fun(mh::Event& e);
    void out_fun(mh::Event& e);
    void over_fun2(mh::Event& e);
    void out_fun2(mh::Event& e);
    void eve_fun();
    void add_glow_fun(mh::DisplayObject* mc);
    void remov_glow_fun(mh::DisplayObject* mc);
    void inv_fun(mh::DisplayObject* mc);
    void inv_fun1(mh::DisplayObject* mc);
    void add_list_fun(mh::DisplayObject* mc);
    void taken_fun(mh::Event& e);
    void re_arrange_fun(mh::DisplayObject* rmc);
    void re_arrange_fun2();
    void remove_inv_item(const std::string& strMc);

    // ---- click-open doors ----
    void doors_open_fun(mh::DisplayObject* mc, mh::Clip* pmc, const std::string& door,
                        const std::string& gstop);
    void dopen_fun(mh::Event& e);

    // ---- drag and drop ----
    void press_fun(mh::Event& e);
    void reles_fun();  // the event is never read; inspect rows call it directly
    void leave_fun();

    // ---- zoom pages ----
    void close_fun();
    // The close of a box page (the zoom tables' boxClose): gives the box back or
    // hands out what it holds.
    void close_box_fun();

    // ---- late completions ----
    // A puzzle shown registers, under its solved flag, how it goes to its finished
    // state. A completion that lands after its copy was discarded leaves a pending
    // solve under that flag: the copy of the same puzzle shown now (never one in the
    // bar, never the discarded one) takes it and finishes; a copy shown later takes
    // it on being shown.
    void showPuzzle(const std::string& solvedFlag, mh::DisplayObject& clip, std::function<void()> finish);
    void solveLate(const std::string& solvedFlag, const mh::DisplayObject* discarded);
    bool solvePending(const std::string& solvedFlag) const { return pendingSolves_.count(solvedFlag) != 0; }

    // ---- walkthrough, ripple, pointer state ----
    void goto_walk_fun();
    void stag_press_fun();

private:
    void startFrame();   // "start"
    void initFrame();    // "init"
    void resetPlayFields();
    void startPlay();
    void goverFrame();   // "gover"
    void endGame(bool hybrid);
    void stopAllSounds();
    void showScore();
    void showMuteIcon(bool soundOn);

    RuntimeProfile profile_;
    std::shared_ptr<mh::VarRecord> var_;
    std::map<std::string, FrameCode> frames_;
    GameTables tables_;
    std::shared_ptr<mh::Library> library_;
    int playNumber_ = 0;
    struct PuzzleCopy {
        std::weak_ptr<mh::DisplayObject> clip;
        std::function<void()> finish;
    };
    std::map<std::string, std::vector<PuzzleCopy>> puzzles_;  // copies shown, by solved flag
    std::set<std::string> pendingSolves_;
    // The curtain: the number of the latest faded change, and whether it is shown.
    int curtain_ = 0;
    bool curtainShown_ = false;
};

// The runtime's own clip classes: FadeOverlay (the curtain black_mc): its first frame
// makes it transparent and blind to the pointer.
class FadeOverlay : public mh::Clip {
public:
    void setup() override;
};

// Registers the runtime's own clip classes with a module's library (by symbol name:
// "FadeOverlay"), and loads nothing.
void registerRuntimeClasses(mh::Library& lib);

// Builds a game's main clip from its art: `symbol` becomes a RoomRuntime created
// with `setup`, built and shown on frame 1 (the start screen). setup.library must
// hold the art.
std::shared_ptr<RoomRuntime> createRoom(const std::string& symbol, GameSetup setup);

}  // namespace room
