// Sliding-tile puzzles (pick-a-cell, first-free by value, first-free by overlap) and
// the swap puzzle (standalone, or as a board's stage).
//
// Working values live on the children (num, val, enab, pos, id, ans) and in a state
// record shared by the clip's handlers and its pending delays. A move or swap that
// completes after its clip was discarded books its values and, when that solves the
// puzzle, sets the solved flag only: the discarded clip plays nothing and runs no
// frame code, so nothing it would have switched off stays off.
#include <cmath>
#include <memory>

#include "room/RoomRuntime.h"
#include "room/families/Clips.h"

namespace room::fam {

namespace {

int num(mh::DisplayObject* o, const char* key) { return static_cast<int>(mh::toNumber(o->propOr(key))); }
void setNum(mh::DisplayObject* o, const char* key, int v) { o->prop(key) = double(v); }

void slideTo(mh::DisplayObject* obj, double x, double y, int ms, std::function<void()> done = {}) {
    auto* st = obj->stage() ? obj->stage() : mh::Stage::instance();
    if (!st) return;
    mh::TweenSpec t;
    t.to = {{mh::Prop::X, x}, {mh::Prop::Y, y}};
    t.ms = ms;
    t.onComplete = std::move(done);
    st->tween(obj->self(), std::move(t));
}

// A puzzle copy shown registers how it finishes: from its start layout (frame
// `rest`) it goes to its finished state, which offers the reward, as it would have on
// being shown after the solve.
void showCopy(FamilyClip& c, const std::string& solvedFlag, int rest, const FrameRef& end) {
    RoomRuntime* r = c.rt();
    if (!r) return;
    std::weak_ptr<mh::DisplayObject> w = c.weak_from_this();
    r->showPuzzle(solvedFlag, c, [w, &c, rest, end] {
        if (auto keep = w.lock(); keep && !c.disposed() && c.currentFrame() == rest) c.goTo(end);
    });
}

// A completion that lands after its clip was discarded: the copy of the same puzzle
// shown meanwhile (built from the flag still unset) takes the pending solve.
void finishLate(FamilyClip& c, const std::string& solvedFlag) {
    if (RoomRuntime* r = c.rt()) r->solveLate(solvedFlag, &c);
}

// The solved step shared by the puzzles: use up the clue, set the flag and, while
// the clip is still shown, play the opening.
void solvePuzzle(FamilyClip& c, const SlidingTilePuzzle& p) {
    if (!p.clue.empty())
        if (auto* r = c.rt()) r->remove_inv_item(p.clue);
    c.setFlag(p.solvedFlag);
    if (!c.disposed()) c.playFrom(p.stage.start);
    else finishLate(c, p.solvedFlag);
}

using Ptr = mh::DisplayObject::Ptr;

// The children a puzzle works on, taken when its frame is shown, so that a delay that
// outlives the clip still reads their values.
std::vector<Ptr> takeChildren(FamilyClip& c, const std::string& prefix, int count) {
    std::vector<Ptr> out(count + 1);  // index 0 unused
    for (int k = 1; k <= count; ++k)
        if (auto* o = c.child(numbered(prefix, k))) out[k] = o->self();
    return out;
}

template <class T> std::shared_ptr<T> holdState(FamilyClip& c, std::shared_ptr<T> s) {
    c.hold(s);
    return s;
}

// What the three sliding forms share: the clip, its parameters, and its places and
// tokens as they were when the clip was shown.
struct Sliding {
    FamilyClip& c;
    SlidingTilePuzzle p;
    std::vector<Ptr> places, tokens;
    Sliding(FamilyClip& clip, SlidingTilePuzzle params) : c(clip), p(std::move(params)) {}
};

// ---- PickCell: the player picks the free neighbour -----------------------------------

struct PickCell : Sliding, std::enable_shared_from_this<PickCell> {
    using Sliding::Sliding;
    std::vector<Ptr>& cells = places;
    Ptr token;  // the selected token
    std::vector<Ptr> offered;
    bool busy = false;

