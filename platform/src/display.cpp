/*
 * Implements a tree of display objects: each parent owns its children through shared pointers, and
 * children point back with raw ones. Setters of drawn state call willMove or willChange, which
 * raise version counters up the tree and tell the stage at its root, if there is one. Bounds and
 * hit tests walk down the tree, combining local matrices as they go. Events run named handlers
 * inside the scope that registered them. Disposal detaches an object and disposes its children;
 * the count of live objects falls later, at destruction.
 */
#include "mh/display.h"

#include <algorithm>
#include <cmath>

#include "mh/stage.h"

namespace mh {

namespace {
int gLive = 0;
}

const char* evName(Ev e) {
    switch (e) {
        case Ev::Press: return "press";
        case Ev::Release: return "release";
        case Ev::Tap: return "tap";
        case Ev::Move: return "move";
        case Ev::Enter: return "enter";
        case Ev::Leave: return "leave";
        case Ev::StageLeave: return "stageleave";
        case Ev::EnterFrame: return "enterframe";
    }
    return "?";
}

// The scope current at construction is kept for life, so the destructor lowers the same counter
// even if another scope is current by then.
DisplayObject::DisplayObject() : scope_(Scope::current()) {
    ++scope_->displayObjects_;
    ++gLive;
}

DisplayObject::~DisplayObject() {
    if (mask_) --mask_->maskUses_;
    --scope_->displayObjects_;
    --gLive;
    // Children held elsewhere outlive this object; their raw back pointer must not dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

int DisplayObject::liveCount() { return gLive; }

Stage* DisplayObject::rootStage() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->asStage();
}

// The sum always includes a margin of 2. Without a glow, a blur of 3 gives 0 + 3 + 2 = 5, and a
// negative blur counts as 0.
double effectSpread(const Glow* glow, double blur) { return (glow ? glow->reach() : 0) + std::max(0.0, blur) + 2; }

// For changes to the object's own content: its own version rises as well as those of its
// ancestors.
void DisplayObject::willChange() {
    ++version_;
    willMove();
}

// Raises the versions of the ancestors but not its own, since moving leaves the object's content
// as it was while every picture containing it changes. Setters call this before storing, so the
// stage is told while the old values still stand.
void DisplayObject::willMove() {
    DisplayObject* o = this;
    for (; o->parent_; o = o->parent_) ++o->parent_->version_;
    if (Stage* s = o->asStage()) s->noteChange(this);
}

void DisplayObject::setPos(double px, double py) {
    if (px == x_ && py == y_) return;
    willMove();
    Stage* s = rootStage();
    if (blur_ > 0) {
        // The step of this frame runs from where the object stood when the frame
        // began, so x and y set one after the other make one step.
        uint64_t frame = s ? s->frameCount() : 0;
        if (frame != motionFrame_) {
            motionFrame_ = frame;
            motionFrom_ = {x_, y_};
        }
        // Measured from the frame's starting point, not from the last call: from (0,0),
        // setPos(10,0) and then setPos(10,5) in one frame give (10,0) and then (10,5). A step of
        // almost nothing leaves the previous motion_ in place.
        Point step{px - motionFrom_.x, py - motionFrom_.y};
        if (std::hypot(step.x, step.y) > 1e-9) motion_ = step;
    }
    x_ = px;
    y_ = py;
    // Unlike noteChange, this comes after the new position is stored.
    if (s) s->noteMove(this);
}

bool DisplayObject::inMotion() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    const Stage* s = dynamic_cast<const Stage*>(o);
    return s && s->movingSince(moveFrame_);
}

void DisplayObject::setScales(double sx, double sy) {
    if (sx == sx_ && sy == sy_) return;
    willMove();
    sx_ = sx;
    sy_ = sy;
}

// Keeps the angle in (-180, 180], so equal directions compare equal and cause no redraw: 270
// becomes -90, -180 becomes 180 and 360 becomes 0.
void DisplayObject::setRotation(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r > 180.0) r -= 360.0;
    if (r <= -180.0) r += 360.0;
    if (r == rot_) return;
    willMove();
    rot_ = r;
}

void DisplayObject::setAlpha(double a) {
    if (a == alpha_) return;
    willMove();
    alpha_ = a;
}

