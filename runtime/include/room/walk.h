// The walkthrough: the drop-down panel `walkBg` (none in the SlideIn kind) and the scroller
// `walk` with the game's hint text, its thumb dragged along a track.
//
// The profile's panelKind decides the arrangement:
//   DropDownWithControls  the walkthrough button drops the panel; its text button
//                         raises it and slides the text in (mute, pause inside it)
//   DropDown              the text button only slides the text in; the panel stays
//   SlideIn               no panel: the walkthrough button slides the text in
// Resting places: the panel up at y -500 (down at 0), the scroller out at x -850
// (in at 0). Every move is a tween of one property, taking over from a running
// tween of that property and starting from where the clip stands.
//
// Art: a symbol naming the class "WalkthroughPanel" has the children closeBtn and
// textBtn (and mute, pauseBtn); it moves the main clip's `walkBg`, which is itself
// or its parent. A symbol naming "WalkthroughScroller" has closeBtn, content,
// window, thumb and track; assets/common/walkthrough.json draws both panels and the
// scroller's parts, and each game puts its own text in `content`.
#pragma once
#include <cstdint>

#include "mh/display.h"

namespace mh {
class Library;
}

namespace room {

namespace walk {
constexpr double kPanelDown = 0, kPanelUp = -500;
constexpr double kTextIn = 0, kTextOut = -850;
constexpr int64_t kDropMs = 1000;       // the panel dropping, bounce-out
constexpr int64_t kRaiseMs = 500;       // the panel rising
constexpr int64_t kTextInMs = 1000;     // the text from the panel's button, bounce-out
constexpr int64_t kSlideInMs = 200;     // the text from the walkthrough button (SlideIn)
constexpr int64_t kTextOutMs = 500;     // the text sliding out, drop-down games
constexpr int64_t kSlideOutMs = 300;    // the text sliding out, SlideIn games
}  // namespace walk

// The drop-down panel. Its first frame stops it and arms closeBtn and textBtn.
class WalkthroughPanel : public mh::Clip {
public:
    void setup() override;
    void closeFunc();  // a tap on closeBtn: the panel rises
    void textFunc();   // a tap on textBtn: the text slides in (and the panel rises)
};

// The sliding hint text. Its first frame (each time the clip is created) takes the
// track's limits and the text's range, masks the text by the window and arms the
// thumb and the close button.
class WalkthroughScroller : public mh::Clip {
public:
    void setup() override;
    void thumb_onMouseDown();  // a press on thumb: the stage's moves and release follow it
    void stage_onMouseMove();
    void stage_onMouseUp();
    void closeBtnFunc();  // a tap on closeBtn: the text slides out

    double topLimit = 0;       // the thumb's highest y: the track's y
    double thumbRange = 0;     // the track's height
    double bottomLimit = 0;    // topLimit + thumbRange
    double scrollPercent = 0;  // 0 at the top, 1 at the bottom
    double contentRange = 0;   // content's height - window's height, at creation
    double yOffset = 0;        // pointer y below the thumb's origin when it was pressed

private:
    void arm();
};

// Registers WalkthroughPanel and WalkthroughScroller with a module's library.
void registerWalkthroughClasses(mh::Library& lib);

}  // namespace room