    void show() {
        c.stop();
        busy = false;
        token.reset();
        offered.clear();
        if (c.flag(p.solvedFlag)) {
            c.goTo(p.stage.end);
            return;
        }
        cells = takeChildren(c, p.placePrefix, static_cast<int>(p.neighbours.size()));
        tokens = takeChildren(c, p.tokenPrefix, static_cast<int>(p.tokenStart.size()));
        std::weak_ptr<PickCell> w = weak_from_this();
        for (size_t k = 1; k < cells.size(); ++k)
            if (auto& a = cells[k]) {
                setNum(a.get(), "num", int(k));
                setNum(a.get(), "val", k <= p.startOccupied.size() ? p.startOccupied[k - 1] : 0);
            }
        for (size_t k = 1; k < tokens.size(); ++k)
            if (auto& t = tokens[k]) {
                setNum(t.get(), "num", p.tokenStart[k - 1]);
                mh::DisplayObject* raw = t.get();
                t->on(mh::Ev::Press, "b_click_func", [w, raw](mh::Event&) {
                    if (auto s = w.lock()) s->select(raw->self());
                });
            }
    }
    // "tempClear": every offered cell loses its glow and its handler.
    void clear() {
        for (auto& cell : offered) {
            cell->setGlow(std::nullopt);
            cell->off(mh::Ev::Press, "movFunc");
            c.trace(cell->name());
        }
        offered.clear();
    }
    void select(Ptr t) {
        if (busy) return;
        clear();
        token = t;
        int at = num(t.get(), "num");
        if (at < 1 || at >= static_cast<int>(cells.size())) return;
        std::weak_ptr<PickCell> w = weak_from_this();
        for (int nb : p.neighbours[at - 1]) {
            if (nb < 1 || nb >= static_cast<int>(cells.size())) continue;
            Ptr cell = cells[nb];
            if (!cell || num(cell.get(), "val") != 0) continue;
            cell->setGlow(p.glow);
            offered.push_back(cell);
            c.trace(cell->name());
            mh::DisplayObject* raw = cell.get();
            cell->on(mh::Ev::Press, "movFunc", [w, raw](mh::Event&) {
                if (auto s = w.lock()) s->move(raw->self());
            });
        }
    }
    void move(Ptr cell) {
        if (busy || !token) return;
        busy = true;
        Ptr t = token;
        double dx = cell->x() - t->x(), dy = cell->y() - t->y();
        // The token faces its travel: 0 right, 90 down, 180 left, -90 up.
        if (dx != 0 || dy != 0) t->setRotation(std::atan2(dy, dx) * 180.0 / M_PI);
        slideTo(t.get(), cell->x(), cell->y(), p.slideMs);
        c.later(p.bookMs, [s = shared_from_this(), t, cell] { s->book(t, cell); });
    }
    void book(const Ptr& t, const Ptr& cell) {
        int from = num(t.get(), "num");
        setNum(t.get(), "num", num(cell.get(), "num"));
        setNum(cell.get(), "val", 1);
        if (from >= 1 && from < static_cast<int>(cells.size()) && cells[from])
            setNum(cells[from].get(), "val", 0);
        clear();
        busy = false;
        check();
    }
    void check() {
        for (size_t k = 1; k < tokens.size(); ++k)
            if (!tokens[k] || num(tokens[k].get(), "num") != p.goal[k - 1]) return;
        solvePuzzle(c, p);
    }
};

// ---- FirstFree: the first free neighbour, judged by values -----------------------------

struct FirstFree : Sliding, std::enable_shared_from_this<FirstFree> {
    using Sliding::Sliding;
    std::vector<Ptr>& slots = places;
    bool moving = false;

    void show() {
        c.stop();
        moving = false;
        if (c.flag(p.solvedFlag)) {
            c.goTo(p.stage.end);
            return;
        }
        slots = takeChildren(c, p.placePrefix, static_cast<int>(p.neighbours.size()));
        tokens = takeChildren(c, p.tokenPrefix, static_cast<int>(p.tokenStart.size()));
        for (size_t k = 1; k < slots.size(); ++k)
            if (auto& s = slots[k]) {
                setNum(s.get(), "num", int(k));
                setNum(s.get(), "val", k <= p.placeValues.size() ? p.placeValues[k - 1] : 0);
                bool occupied = false;
                for (int ts : p.tokenStart) occupied = occupied || ts == int(k);
                setNum(s.get(), "enab", occupied ? 1 : 0);
            }
        std::weak_ptr<FirstFree> w = weak_from_this();
        for (size_t k = 1; k < tokens.size(); ++k)
            if (auto& t = tokens[k]) {
                setNum(t.get(), "num", int(k));
                setNum(t.get(), "val", k <= p.tokenValues.size() ? p.tokenValues[k - 1] : 0);
                setNum(t.get(), "pos", p.tokenStart[k - 1]);
                t->setButtonMode(true);
                mh::DisplayObject* raw = t.get();
                t->on(mh::Ev::Press, "fun1", [w, raw](mh::Event&) {
                    if (auto s = w.lock()) s->press(raw->self());
                });
            }
    }
    void press(Ptr t) {
        if (moving || c.flag(p.solvedFlag)) return;
        int from = num(t.get(), "pos");
        if (from < 1 || from >= static_cast<int>(slots.size())) return;
        for (int nb : p.neighbours[from - 1]) {
            if (nb < 1 || nb >= static_cast<int>(slots.size())) continue;
            Ptr to = slots[nb];
            if (!to || num(to.get(), "enab") != 0) continue;
            moving = true;
            slideTo(t.get(), to->x(), to->y(), p.slideMs);
            c.later(p.bookMs, [s = shared_from_this(), t, from, nb] { s->book(t, from, nb); });
            return;
        }
    }
    void book(const Ptr& t, int from, int to) {
        if (slots[from]) setNum(slots[from].get(), "enab", 0);
        if (slots[to]) setNum(slots[to].get(), "enab", 1);
        setNum(t.get(), "pos", to);
        moving = false;
        check();
    }
    void check() {
        for (size_t k = 1; k < tokens.size(); ++k) {
            if (!tokens[k]) return;
            int at = num(tokens[k].get(), "pos");
            if (at < 1 || at >= static_cast<int>(slots.size()) || !slots[at]) return;
            if (num(tokens[k].get(), "val") != num(slots[at].get(), "val")) return;
        }
        if (!p.successTrace.empty()) c.trace(p.successTrace);
        solvePuzzle(c, p);
    }
};

// ---- Overlap: the first free neighbour, the token found by box overlap -----------------

struct Overlap : Sliding, std::enable_shared_from_this<Overlap> {
    using Sliding::Sliding;
    bool sliding = false;
    bool solving = false;
    // The token on each place (0: none), read from the boxes when the clip is shown
    // and booked by each slide: a slide that ends after the clip was discarded (its
    // children gone) is judged on these values.
    std::vector<int> on;

