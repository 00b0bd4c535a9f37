// The one clip class behind every family member: it keeps the member's parameters
// and, once the art has given it its timeline, installs the family's frame code.
// The install functions are the families; each lives in a family_*.cpp.
#pragma once
#include "room/families/Families.h"

namespace room::fam {

class FamilyClip : public ContentClip {
public:
    explicit FamilyClip(Params p) : params_(std::move(p)) {}
    void setup() override;
    const Params& params() const { return params_; }
    // Keeps a family's working state alive as long as the clip.
    void hold(std::shared_ptr<void> state) { held_.push_back(std::move(state)); }

private:
    Params params_;
    std::vector<std::shared_ptr<void>> held_;
};

// Small families and boards.
void install(FamilyClip& c, const ItemHolder& p);
void install(FamilyClip& c, const TakenItemPicture& p);
void install(FamilyClip& c, const UseTarget& p);
void install(FamilyClip& c, const SlotBoard& p);
void install(FamilyClip& c, const ExitDoor& p);
void install(FamilyClip& c, const DropZone& p);
void install(FamilyClip& c, const ButtonClip& p);
void install(FamilyClip& c, const StateMarker& p);
void install(FamilyClip& c, const SlotMarkers& p);
// Reveals and animations.
void install(FamilyClip& c, const ClickDoor& p);
void install(FamilyClip& c, const PressReveal& p);
void install(FamilyClip& c, const OneShotAnimation& p);
void install(FamilyClip& c, const SwitchPanel& p);
void install(FamilyClip& c, const PressButton& p);
// Locks and puzzles.
void install(FamilyClip& c, const CodeWheelLock& p);
void install(FamilyClip& c, const CloseUpBox& p);
void install(FamilyClip& c, const SlidingTilePuzzle& p);
void install(FamilyClip& c, const SwapPuzzle& p);
void install(FamilyClip& c, const ButtonOrderPuzzle& p);

// Stages of boards that rest on frame 2 (installed by the SlotBoard family).
void installOnFrame2(FamilyClip& c, const SlotBoard& board, const RestStage& p);
void installOnFrame2(FamilyClip& c, const SlotBoard& board, const PressCountLock& p);
// The swap mechanics on `frame` of the host; `solved` runs when the answer is met
// while the host is still shown.
void installSwap(FamilyClip& c, const SwapPuzzle& p, int frame, std::function<void()> solved);

// Makes a plain art clip (a switch, a socket) rest on its last frame once it gets
// there, unless its art or code already stops it there.
void stopAtEnd(mh::Clip* clip);

}  // namespace room::fam
