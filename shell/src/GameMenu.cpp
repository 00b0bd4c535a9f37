/*
 * Runs the menu as one clip whose current frame decides what the player can do, with a script for
 * each frame. A tap on a tile goes through its named handler to openGame, which loads a module and
 * jumps to a game frame, where gameFrame hangs the loader into m1; goHome undoes both and returns
 * to frame 2. The carousel keeps its state in properties on the tiles, and btnfun, fun2 and fun1
 * rotate it one place per press. Independently of the frame, timerfun counts seconds in the main
 * object's data and asks for interstitials.
 */
#include "shell/GameMenu.h"

#include "shell/AdMobPushExample.h"
#include "shell/Modules.h"

namespace shell {

namespace {

using TileHandler = void (GameMenu::*)(mh::Event&);
// Tile i's handler, index 1..10.
const std::array<std::pair<const char*, TileHandler>, 11> kTileHandlers = {{
    {"", nullptr},
    {"Firstload", &GameMenu::Firstload},
    {"Secondload", &GameMenu::Secondload},
    {"Thirdload", &GameMenu::Thirdload},
    {"Forthload", &GameMenu::Forthload},
    {"Fifthload", &GameMenu::Fifthload},
    {"Sixload", &GameMenu::Sixload},
    {"Sevenload", &GameMenu::Sevenload},
    {"Eightload", &GameMenu::Eightload},
    {"Nineload", &GameMenu::Nineload},
    {"Tenload", &GameMenu::Tenload},
}};

// Index 0 is a placeholder, so that a game's number can be used as the index directly.
const std::array<std::pair<const char*, TileHandler>, 11> kHomeHandlers = {{
    {"", nullptr},
    {"homefun1", &GameMenu::homefun1},
    {"homefun2", &GameMenu::homefun2},
    {"homefun3", &GameMenu::homefun3},
    {"homefun4", &GameMenu::homefun4},
    {"homefun5", &GameMenu::homefun5},
    {"homefun6", &GameMenu::homefun6},
    {"homefun7", &GameMenu::homefun7},
    {"homefun8", &GameMenu::homefun8},
    {"homefun9", &GameMenu::homefun9},
    {"homefun10", &GameMenu::homefun10},
}};

int intProp(const mh::DisplayObject* o, const std::string& key) {
    return static_cast<int>(mh::toNumber(o->propOr(key)));
}

}  // namespace

// Numbers outside 1 to 10 are clamped: 0 gives the first field and 12 the tenth.
GameMenu::LoaderPtr& GameMenu::loaderField(int i) {
    LoaderPtr* fields[] = {&myLoader, &my2ndLoader, &my3rdLoader, &my4rdLoader, &my5rdLoader,
                           &my6rdLoader, &my7rdLoader, &my8rdLoader, &my9rdLoader, &my10rdLoader};
    return *fields[std::clamp(i, 1, kTiles) - 1];
}

AdMobPushExample* GameMenu::root() const { return AdMobPushExample::of(this); }

mh::Stage& GameMenu::stageRef() const {
    if (auto* r = root()) return r->stageRef();
    return *mh::Stage::instance();
}

mh::DisplayObject* GameMenu::tile(int i) const { return childByName("b" + std::to_string(i)); }

// Game i sits on frame i + 2, so frame 5 gives loader 3, while the splash and the menu give
// nullptr.
mh::ModuleLoader* GameMenu::shownLoader() const {
    int f = currentFrame();
    if (f < 3 || f > kTiles + 2) return nullptr;
    return const_cast<GameMenu*>(this)->loaderField(f - 2).get();
}

void GameMenu::setup() {
    addFrameScript(1, [this] { splashFrame(); });
    addFrameScript(2, [this] { menuFrame(); });
    for (int i = 1; i <= kTiles; ++i) addFrameScript(i + 2, [this, i] { gameFrame(i); });
}

// ---- splash ----

void GameMenu::splashFrame() {
    stop();
    // The ticker: once, for the rest of the run.
    if (!tickerStarted_) {
        // The flag keeps a later return to frame 1 from starting a second ticker, which would
        // count each second twice.
        tickerStarted_ = true;
        std::weak_ptr<mh::DisplayObject> self = weak_from_this();
        ticker_ = stageRef().interval(kTickMs, [self] {
            if (auto s = std::static_pointer_cast<GameMenu>(self.lock())) s->timerfun();
        });
    }
    if (auto* next = childByName("nextbtn"))
        next->on(mh::Ev::Tap, "nextbtnfn", [this](mh::Event& e) { nextbtnfn(e); });
}

void GameMenu::nextbtnfn(mh::Event& e) {
    // The listener goes at the first tap, so a second tap during the delay does not queue another
    // move.
    if (e.current) e.current->off(mh::Ev::Tap, "nextbtnfn");
    std::weak_ptr<mh::DisplayObject> self = weak_from_this();
    // Only from the splash: should an advertising event have shown the menu and a
    // tile been tapped in the meantime, the open game stays.
    stageRef().delay(kNextDelayMs, [self] {
        auto s = std::static_pointer_cast<GameMenu>(self.lock());
        if (s && s->currentFrame() == 1) s->gotoAndStop("start");
    });
}

// ---- menu ----

void GameMenu::menuFrame() {
    stop();
    for (int i = 1; i <= kTiles; ++i) {
        if (auto* b = tile(i)) {
            TileHandler h = kTileHandlers[i].second;
            b->on(mh::Ev::Tap, kTileHandlers[i].first, [this, h](mh::Event& e) { (this->*h)(e); });
        }
    }
    cnt = 1;
    st = 0;
    rArr1 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1};
    rArr2 = {0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 10};
    arrX = {0};
    arrY = {0};
    // A missing tile still adds a 0, so that index i stays place i. In pro a tile carries the
    // place it stands on; pro1 tells whether it has moved in the current step (1 no, 2 yes).
    for (int i = 1; i <= kTiles; ++i) {
        mh::DisplayObject* b = tile(i);
        arrX.push_back(b ? b->x() : 0);
        arrY.push_back(b ? b->y() : 0);
        if (b) {
            b->prop("pro") = double(i);
            b->prop("pro1") = 1.0;
        }
        for (const char* name : {"btn1", "btn2"}) {
            if (auto* btn = childByName(name)) {
                btn->setButtonMode(true);
                btn->on(mh::Ev::Press, "btnfun", [this](mh::Event& e) { btnfun(e); });
            }
        }
    }
}