    void show() {
        c.stop();
        sliding = solving = false;
        if (c.flag(p.solvedFlag)) c.goTo(p.stage.end);
        // Positions are armed on every showing, on the finished frame too.
        places = takeChildren(c, p.placePrefix, static_cast<int>(p.neighbours.size()));
        tokens = takeChildren(c, p.tokenPrefix, p.tokens);
        on.assign(places.size(), 0);
        for (size_t k = 1; k < places.size(); ++k)
            for (size_t t = 1; t < tokens.size() && places[k] && !on[k]; ++t)
                if (tokens[t] && tokens[t]->hitTestObject(*places[k])) on[k] = int(t);
        std::weak_ptr<Overlap> w = weak_from_this();
        for (size_t k = 1; k < places.size(); ++k)
            if (auto& h = places[k]) {
                setNum(h.get(), "id", k <= p.startOccupied.size() ? p.startOccupied[k - 1] : 0);
                h->setButtonMode(true);
                int at = int(k);
                h->on(mh::Ev::Press, "puzzelfun_1", [w, at](mh::Event&) {
                    if (auto s = w.lock()) s->press(at);
                });
            }
    }
    void press(int at) {
        if (sliding) return;
        Ptr h = places[at];
        const int token = on[at];
        Ptr t = token > 0 && token < int(tokens.size()) ? tokens[token] : nullptr;
        if (!t) return;
        for (int nb : p.neighbours[at - 1]) {
            if (nb < 1 || nb >= static_cast<int>(places.size())) continue;
            Ptr to = places[nb];
            if (!to || num(to.get(), "id") != 0) continue;
            setNum(to.get(), "id", 1);
            setNum(h.get(), "id", 0);
            on[nb] = token;
            on[at] = 0;
            sliding = true;
            // "puzzelend" when the slide ends; the clip stays alive until then.
            slideTo(t.get(), to->x(), to->y(), p.slideMs,
                    [s = shared_from_this(), keep = c.self()] { s->slideEnd(); });
            return;
        }
    }
    void slideEnd() {
        sliding = false;
        if (solving || !p.gate.holds(c.var())) return;
        for (int k = 1; k <= p.tokens; ++k)
            if (k >= static_cast<int>(on.size()) || on[k] != k) return;
        solving = true;
        for (size_t k = 1; k < places.size(); ++k)
            if (auto& h = places[k]) {
                h->setButtonMode(false);
                h->off(mh::Ev::Press, "puzzelfun_1");
            }
        // "nnx": the solved step, once.
        c.later(p.solveDelayMs, [s = shared_from_this()] {
            solvePuzzle(s->c, s->p);
        });
    }
};

// ---- the swap puzzle ---------------------------------------------------------------

struct Swap : std::enable_shared_from_this<Swap> {
    FamilyClip& c;
    SwapPuzzle p;
    std::function<void()> solved;
    std::vector<Ptr> pieces;
    Ptr selected;
    std::vector<Ptr> candidates;

    int rest;  // the host's frame that shows the puzzle

    Swap(FamilyClip& clip, SwapPuzzle params, int frame, std::function<void()> onSolved)
        : c(clip), p(std::move(params)), solved(std::move(onSolved)), rest(frame) {}

