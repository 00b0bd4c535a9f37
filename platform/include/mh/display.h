// The display list: objects with transforms, children, named input handlers,
// vector shapes, text fields and clips with timelines.
//
// Contract (tests in tests/platform hold it):
// - Children are owned by their parent (shared_ptr). Adding an object that has a
//   parent moves it: the same object, now under the new parent.
// - Handlers are registered by name per event; registering a name again for the
//   same event on the same object adds nothing; off() removes it.
// - dispose() is final: the object and its subtree lose their handlers, run no
//   frame code again and are taken off the display list. A disposed object stays
//   valid memory while anyone still holds it (running code, pending delays).
// - Bounds include invisible children (drop hit tests rely on that); the
//   visibleOnly form is what a person sees.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mh/geom.h"
#include "mh/scope.h"
#include "mh/value.h"

namespace mh {

class Stage;
class Clip;
class DisplayObject;

enum class Ev { Press, Release, Tap, Move, Enter, Leave, StageLeave, EnterFrame };
const char* evName(Ev e);

struct Event {
    Ev type = Ev::Press;
    Point stagePos;                     // pointer position in stage coordinates
    DisplayObject* target = nullptr;    // the object hit (or the stage)
    DisplayObject* current = nullptr;   // the object whose handler runs now
    bool stopped = false;
    void stopPropagation() { stopped = true; }
};
using Handler = std::function<void(Event&)>;

struct Glow {
    uint32_t color = 0xFFFF00;  // 0xRRGGBB
    double alpha = 1.0;
    double blurX = 6, blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    // How far the glow reaches beyond the object's box, in the object's units.
    double reach() const { return std::max(blurX, blurY) / 2 * std::clamp(quality, 1, 3) + 2; }
    bool operator==(const Glow&) const = default;
};

// How far an object's effects spread its drawing beyond its box, in its own units:
// the glow's reach and the motion blur's spread (`blur`: its strength where it shows,
// else 0), with a margin for anti-aliased edges. The renderer draws the effects in a
// group cut to this box; the stage's damage adds the blur's trail behind it.
double effectSpread(const Glow* glow, double blur);

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    using Ptr = std::shared_ptr<DisplayObject>;

    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Identity.
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The art symbol it was built from and the class that gives it behaviour
    // (both empty for plain objects made by code).
    const std::string& symbolName() const { return symbol_; }
    void setSymbolName(std::string s) { symbol_ = std::move(s); }
    const std::string& className() const { return class_; }
    void setClassName(std::string s) { class_ = std::move(s); }