void GameMenu::btnfun(mh::Event& e) {
    const std::string& n = e.current ? e.current->name() : std::string();
    st = n == "btn1" ? 1 : n == "btn2" ? 2 : 0;
    mh::DisplayObject* first = tile(1);
    mh::DisplayObject* last = tile(kTiles);
    // btn1 does nothing while tile 1 is on place 1, and btn2 nothing while tile 10 is on place 3.
    // From the opening layout btn2 therefore works seven times, taking tile 10 from place 10 down
    // to 3.
    bool go = (st == 1 && first && intProp(first, "pro") != 1) || (st == 2 && last && intProp(last, "pro") != 3);
    if (!go) return;
    cnt = 1;
    fun2();
    fun1();
}

void GameMenu::fun2() {
    for (int i = 1; i <= kTiles; ++i)
        if (auto* b = tile(i)) b->prop("pro1") = 1.0;
}

// Moves one tile by a place, then calls itself for the next. With st at 1, cnt 1 finds the tile on
// place 1 and sends it to place 2; cnt 2 then looks for place 2, where pro1 rules out the tile
// just moved. At cnt 11 all ten have moved, the last from place 10 to place 1. If no tile matches,
// the chain ends there.
void GameMenu::fun1() {
    const std::vector<int>& arr = st == 1 ? rArr1 : rArr2;
    if (cnt >= 11 || cnt >= int(arr.size()) - 1) return;
    for (int i = 1; i <= kTiles; ++i) {
        mh::DisplayObject* b = tile(i);
        if (!b || intProp(b, "pro") != arr[cnt] || intProp(b, "pro1") != 1) continue;
        cnt += 1;
        // Input stays off until TweenEnd, so that no further press starts a step while tiles are
        // still moving.
        setMouseEnabled(false);
        setMouseChildren(false);
        int pro = arr[cnt];
        b->prop("pro") = double(pro);
        b->prop("pro1") = 2.0;
        mh::TweenSpec t;
        t.to = {{mh::Prop::X, arrX[pro]}, {mh::Prop::Y, arrY[pro]}};
        t.ms = kCarouselMs;
        std::weak_ptr<mh::DisplayObject> self = weak_from_this();
        t.onComplete = [self] {
            if (auto s = std::static_pointer_cast<GameMenu>(self.lock())) s->TweenEnd();
        };
        stageRef().tween(b->self(), std::move(t));
        fun1();
        return;
    }
}

void GameMenu::TweenEnd() {
    setMouseEnabled(true);
    setMouseChildren(true);
}

// ---- games ----

void GameMenu::openGame(int i) {
    auto* r = root();
    std::string file = r ? r->moduleForTile(i) : gameModuleName(i);
    auto loader = std::make_shared<mh::ModuleLoader>();
    loader->setName("loader");
    // The field must be filled before the frame changes, since gameFrame takes the loader from it.
    loaderField(i) = loader;
    // A name that is not a module's stays an empty loader: the empty container.
    loader->load(file);
    gotoAndStop(i + 2);
}

void GameMenu::gameFrame(int i) {
    if (auto* r = root()) r->mainpageadscallfun();
    if (auto* home = childByName("home")) {
        TileHandler h = kHomeHandlers[i].second;
        home->on(mh::Ev::Tap, kHomeHandlers[i].first, [this, h](mh::Event& e) { (this->*h)(e); });
    }
    auto* m1 = childByName("m1");
    if (m1 && loaderField(i)) m1->addChild(loaderField(i));
}

void GameMenu::goHome(int i) {
    // This copy keeps the loader alive through the function, after m1 and the field have both let
    // go of it.
    LoaderPtr loader = loaderField(i);
    if (loader) {
        if (auto* m1 = childByName("m1")) m1->removeChild(loader.get());
        loader->unload();
    }
    loaderField(i) = nullptr;
    gotoAndStop(2);
}

// ---- ticker ----

void GameMenu::timerfun() {
    AdMobPushExample* r = root();
    if (!r) return;
    int32_t& count = r->data.timeCount;
    count += 1;
    stageRef().sound().stopAll();
    // 420 is also a multiple of 60, so it is tested first: seconds 60, 120 and so on to 360
    // preload, 420 shows instead, and 480 preloads again.
    if (count % 420 == 0) r->showPendingInterstitial();
    else if (count % 60 == 0) r->preloadInterstitialAd();
}

}  // namespace shell