    void show() {
        c.stop();
        selected.reset();
        candidates.clear();
        if (c.flag(p.solvedFlag)) {
            c.goTo(p.stage.end);
            return;
        }
        pieces = takeChildren(c, p.prefix, static_cast<int>(p.answer.size()));
        for (size_t k = 1; k < pieces.size(); ++k)
            if (auto& b = pieces[k]) {
                setNum(b.get(), "num", int(k));
                setNum(b.get(), "ans", k <= p.placeValues.size() ? p.placeValues[k - 1] : 0);
                armSelect(b.get());
            }
    }
    void armSelect(mh::DisplayObject* b) {
        std::weak_ptr<Swap> w = weak_from_this();
        b->off(mh::Ev::Press, "moveFunc");
        b->on(mh::Ev::Press, "a_click_func", [w, b](mh::Event&) {
            if (auto s = w.lock()) s->select(b->self());
        });
    }
    // "tempclear": candidates lose their glow and select again when pressed.
    void clear() {
        for (auto& q : candidates) {
            q->setGlow(std::nullopt);
            q->setButtonMode(false);
            armSelect(q.get());
        }
        candidates.clear();
    }
    void select(Ptr b) {
        clear();
        selected = b;
        int at = num(b.get(), "num");
        if (at < 1 || at > static_cast<int>(p.neighbours.size())) return;
        std::weak_ptr<Swap> w = weak_from_this();
        for (int nb : p.neighbours[at - 1])
            for (size_t k = 1; k < pieces.size(); ++k) {
                Ptr q = pieces[k];
                if (!q || q == b || num(q.get(), "num") != nb) continue;
                q->setGlow(p.glow);
                q->setButtonMode(true);
                candidates.push_back(q);
                q->off(mh::Ev::Press, "a_click_func");
                mh::DisplayObject* raw = q.get();
                q->on(mh::Ev::Press, "moveFunc", [w, raw](mh::Event&) {
                    if (auto s = w.lock()) s->swap(raw->self());
                });
            }
    }
    // "moveFunc": only the puzzle stops taking the pointer; the rest of the game stays live.
    void swap(Ptr q) {
        Ptr sel = selected;
        if (!sel) return;
        c.setMouseEnabled(false);
        c.setMouseChildren(false);
        clear();
        double px = sel->x(), py = sel->y();
        slideTo(sel.get(), q->x(), q->y(), p.swapMs);
        slideTo(q.get(), px, py, p.swapMs);
        c.later(p.bookMs, [s = shared_from_this(), sel, q] { s->book(sel, q); });
    }
    void book(const Ptr& a, const Ptr& b) {
        c.setMouseEnabled(true);
        c.setMouseChildren(true);
        int n = num(a.get(), "num"), v = num(a.get(), "ans");
        setNum(a.get(), "num", num(b.get(), "num"));
        setNum(a.get(), "ans", num(b.get(), "ans"));
        setNum(b.get(), "num", n);
        setNum(b.get(), "ans", v);
        check();
        selected.reset();
    }
    void check() {
        for (size_t k = 1; k < pieces.size(); ++k)
            if (!pieces[k] || num(pieces[k].get(), "ans") != p.answer[k - 1]) return;
        c.setFlag(p.solvedFlag);
        if (!c.disposed()) {
            if (solved) solved();
        } else {
            finishLate(c, p.solvedFlag);
        }
    }
};

}  // namespace

void install(FamilyClip& c, const SlidingTilePuzzle& p) {
    c.onFrame(1, [&c, flag = p.solvedFlag, end = p.stage.end] { showCopy(c, flag, 1, end); });
    switch (p.form) {
    case SlidingTilePuzzle::Form::PickCell: {
        auto s = holdState(c, std::make_shared<PickCell>(c, p));
        c.onFrame(1, [s] { s->show(); });
        break;
    }
    case SlidingTilePuzzle::Form::FirstFree: {
        auto s = holdState(c, std::make_shared<FirstFree>(c, p));
        c.onFrame(1, [s] { s->show(); });
        break;
    }
    case SlidingTilePuzzle::Form::Overlap: {
        auto s = holdState(c, std::make_shared<Overlap>(c, p));
        c.onFrame(1, [s] { s->show(); });
        break;
    }
    }
    c.installStage(p.stage);
}

void installSwap(FamilyClip& c, const SwapPuzzle& p, int frame, std::function<void()> solved) {
    auto s = holdState(c, std::make_shared<Swap>(c, p, frame, std::move(solved)));
    c.onFrame(frame, [&c, frame, flag = p.solvedFlag, end = p.stage.end] { showCopy(c, flag, frame, end); });
    c.onFrame(frame, [s] { s->show(); });
}

void install(FamilyClip& c, const SwapPuzzle& p) {
    installSwap(c, p, 1, [&c, start = p.stage.start] { c.playFrom(start); });
    c.installStage(p.stage);
}

}  // namespace room::fam