void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    willMove();
    visible_ = v;
}

void DisplayObject::setMouseEnabled(bool v) {
    if (v == mouseEnabled_) return;
    mouseEnabled_ = v;
    // The mouse flags alter nothing drawn, so no version rises; the stage just hears that input
    // may now land elsewhere.
    if (Stage* s = rootStage()) s->noteInputChange();
}

void DisplayObject::setMouseChildren(bool v) {
    if (v == mouseChildren_) return;
    mouseChildren_ = v;
    if (Stage* s = rootStage()) s->noteInputChange();
}

// A glow and a motion blur are drawn around the object's content, not in it: they
// damage the screen but leave the object's cached images (leaf, text layout) valid.
// The glow cache keys on the glow's own settings.
void DisplayObject::setGlow(std::optional<Glow> g) {
    if (g == glow_) return;
    willMove();
    glow_ = std::move(g);
}

void DisplayObject::setMotionBlur(double strength) {
    if (strength == blur_) return;
    willMove();
    if (blur_ <= 0) {
        // A new blur trails nothing until the object moves.
        motion_ = {};
        // A frame number that no real count reaches, so the next setPos takes its starting point
        // afresh.
        motionFrame_ = UINT64_MAX;
    }
    blur_ = strength;
}

// Scales first, then rotates, then translates. With scales (2,1), 90 degrees and position (5,0),
// the point (1,0) goes to (2,0), then (0,2), then (5,2).
Matrix DisplayObject::localMatrix() const {
    if (rot_ == 0) return Matrix{sx_, 0, 0, sy_, x_, y_};
    double rad = rot_ * M_PI / 180.0;
    double cs = std::cos(rad), sn = std::sin(rad);
    return Matrix{cs * sx_, sn * sx_, -sn * sy_, cs * sy_, x_, y_};
}

Matrix DisplayObject::globalMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor multiplies from the left, so the object's own matrix applies first and the
    // root's last.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

namespace {
// With visibleOnly, a hidden object drops out with its whole subtree, and so does a child serving
// as its parent's mask. Otherwise both count towards the box.
void boundsInto(const DisplayObject& o, Rect& r, const Matrix& toSpace, bool visibleOnly) {
    if (visibleOnly && !o.visible()) return;
    r.unite(toSpace.apply(o.ownBounds()));
    for (auto& c : o.children()) {
        if (visibleOnly && c.get() == o.mask()) continue;
        boundsInto(*c, r, toSpace * c->localMatrix(), visibleOnly);
    }
}
}  // namespace

// Without a space the box is in the root's outer coordinates, with the root's own matrix included.
Rect DisplayObject::bounds(const DisplayObject* space, bool visibleOnly) const {
    Matrix toSpace = globalMatrix();
    if (space) toSpace = space->globalMatrix().inverse() * toSpace;
    Rect r;
    boundsInto(*this, r, toSpace, visibleOnly);
    return r;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return bounds().intersects(other.bounds());
}

bool DisplayObject::hitTestPoint(Point p) const { return hitTestPointWith(p, globalMatrix()); }

// The matrix is handed down so that each level adds one multiplication instead of walking up to
// the root again. The point is in the same outer coordinates as globalMatrix.
bool DisplayObject::hitTestPointWith(Point p, const Matrix& global) const {
    if (!visible_) return false;
    // The mask may sit anywhere in the tree, so it is tested through its own global matrix, not
    // the one passed in.
    if (mask_ && !mask_->hitTestPoint(p)) return false;
    if (ownBounds().valid && hitOwn(global.inverse().apply(p))) return true;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (it->get() == mask_.get()) continue;
        if ((*it)->hitTestPointWith(p, global * (*it)->localMatrix())) return true;
    }
    return false;
}

// Measured in the parent's coordinates, so scale and rotation count: a 10 by 20 box turned by 90
// degrees has width 20.
double DisplayObject::width() const {
    Rect r = parent_ ? bounds(parent_) : localMatrix().apply(bounds(this));
    return r.valid ? r.w : 0;
}

double DisplayObject::height() const {
    Rect r = parent_ ? bounds(parent_) : localMatrix().apply(bounds(this));
    return r.valid ? r.h : 0;
}