    // Transform and look.
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v) { setPos(v, y_); }
    void setY(double v) { setPos(x_, v); }
    void setPos(double px, double py);
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }
    void setScaleX(double v) { setScales(v, sy_); }
    void setScaleY(double v) { setScales(sx_, v); }
    void setScale(double v) { setScales(v, v); }
    double rotation() const { return rot_; }  // degrees, -180..180
    void setRotation(double deg);
    double alpha() const { return alpha_; }
    void setAlpha(double a);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    // Width and height of the box in the parent's space; setting them scales.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    Matrix localMatrix() const;
    Matrix globalMatrix() const;  // to stage space (or to the topmost ancestor)
    Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
    Point globalToLocal(Point p) const { return globalMatrix().inverse().apply(p); }

    // Box of this object in the coordinate space of `space` (nullptr: stage/global).
    Rect bounds(const DisplayObject* space = nullptr, bool visibleOnly = false) const;
    // Bounding boxes of both objects compared in stage space.
    bool hitTestObject(const DisplayObject& other) const;
    // Does the stage point lie on a visible drawn part of this object's subtree?
    bool hitTestPoint(Point stagePt) const;
    // The same test with this object's global matrix already known.
    bool hitTestPointWith(Point stagePt, const Matrix& global) const;
    // Shapes are drawn graphics of their parent, never pointer targets themselves.
    virtual bool interactive() const { return true; }
    // Cheap downcast for the per-frame walk.
    virtual Clip* asClip() { return nullptr; }

    // Tree.
    DisplayObject* parent() const { return parent_; }
    Stage* stage() const;  // the stage if on the display list
    bool onStage() const { return stage() != nullptr; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* childAt(int i) const;
    DisplayObject* childByName(const std::string& n) const;
    template <class T> T* childAs(const std::string& n) const { return dynamic_cast<T*>(childByName(n)); }
    int childIndex(const DisplayObject* c) const;
    DisplayObject* addChild(Ptr c);
    DisplayObject* addChildAt(Ptr c, int index);
    Ptr removeChild(DisplayObject* c);
    void removeFromParent();
    void setChildIndex(DisplayObject* c, int index);
    const std::vector<Ptr>& children() const { return children_; }
    Ptr self() { return shared_from_this(); }
    bool contains(const DisplayObject* o) const;  // o is this or a descendant

    // Input switches and the hand pointer.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v);
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v);
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }

    // Named handlers.
    void on(Ev e, const std::string& handlerName, Handler fn);
    void off(Ev e, const std::string& handlerName);
    bool hasHandler(Ev e, const std::string& handlerName) const;
    bool hasAnyHandler(Ev e) const;
    int handlerCount() const;
    // Runs this object's handlers for ev.type (used by the stage's dispatch).
    void fire(Event& ev);
    // Handlers that code of `s` registered here (scope teardown and live counts).
    int handlerCountOfScope(const Scope* s) const;
    void removeHandlersOfScope(const Scope* s);

    // Effects.
    const std::optional<Glow>& glow() const { return glow_; }
    void setGlow(std::optional<Glow> g);
    DisplayObject* mask() const { return mask_.get(); }
    void setMask(DisplayObject* m);  // the mask object must stay alive elsewhere or be a child
    // Is this object the mask of some object (then it clips and is not drawn)?
    bool isMask() const { return maskUses_ > 0; }
    // Motion blur hint drawn by the renderer while set (strength 0 = none).
    double motionBlur() const { return blur_; }
    void setMotionBlur(double strength);
    // The last step the object made (in its parent's space) while its motion blur
    // is on: the blur trails back along it. (0, 0) until it moves.
    Point motionStep() const { return motion_; }

    // Change tracking: every setter that alters what the object looks like calls
    // this before the change, so the stage can redraw the place it covered and the
    // place it covers next. It also bumps the content version.
    void willChange();
    // Changes whenever what the object draws in its own space may have changed: its
    // own content, its children (added, removed, reordered) or anything about a
    // descendant, its transform included. The object's own transform, alpha and
    // visibility are not its content: they change its parent's. Render caches key on it.
    uint64_t contentVersion() const { return version_; }

    // Ad-hoc values carried on the object (a parked position, a number, a slot).
    Value& prop(const std::string& key) { return props_[key]; }
    Value propOr(const std::string& key) const;

    // Life.
    bool disposed() const { return disposed_; }
    virtual void dispose();
    const ScopePtr& scope() const { return scope_; }

    // True while the object changes place from frame to frame: it moved in the
    // stage's latest frame, just before it or since. The renderer draws such an
    // object at whole device pixels, so its content keeps its images.
    bool inMotion() const;
    // The frame that first shows the object's latest move (0: never moved on a stage).
    uint64_t moveFrame() const { return moveFrame_; }

    // Leaf content: drawn shapes and text report their own box here.
    virtual Rect ownBounds() const { return {}; }
    // Does the local point hit this object's own drawing (not its children)?
    virtual bool hitOwn(Point) const { return false; }

    // Live count of all display objects (for leak tests).
    static int liveCount();

protected:
    friend class Clip;
    friend class Stage;
    void attach(DisplayObject* newParent, int index, Ptr keep);
    // The stage this object is on (nullptr when off the display list): the root,
    // when the root is a stage.
    virtual Stage* asStage() { return nullptr; }
    Stage* rootStage();
    void setScales(double sx, double sy);
    // Like willChange for a change of the object's place or look in its parent
    // (transform, alpha, visibility): its own content stays as it is.
    void willMove();

    std::vector<Ptr> children_;

