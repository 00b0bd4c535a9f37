// The menu clip, placed on the main object as gameMc. Frame 1 is the splash,
// frame 2 ("start") the menu of ten tiles with the carousel, frames 3 to 12
// ("s1" ... "s10") show one game module each in the container m1 with the home
// button. It also runs the shell ticker.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mh/display.h"
#include "mh/loader.h"
#include "mh/stage.h"

namespace shell {

class AdMobPushExample;

class GameMenu : public mh::Clip {
public:
    static constexpr int kTiles = 10;
    static constexpr int kTickMs = 1000;
    static constexpr int kNextDelayMs = 10;
    static constexpr int kCarouselMs = 200;

    void setup() override;

    // ---- carousel fields ----
    std::vector<int> rArr1, rArr2;   // index 0 is a placeholder
    std::vector<double> arrX, arrY;  // index 0 is a placeholder
    int32_t st = 0;
    int32_t cnt = 1;

    // ---- loader fields, one per game ----
    using LoaderPtr = std::shared_ptr<mh::ModuleLoader>;
    LoaderPtr myLoader, my2ndLoader, my3rdLoader, my4rdLoader, my5rdLoader, my6rdLoader, my7rdLoader,
        my8rdLoader, my9rdLoader, my10rdLoader;
    LoaderPtr& loaderField(int i);

    // ---- splash ----
    void nextbtnfn(mh::Event& e);

    // ---- tiles ----
    void Firstload(mh::Event&) { loader1(); }
    void Secondload(mh::Event&) { loader2(); }
    void Thirdload(mh::Event&) { loader3(); }
    void Forthload(mh::Event&) { loader4(); }
    void Fifthload(mh::Event&) { loader5(); }
    void Sixload(mh::Event&) { loader6(); }
    void Sevenload(mh::Event&) { loader7(); }
    void Eightload(mh::Event&) { loader8(); }
    void Nineload(mh::Event&) { loader9(); }
    void Tenload(mh::Event&) { loader10(); }

    // ---- carousel ----
    void btnfun(mh::Event& e);
    void fun2();
    void fun1();
    void TweenEnd();

    // ---- loading and going home ----
    void loader1() { openGame(1); }
    void loader2() { openGame(2); }
    void loader3() { openGame(3); }
    void loader4() { openGame(4); }
    void loader5() { openGame(5); }
    void loader6() { openGame(6); }
    void loader7() { openGame(7); }
    void loader8() { openGame(8); }
    void loader9() { openGame(9); }
    void loader10() { openGame(10); }
    void homefun1(mh::Event&) { goHome(1); }
    void homefun2(mh::Event&) { goHome(2); }
    void homefun3(mh::Event&) { goHome(3); }
    void homefun4(mh::Event&) { goHome(4); }
    void homefun5(mh::Event&) { goHome(5); }
    void homefun6(mh::Event&) { goHome(6); }
    void homefun7(mh::Event&) { goHome(7); }
    void homefun8(mh::Event&) { goHome(8); }
    void homefun9(mh::Event&) { goHome(9); }
    void homefun10(mh::Event&) { goHome(10); }

    // ---- ticker ----
    void timerfun();
    mh::TimerId tickerId() const { return ticker_; }

    // Tile i (b1 ... b10) on the menu frame, or nullptr.
    mh::DisplayObject* tile(int i) const;
    // The loader of the game shown now, or nullptr.
    mh::ModuleLoader* shownLoader() const;

private:
    void splashFrame();
    void menuFrame();
    void gameFrame(int i);
    void openGame(int i);
    void goHome(int i);
    AdMobPushExample* root() const;
    mh::Stage& stageRef() const;

    mh::TimerId ticker_ = 0;
    bool tickerStarted_ = false;
};

}  // namespace shell