namespace {
// Scales one axis so that the box's size on it becomes `want`.
double scaledFor(double want, double cur, double own, double scale) {
    // Scaling in proportion keeps a mirrored sign: width 50 at scale -0.5, wanted 200, gives -2.
    if (cur > 1e-9) return scale * want / cur;
    // A scale of 0 leaves no current size to work from, so the unscaled size is used: 200 wanted
    // of 100 gives 2.
    if (own > 1e-9) return want / own;
    return scale;
}
}  // namespace

void DisplayObject::setWidth(double w) {
    Rect own = bounds(this);
    setScaleX(scaledFor(w, width(), own.valid ? own.w : 0, sx_));
}

void DisplayObject::setHeight(double h) {
    Rect own = bounds(this);
    setScaleY(scaledFor(h, height(), own.valid ? own.h : 0, sy_));
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<Stage*>(dynamic_cast<const Stage*>(o));
}

DisplayObject* DisplayObject::childAt(int i) const {
    if (i < 0 || i >= numChildren()) return nullptr;
    return children_[i].get();
}

DisplayObject* DisplayObject::childByName(const std::string& n) const {
    for (auto& c : children_)
        if (c->name_ == n) return c.get();
    return nullptr;
}

int DisplayObject::childIndex(const DisplayObject* c) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == c) return i;
    return -1;
}

// An object contains itself. addChild and addChildAt rely on this walk to refuse a parent that
// lies inside the child, which would close a cycle.
bool DisplayObject::contains(const DisplayObject* o) const {
    for (; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void DisplayObject::attach(DisplayObject* newParent, int index, Ptr keep) {
    if (parent_) {
        // Under a new parent the object no longer belongs to a timeline slot; a reorder within the
        // same parent keeps the slot.
        if (parent_ != newParent) timelineSlot_ = -1;
        parent_->removeChild(this);
    }
    // Clamped after the removal, because a move within one parent has just shortened the list.
    index = std::clamp(index, 0, newParent->numChildren());
    newParent->children_.insert(newParent->children_.begin() + index, std::move(keep));
    parent_ = newParent;
    // Called once linked, so the new ancestors are told; removeChild has already told the old
    // ones.
    willMove();
}

DisplayObject* DisplayObject::addChild(Ptr c) {
    if (!c || c.get() == this || c->contains(this)) return c.get();
    int idx = numChildren();
    // attach first takes the child out of the list, so with three children the last place is 2,
    // not 3.
    if (c->parent_ == this) --idx;
    DisplayObject* raw = c.get();
    raw->attach(this, idx, std::move(c));
    return raw;
}

DisplayObject* DisplayObject::addChildAt(Ptr c, int index) {
    if (!c || c.get() == this || c->contains(this)) return c.get();
    DisplayObject* raw = c.get();
    raw->attach(this, index, std::move(c));
    return raw;
}

// Hands ownership to the caller: if the result is dropped and nobody else holds the object, it is
// destroyed. Returns null when c is not a child here.
DisplayObject::Ptr DisplayObject::removeChild(DisplayObject* c) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == c) {
            // Must precede clearing parent_, or the ancestors and the stage could no longer be
            // reached.
            c->willMove();
            Ptr keep = std::move(*it);
            children_.erase(it);
            keep->parent_ = nullptr;
            return keep;
        }
    }
    return nullptr;
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

// The index is the final position: moving A to 2 in A, B, C first leaves B, C and then gives B, C,
// A. The parent link and the timeline slot stay untouched.
void DisplayObject::setChildIndex(DisplayObject* c, int index) {
    int cur = childIndex(c);
    if (cur < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == cur) return;
    c->willMove();
    Ptr keep = children_[cur];
    children_.erase(children_.begin() + cur);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, std::move(keep));
}

// The first handler under a name wins; registering that name again for the same event does nothing
// until it is removed.
void DisplayObject::on(Ev e, const std::string& handlerName, Handler fn) {
    if (disposed_) return;
    auto& list = handlers_[e];
    for (auto& h : list)
        if (h.name == handlerName) return;
    list.push_back({handlerName, std::make_shared<Handler>(std::move(fn)), Scope::current()});
}