private:
    struct NamedHandler {
        std::string name;
        std::shared_ptr<Handler> fn;
        ScopePtr scope;
    };
    std::string name_, symbol_, class_;
    double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, rot_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true, mouseChildren_ = true, buttonMode_ = false;
    bool disposed_ = false;
    DisplayObject* parent_ = nullptr;
    std::map<Ev, std::vector<NamedHandler>> handlers_;
    std::optional<Glow> glow_;
    std::shared_ptr<DisplayObject> mask_;
    int maskUses_ = 0;  // objects this one masks
    double blur_ = 0;
    Point motion_, motionFrom_;  // last step while blurring; where the current frame's step began
    uint64_t motionFrame_ = UINT64_MAX;
    uint64_t damageMark_ = 0;  // the stage's damage round in which this object was last noted
    uint64_t moveFrame_ = 0;   // see moveFrame()
    bool inMotionList_ = false;  // on the stage's list of moving objects
    uint64_t version_ = 0;     // content version
    std::map<std::string, Value> props_;
    ScopePtr scope_;
    int timelineSlot_ = -1;  // placement index in the parent's timeline, -1 when added by code
};

// ---- Vector shapes -------------------------------------------------------------

struct GradientStop {
    double offset = 0;
    uint32_t color = 0;
    double alpha = 1;
};

struct Paint {
    enum class Kind { None, Solid, Linear, Radial } kind = Kind::None;
    uint32_t color = 0;
    double alpha = 1;
    // Linear: from (x0,y0) to (x1,y1). Radial: centre (x0,y0), radius r.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, r = 0;
    std::vector<GradientStop> stops;
    static Paint solid(uint32_t c, double a = 1) { Paint p; p.kind = Kind::Solid; p.color = c; p.alpha = a; return p; }
};

struct PathCmd {
    enum class Op { Move, Line, Quad, Cubic, Close } op = Op::Move;
    double v[6] = {0, 0, 0, 0, 0, 0};
};

struct ShapeItem {
    enum class Kind { Rect, RoundRect, Ellipse, Polygon, Path, Line } kind = Kind::Rect;
    double x = 0, y = 0, w = 0, h = 0, radius = 0;  // Rect, RoundRect, Ellipse (box), Line (x,y)-(w,h) ends
    std::vector<Point> points;                      // Polygon
    std::vector<PathCmd> path;                      // Path
    Paint fill;
    Paint stroke;
    double strokeWidth = 0;
    Rect box() const;
};

class Shape : public DisplayObject {
public:
    const std::vector<ShapeItem>& items() const { return items_; }
    void setItems(std::vector<ShapeItem> items) { willChange(); items_ = std::move(items); }
    Shape& add(ShapeItem it) { willChange(); items_.push_back(std::move(it)); return *this; }
    Rect ownBounds() const override;
    bool hitOwn(Point local) const override;
    bool interactive() const override { return false; }

private:
    std::vector<ShapeItem> items_;
};

// ---- Text ------------------------------------------------------------------------

class TextField : public DisplayObject {
public:
    enum class Align { Left, Center, Right };
    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; }
    double size() const { return size_; }  // font size in pixels
    uint32_t color() const { return color_; }
    bool bold() const { return bold_; }
    Align align() const { return align_; }
    // The text box: text is laid out inside it, wrapped at its width when wrap is on.
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    bool wrap() const { return wrap_; }

    void setText(std::string t) { set(text_, std::move(t)); }
    void setFont(std::string f) { set(font_, std::move(f)); }
    void setSize(double s) { set(size_, s); }
    void setColor(uint32_t c) { set(color_, c); }
    void setBold(bool b) { set(bold_, b); }
    void setAlign(Align a) { set(align_, a); }
    void setBox(double w, double h) { set(boxW_, w); set(boxH_, h); }
    void setWrap(bool w) { set(wrap_, w); }

    Rect ownBounds() const override { return {0, 0, boxW_, boxH_, true}; }
    bool hitOwn(Point p) const override { return ownBounds().contains(p); }

private:
    template <class T> void set(T& field, T v) {
        if (field == v) return;
        willChange();
        field = std::move(v);
    }
    std::string text_;
    std::string font_ = "DejaVu Sans";
    double size_ = 16;
    uint32_t color_ = 0x000000;
    bool bold_ = false;
    Align align_ = Align::Left;
    double boxW_ = 100, boxH_ = 24;
    bool wrap_ = false;
};

// ---- Clips -------------------------------------------------------------------------

// One keyframe of a placed child: the values it sets; missing values keep the
// previous keyframe's. `tween` interpolates towards the next keyframe.
struct Keyframe {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible;
    bool tween = false;
};

// A child placed by the timeline on frames first..last.
struct Placement {
    std::string name;  // instance name ("" for decoration)
    std::function<DisplayObject::Ptr()> make;
    int first = 1, last = 1;
    std::vector<Keyframe> keys;  // sorted by frame; keys[0].frame == first
};

struct Timeline {
    int totalFrames = 1;
    std::map<std::string, int> labels;  // label -> frame
    std::vector<Placement> placements;  // in depth order, bottom first
    // Frames on which the clip stops by itself (timeline "stop" without code).
    std::vector<int> stops;
};
using TimelinePtr = std::shared_ptr<const Timeline>;

class Clip : public DisplayObject {
public:
    Clip();
    explicit Clip(TimelinePtr tl);
    ~Clip() override;

    // Sets the timeline before the clip is first built (used by the art library).
    void setTimeline(TimelinePtr tl) { timeline_ = std::move(tl); }
    const Timeline& timeline() const { return *timeline_; }
    // Called once after construction and timeline setup; classes add frame code here.
    virtual void setup() {}

    int currentFrame() const { return frame_; }
    int totalFrames() const { return timeline_->totalFrames; }
    // Label of the current frame or of the nearest labelled frame before it ("" if none).
    std::string currentLabel() const;
    // Label standing exactly on the current frame ("" if none).
    std::string currentFrameLabel() const;
    int frameOfLabel(const std::string& label) const;  // 0 when the label is unknown
    bool isPlaying() const { return playing_; }

    void stop() { playing_ = false; }
    void play() { playing_ = true; }
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    // Code that runs each time the playhead enters `frame`. Replaces earlier code for it.
    void addFrameScript(int frame, std::function<void()> fn);
    void addFrameScript(const std::string& label, std::function<void()> fn);
    bool hasFrameScript(int frame) const { return scripts_.count(frame) != 0; }

    // Builds frame 1 and runs the frame-1 code of the whole new subtree
    // (children first, in depth order). The art library calls it on new clips;
    // timeline children are started by their parent.
    void start();

    // Advances one frame when playing (the stage calls this once per frame).
    void step();

    void dispose() override;
    Clip* asClip() override { return this; }

private:
    friend class Stage;
    void enter(int frame, bool runCode);
    void buildFrame(int frame, std::vector<std::shared_ptr<Clip>>& fresh);
    void runInitial();
    void runCode_(std::vector<std::shared_ptr<Clip>> fresh);
    void applyKeys(DisplayObject& c, const Placement& p, int frame) const;
    int resolve(const std::string& label) const;

    TimelinePtr timeline_;
    int frame_ = 0;
    bool playing_ = true;
    bool built_ = false;
    uint64_t jumpGen_ = 0;
    std::map<int, std::function<void()>> scripts_;
    std::vector<std::weak_ptr<DisplayObject>> slots_;  // live child per placement
    std::vector<std::shared_ptr<Clip>> pendingFresh_;   // built at frame 1, code not yet run
};

// Finds a descendant by a path of instance names separated by '/'; a segment
// "@Name" matches the first descendant (depth first) whose symbol or class is Name.
DisplayObject* findPath(DisplayObject* root, const std::string& path);

}  // namespace mh