void DisplayObject::off(Ev e, const std::string& handlerName) {
    auto it = handlers_.find(e);
    if (it == handlers_.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const NamedHandler& h) { return h.name == handlerName; }),
               list.end());
}

bool DisplayObject::hasHandler(Ev e, const std::string& handlerName) const {
    auto it = handlers_.find(e);
    if (it == handlers_.end()) return false;
    for (auto& h : it->second)
        if (h.name == handlerName) return true;
    return false;
}

bool DisplayObject::hasAnyHandler(Ev e) const {
    auto it = handlers_.find(e);
    // Removing handlers can leave an empty list under its event, so finding the key is not enough.
    return it != handlers_.end() && !it->second.empty();
}

int DisplayObject::handlerCount() const {
    int n = 0;
    for (auto& [_, l] : handlers_) n += static_cast<int>(l.size());
    return n;
}

int DisplayObject::handlerCountOfScope(const Scope* s) const {
    int n = 0;
    for (auto& [_, l] : handlers_)
        for (auto& h : l) n += h.scope.get() == s;
    return n;
}

void DisplayObject::removeHandlersOfScope(const Scope* s) {
    for (auto& [_, l] : handlers_)
        l.erase(std::remove_if(l.begin(), l.end(), [&](const NamedHandler& h) { return h.scope.get() == s; }),
                l.end());
}

void DisplayObject::fire(Event& ev) {
    auto it = handlers_.find(ev.type);
    if (it == handlers_.end() || it->second.empty()) return;
    // A handler may release the last outside reference; this one keeps the object alive until the
    // round ends.
    auto keep = weak_from_this().lock();
    // Handlers may edit the list while it runs, so a copy is walked. One added during the round
    // waits for the next event.
    std::vector<NamedHandler> snapshot = it->second;
    for (auto& h : snapshot) {
        if (disposed_) return;
        // A handler removed by an earlier one in this round does not run.
        auto cur = handlers_.find(ev.type);
        if (cur == handlers_.end()) return;
        // Compared by function pointer, not by name: a handler removed and registered again under
        // its name counts as new and does not run in this round.
        bool still = std::any_of(cur->second.begin(), cur->second.end(),
                                 [&](const NamedHandler& x) { return x.fn == h.fn; });
        if (!still) continue;
        ev.current = this;
        Scope::run(h.scope, [&] { (*h.fn)(ev); });
    }
}

void DisplayObject::setMask(DisplayObject* m) {
    // An object not owned by a shared pointer yields null here, which means no mask.
    auto next = m ? m->weak_from_this().lock() : nullptr;
    if (next == mask_) return;
    willChange();
    // A mask is not drawn: the place it was drawn at changes too.
    if (next) next->willChange();
    if (mask_) {
        mask_->willChange();
        --mask_->maskUses_;
    }
    mask_ = std::move(next);
    if (mask_) ++mask_->maskUses_;
}

Value DisplayObject::propOr(const std::string& key) const {
    auto it = props_.find(key);
    return it == props_.end() ? Value{} : it->second;
}

void DisplayObject::dispose() {
    if (disposed_) return;
    // Leaving the parent below may drop the last reference, so the object holds itself until the
    // end.
    auto keep = weak_from_this().lock();
    // Comes first, while the parent chain still leads to the stage.
    willChange();
    disposed_ = true;
    handlers_.clear();
    if (mask_) --mask_->maskUses_;
    mask_.reset();
    std::vector<Ptr> kids;
    // Emptied before the loop, and each parent link cleared, so a child's own dispose finds no
    // parent to remove itself from and the list being walked stays fixed.
    kids.swap(children_);
    for (auto& c : kids) {
        c->parent_ = nullptr;
        c->dispose();
    }
    removeFromParent();
}

// ---- Shape ----

Rect ShapeItem::box() const {
    Rect r;
    switch (kind) {
        case Kind::Rect:
        case Kind::RoundRect:
        // Negative sizes extend to the left or up: x 10 with w -4 covers 6 to 10.
        case Kind::Ellipse: r = Rect{std::min(x, x + w), std::min(y, y + h), std::fabs(w), std::fabs(h), true}; break;
        case Kind::Line:
            r.unite(Point{x, y});
            // For a line, w and h are the end point, not a size.
            r.unite(Point{w, h});
            break;
        case Kind::Polygon:
            for (auto& p : points) r.unite(p);
            break;
        case Kind::Path:
            for (auto& c : path) {
                // Control points count too. A curve stays within the hull of its points, so the
                // box holds it but may be larger.
                int n = c.op == PathCmd::Op::Move || c.op == PathCmd::Op::Line ? 1
                        : c.op == PathCmd::Op::Quad                            ? 2
                        : c.op == PathCmd::Op::Cubic                           ? 3
                                                                               : 0;
                for (int i = 0; i < n; ++i) r.unite(Point{c.v[2 * i], c.v[2 * i + 1]});
            }
            break;
    }
    if (r.valid && stroke.kind != Paint::Kind::None && strokeWidth > 0) {
        // Half the stroke lies outside the outline: width 4 turns a 10 by 10 box at 0 into 14 by
        // 14 at -2.
        double s = strokeWidth / 2;
        r = Rect{r.x - s, r.y - s, r.w + 2 * s, r.h + 2 * s, true};
    }
    return r;
}

Rect Shape::ownBounds() const {
    Rect r;
    for (auto& it : items_) r.unite(it.box());
    return r;
}

namespace {
// Counts the edges crossed by a ray going right; an odd number means inside. In a square from 0 to
// 10, (5,5) crosses one edge and (-5,5) two. Level edges fail the y test, so the division never
// sees zero.
bool inPolygon(const std::vector<Point>& pts, Point p) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if (((pts[i].y > p.y) != (pts[j].y > p.y)) &&
            (p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x))
            in = !in;
    }
    return in;
}
}  // namespace

// Ellipses and polygons are tested by their outline, without the stroke; other kinds are hit
// anywhere in their box, lines and paths included.
bool Shape::hitOwn(Point p) const {
    for (auto& it : items_) {
        Rect b = it.box();
        if (!b.contains(p)) continue;
        switch (it.kind) {
            case ShapeItem::Kind::Ellipse: {
                double rx = std::fabs(it.w) / 2, ry = std::fabs(it.h) / 2;
                if (rx <= 0 || ry <= 0) break;
                double cx = it.x + it.w / 2, cy = it.y + it.h / 2;
                double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
                // In a 20 by 10 ellipse at the origin, (1,1) gives 0.81 + 0.64 = 1.45 and misses,
                // though it lies in the box.
                if (dx * dx + dy * dy <= 1.0 + 1e-9) return true;
                break;
            }
            case ShapeItem::Kind::Polygon:
                if (it.points.size() >= 3 && inPolygon(it.points, p)) return true;
                break;
            default: return true;
        }
    }
    return false;
}

// ---- paths ----

namespace {
// Searches depth first from the back: a child's whole subtree is tried before its next sibling.
// The starting object itself is not tested.
DisplayObject* findDescendant(DisplayObject* o, const std::string& cls) {
    for (auto& c : o->children()) {
        if (c->symbolName() == cls || c->className() == cls) return c.get();
        if (auto d = findDescendant(c.get(), cls)) return d;
    }
    return nullptr;
}
}  // namespace

// "../@Btn/label" goes to the parent, then to its first descendant with symbol or class name Btn,
// then to that one's child named label. An empty path returns root; a step that finds nothing,
// such as ".." at the top, returns null.
DisplayObject* findPath(DisplayObject* root, const std::string& path) {
    if (!root) return nullptr;
    DisplayObject* cur = root;
    size_t pos = 0;
    if (!path.empty() && path[0] == '/') {
        cur = root->stage();
        if (!cur) return nullptr;
        pos = 1;
    }
    while (pos < path.size()) {
        size_t next = path.find('/', pos);
        std::string seg = path.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        pos = next == std::string::npos ? path.size() : next + 1;
        if (seg.empty() || seg == ".") continue;
        if (seg == "..") cur = cur->parent();
        else if (seg[0] == '@') cur = findDescendant(cur, seg.substr(1));
        else cur = cur->childByName(seg);
        if (!cur) return nullptr;
    }
    return cur;
}

}  // namespace mh
