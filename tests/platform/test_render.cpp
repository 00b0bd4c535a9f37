// The renderer: pixels at known places for shapes, scaling, alpha, masks, glow, text.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "mh/display.h"
#include "mh/render.h"
#include "mh/stage.h"

using namespace mh;

namespace {

// One rendered frame: a 32-bit pixel per element, rows top to bottom without padding, red, green
// and blue in the low three bytes. Tests mask off the top byte before comparing with a colour.
// Coordinates given to at() are not checked, so a caller must stay inside w by h.
struct Image {
    int w, h;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    int r(int x, int y) const { return (at(x, y) >> 16) & 0xFF; }
    int g(int x, int y) const { return (at(x, y) >> 8) & 0xFF; }
    int b(int x, int y) const { return at(x, y) & 0xFF; }
    bool white(int x, int y) const { return (at(x, y) & 0xFFFFFF) == 0xFFFFFF; }
    // The channel sum runs from 0 for black to 765 for white. Text edges blended half way to white
    // come to about 384 and do not count, but pure red, green or blue is 255 and does.
    bool dark(int x, int y) const { return r(x, y) + g(x, y) + b(x, y) < 300; }
    // Counts dark pixels with x1 and y1 excluded, so neighbouring areas can share a border without
    // counting a pixel twice. The area is cut to the image first, which keeps at() in range.
    int darkIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) n += dark(x, y);
        return n;
    }
};

// The buffer starts as zeroes, which read as black, so a white pixel in a test proves that the
// renderer painted the background there.
Image render(const Stage& s, int w = 800, int h = 480) {
    Image im{w, h, std::vector<uint32_t>(size_t(w) * h)};
    renderToBuffer(s, im.px.data(), w, h);
    return im;
}

// Wraps one item in a Shape. The item keeps its own coordinates and x, y moves the whole object,
// so the two offsets add up on the stage.
std::shared_ptr<Shape> shape(ShapeItem it, double x = 0, double y = 0) {
    auto s = std::make_shared<Shape>();
    s->add(std::move(it));
    s->setPos(x, y);
    return s;
}

ShapeItem rect(double x, double y, double w, double h, uint32_t c) {
    ShapeItem it;
    it.kind = ShapeItem::Kind::Rect;
    it.x = x; it.y = y; it.w = w; it.h = h;
    it.fill = Paint::solid(c);
    return it;
}

struct ShapeCase {
    const char* name;
    ShapeItem item;
    int inX, inY;    // a pixel that must be filled with red
    int outX, outY;  // a pixel inside the box that must stay white
};

// Starts from a red rect and changes the kind. Polygon and Path cases pass an empty box and fill
// in their points or commands afterwards.
ShapeItem make(ShapeItem::Kind k, double x, double y, double w, double h, double radius = 0) {
    ShapeItem it = rect(x, y, w, h, 0xFF0000);
    it.kind = k;
    it.radius = radius;
    return it;
}

TEST(Render, ShapesFillWhereTheyAre) {
    ShapeItem poly = make(ShapeItem::Kind::Polygon, 0, 0, 0, 0);
    poly.points = {{100, 100}, {200, 100}, {100, 200}};
    ShapeItem path = make(ShapeItem::Kind::Path, 0, 0, 0, 0);
    // The curve leaves (200,100), bends towards (200,200) and ends at (100,200). Its middle is at
    // (175,175), so (150,150) is inside the path and (190,190) is beyond it.
    PathCmd m{PathCmd::Op::Move, {100, 100}}, l1{PathCmd::Op::Line, {200, 100}},
        q{PathCmd::Op::Quad, {200, 200, 100, 200}}, z{PathCmd::Op::Close, {}};
    path.path = {m, l1, q, z};
    // The outer pixels tell each kind from a filled box. The ellipse has radius 50 about
    // (150,150), and (103,103) is about 66 away. The rounded corner turns about (130,130) with
    // radius 30, and (102,102) is about 40 away. The triangle ends where x + y = 300, and
    // (180,180) gives 360. The plain rect fills its box, so its pixel lies to the right of it.
    const ShapeCase cases[] = {
        {"rect", make(ShapeItem::Kind::Rect, 100, 100, 100, 100), 150, 150, 210, 150},
        {"ellipse", make(ShapeItem::Kind::Ellipse, 100, 100, 100, 100), 150, 150, 103, 103},
        {"roundRect", make(ShapeItem::Kind::RoundRect, 100, 100, 100, 100, 30), 150, 150, 102, 102},
        {"polygon", poly, 120, 120, 180, 180},
        {"path", path, 150, 150, 190, 190},
    };
    for (const auto& c : cases) {
        // All cases draw in the same area, so each gets a stage of its own.
        Stage stage;
        stage.addChild(shape(c.item));
        Image im = render(stage);
        EXPECT_EQ(im.at(c.inX, c.inY) & 0xFFFFFF, 0xFF0000u) << c.name;
        EXPECT_TRUE(im.white(c.outX, c.outY)) << c.name;
        EXPECT_TRUE(im.white(5, 5)) << c.name;
    }
}

TEST(Render, StrokesAndGradients) {
    Stage stage;
    ShapeItem line;
    line.kind = ShapeItem::Kind::Line;
    // For a Line, w and h hold the end point, not a size: this one runs level from (10,300) to
    // (300,300). At width 4 it covers y 298 to 302, which leaves (150,306) white.
    line.x = 10; line.y = 300; line.w = 300; line.h = 300;
    line.stroke = Paint::solid(0x0000FF);
    line.strokeWidth = 4;
    stage.addChild(shape(line));
    ShapeItem grad = rect(400, 0, 200, 100, 0);
    grad.fill.kind = Paint::Kind::Linear;
    // The colour runs from x 400 to 600, so x 405 is under 3% of the way: red near 248, blue near
    // 7. The bounds of 240 and 15 leave room for rounding.
    grad.fill.x0 = 400; grad.fill.x1 = 600;
    grad.fill.stops = {{0, 0xFF0000, 1}, {1, 0x0000FF, 1}};
    stage.addChild(shape(grad));
    ShapeItem rad = rect(400, 200, 200, 200, 0);
    rad.fill.kind = Paint::Kind::Radial;
    // At (590,300) the distance from the centre is 90 of 100, so about a tenth of the green is
    // left, near 25.
    rad.fill.x0 = 500; rad.fill.y0 = 300; rad.fill.r = 100;
    rad.fill.stops = {{0, 0x00FF00, 1}, {1, 0x000000, 1}};
    stage.addChild(shape(rad));
    Image im = render(stage);
    EXPECT_EQ(im.at(150, 300) & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(im.white(150, 306));
    EXPECT_GT(im.r(405, 50), 240);
    EXPECT_LT(im.b(405, 50), 15);
    EXPECT_GT(im.b(595, 50), 240);
    EXPECT_GT(im.g(500, 300), 240);
    EXPECT_LT(im.g(590, 300), 40);
}

TEST(Render, ExactFitScalesXAndYApart) {
    Stage stage;
    stage.addChild(shape(rect(100, 100, 50, 50, 0xFF0000)));
    // The square covers x 200 to 300 and y 100 to 150 here. One common scale would fail: at 1 it
    // would miss (280,145), at 2 it would fill (250,155).
    Image wide = render(stage, 1600, 480);  // x doubled only
    EXPECT_EQ(wide.at(280, 145) & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(wide.white(320, 125));
    EXPECT_TRUE(wide.white(250, 155));
    Image tall = render(stage, 800, 960);  // y doubled only
    EXPECT_EQ(tall.at(145, 280) & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(tall.white(155, 250));
    EXPECT_TRUE(tall.white(125, 320));
    Image small = render(stage, 400, 240);
    EXPECT_EQ(small.at(60, 60) & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(small.white(80, 60));
}

TEST(Render, TransformsOfParentsApply) {
    Stage stage;
    auto parent = std::make_shared<Clip>();
    parent->setPos(400, 200);
    parent->setScale(2);
    parent->setRotation(90);
    parent->addChild(shape(rect(0, 0, 50, 10, 0xFF0000)));  // after rotation: down from (400,200), 20 wide, to the left
    stage.addChild(parent);
    Image im = render(stage);
    // The rect covers x 380 to 400 and y 200 to 300. Without the parent's scale it would end at y
    // 250 and miss this pixel; without the rotation it would fill (450,205).
    EXPECT_EQ(im.at(390, 250) & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(im.white(410, 250));
    EXPECT_TRUE(im.white(450, 205));
}

TEST(Render, HiddenOrTransparentObjectsDrawNothing) {
    for (int mode = 0; mode < 3; ++mode) {
        Stage stage;
        auto parent = std::make_shared<Clip>();
        auto child = shape(rect(100, 100, 100, 100, 0x000000));
        // The glow is there so that hiding must also suppress the filter, whether the child or its
        // parent is hidden.
        child->setGlow(Glow{});
        parent->addChild(child);
        stage.addChild(parent);
        if (mode == 0) child->setVisible(false);
        if (mode == 1) parent->setVisible(false);
        if (mode == 2) parent->setAlpha(0);
        Image im = render(stage);
        EXPECT_EQ(im.darkIn(0, 0, 800, 480), 0) << mode;
        // A faint halo would not count as dark, so this row is checked for exact white, from 10
        // pixels left of the shape to just past its right edge.
        for (int x = 90; x < 210; x += 5) EXPECT_TRUE(im.white(x, 150)) << mode << " " << x;
    }
}

TEST(Render, AlphaBlendsAndGroupsComposite) {
    Stage stage;
    auto half = shape(rect(0, 0, 100, 100, 0xFF0000));
    half->setAlpha(0.5);
    stage.addChild(half);
    // Two overlapping children of a half-transparent clip: the overlap looks like the rest.
    auto group = std::make_shared<Clip>();
    group->addChild(shape(rect(200, 0, 100, 100, 0x0000FF)));
    group->addChild(shape(rect(250, 0, 100, 100, 0x0000FF)));
    group->setAlpha(0.5);
    stage.addChild(group);
    Image im = render(stage);
    EXPECT_NEAR(im.r(50, 50), 255, 2);
    EXPECT_NEAR(im.g(50, 50), 128, 3);
    EXPECT_NEAR(im.r(225, 50), 128, 3);
    // The overlap spans x 250 to 300. If each child were blended by itself, red would fall to
    // about 64 there instead of 128; equal pixels show that the group is drawn whole before its
    // alpha applies.
    EXPECT_EQ(im.at(275, 50), im.at(225, 50));
    EXPECT_EQ(im.at(325, 50), im.at(225, 50));
}

TEST(Render, MaskClipsToTheMaskShapeAndIsNotDrawn) {
    Stage stage;
    auto clip = std::make_shared<Clip>();
    clip->setPos(100, 100);
    clip->addChild(shape(rect(0, 0, 200, 200, 0xFF0000)));
    ShapeItem circle = make(ShapeItem::Kind::Ellipse, 50, 50, 100, 100);
    circle.fill = Paint::solid(0x00FF00);
    auto m = shape(circle);
    clip->addChild(m);
    // setMask takes a plain pointer. The mask is also a child of the clip and held by m, so it
    // stays alive through the renders. On the stage its circle has centre (200,200) and radius 50.
    clip->setMask(m.get());
    stage.addChild(clip);
    Image im = render(stage);
    EXPECT_EQ(im.at(200, 200) & 0xFFFFFF, 0xFF0000u);  // inside the circle: the content, not the mask's green
    EXPECT_TRUE(im.white(110, 110));                   // the content outside the mask is cut away
    EXPECT_TRUE(im.white(290, 200));
    // A mask elsewhere in the tree works in its own place.
    auto other = shape(rect(0, 0, 10, 480, 0x00FF00));
    other->setX(500);
    stage.addChild(other);
    auto wide = shape(rect(0, 300, 800, 50, 0x0000FF));
    stage.addChild(wide);
    // Here the mask is a sibling, not a child. The band shows only where it crosses the mask's
    // column, x 500 to 510 and y 300 to 350.
    wide->setMask(other.get());
    Image im2 = render(stage);
    EXPECT_EQ(im2.at(505, 320) & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(im2.white(400, 320));
    EXPECT_TRUE(im2.white(505, 100));  // the mask itself does not draw
}

TEST(Render, GlowColoursPixelsOutsideTheShape) {
    Stage stage;
    auto s = shape(rect(100, 100, 100, 100, 0x000000));
    stage.addChild(s);
    Image plain = render(stage);
    EXPECT_TRUE(plain.white(204, 150));
    Glow g;
    g.color = 0x00FF00;
    g.blurX = g.blurY = 12;
    g.strength = 2;
    s->setGlow(g);
    Image glow = render(stage);
    EXPECT_LT(glow.r(204, 150), 200);  // tinted green just outside
    EXPECT_GT(glow.g(204, 150), glow.r(204, 150) + 20);
    EXPECT_TRUE(glow.white(260, 150));  // far away: untouched
    EXPECT_EQ(glow.at(150, 150) & 0xFFFFFF, 0u);  // the shape still on top
    // The glow follows the shape when it changes (the cached glow is renewed).
    auto items = s->items();
    items[0].w = 200;
    s->setItems(items);
    Image wider = render(stage);
    EXPECT_EQ(wider.at(250, 150) & 0xFFFFFF, 0u);
    EXPECT_GT(wider.g(304, 150), wider.r(304, 150) + 20);
    // Moved, it glows at its new place.
    s->setX(300);
    Image moved = render(stage);
    EXPECT_TRUE(moved.white(304, 150));
    EXPECT_GT(moved.g(604, 150), moved.r(604, 150) + 20);
    // Off again.
    s->setGlow(std::nullopt);
    Image off = render(stage);
    EXPECT_TRUE(off.white(604, 150));
}

TEST(Render, InnerGlowTintsInsideOnly) {
    Stage stage;
    // White on a white stage: any colour seen comes from the glow. Red over white lowers green and
    // blue but leaves red high.
    auto s = shape(rect(100, 100, 100, 100, 0xFFFFFF));
    Glow g;
    g.color = 0xFF0000;
    g.inner = true;
    g.blurX = g.blurY = 10;
    s->setGlow(g);
    stage.addChild(s);
    Image im = render(stage);
    EXPECT_LT(im.g(102, 150), 200);  // red tint just inside the edge
    EXPECT_GT(im.r(102, 150), 240);
    EXPECT_TRUE(im.white(150, 150));  // the middle is untouched
    EXPECT_TRUE(im.white(97, 150));   // nothing outside
}

std::shared_ptr<TextField> text(const std::string& s, double x, double y, double w, double h) {
    auto t = std::make_shared<TextField>();
    t->setText(s);
    t->setSize(20);
    t->setPos(x, y);
    t->setBox(w, h);
    return t;
}

TEST(Render, TextDrawsDarkPixelsInsideItsBox) {
    Stage stage;
    auto t = text("Hello", 100, 100, 300, 30);
    stage.addChild(t);
    Image im = render(stage);
    EXPECT_GT(im.darkIn(100, 100, 400, 130), 50);
    EXPECT_EQ(im.darkIn(0, 0, 800, 100) + im.darkIn(0, 130, 800, 480) + im.darkIn(0, 100, 100, 130) +
                  im.darkIn(400, 100, 800, 130),
              0);
    EXPECT_EQ(im.darkIn(250, 100, 400, 130), 0);  // left aligned: the right part is empty
    // Right aligned: all ink in the right part.
    t->setAlign(TextField::Align::Right);
    Image right = render(stage);
    EXPECT_EQ(right.darkIn(100, 100, 250, 130), 0);
    EXPECT_GT(right.darkIn(250, 100, 400, 130), 50);
    // Centred: ink on both sides of the middle, none at the far ends.
    t->setAlign(TextField::Align::Center);
    Image mid = render(stage);
    EXPECT_GT(mid.darkIn(200, 100, 250, 130), 10);
    EXPECT_GT(mid.darkIn(250, 100, 300, 130), 10);
    EXPECT_EQ(mid.darkIn(100, 100, 170, 130) + mid.darkIn(330, 100, 400, 130), 0);
    // Changed text is drawn anew.
    t->setAlign(TextField::Align::Left);
    t->setText("Hello there, a longer line");
    Image longer = render(stage);
    EXPECT_GT(longer.darkIn(250, 100, 400, 130), 20);
}

TEST(Render, TextWrapsInsideItsBoxAndIsClippedToIt) {
    Stage stage;
    auto t = text("one two three four five six seven eight", 100, 100, 120, 200);
    t->setWrap(true);
    stage.addChild(t);
    Image im = render(stage);
    EXPECT_GT(im.darkIn(100, 130, 220, 300), 50);  // later lines
    EXPECT_EQ(im.darkIn(220, 100, 800, 480), 0);   // nothing beyond the width
    // Unwrapped, a long line is cut at the box edge.
    t->setWrap(false);
    t->setBox(t->boxWidth(), 30);
    Image cut = render(stage);
    EXPECT_EQ(cut.darkIn(220, 100, 800, 480), 0);
    EXPECT_EQ(cut.darkIn(100, 131, 220, 480), 0);
    // Colour and boldness show.
    t->setColor(0xFF0000);
    Image red = render(stage);
    int reds = 0;
    for (int y = 100; y < 130; ++y)
        for (int x = 100; x < 220; ++x) reds += red.r(x, y) > 200 && red.g(x, y) < 60;
    EXPECT_GT(reds, 20);
}

TEST(Render, TextScalesWithTheStage) {
    Stage stage;
    stage.addChild(text("Wide", 0, 0, 200, 30));
    Image a = render(stage, 800, 480);
    Image b = render(stage, 1600, 480);
    int wa = 0, wb = 0;
    // Keeps the last column that holds ink, which is the right end of the word. The drawing is
    // stretched in x alone, so that column should double, give or take a few pixels for edge
    // smoothing.
    for (int x = 0; x < 200; ++x) wa = a.darkIn(x, 0, x + 1, 30) ? x : wa;
    for (int x = 0; x < 400; ++x) wb = b.darkIn(x, 0, x + 1, 30) ? x : wb;
    EXPECT_NEAR(wb, 2 * wa, 4);
}

TEST(Render, MotionBlurTrailsBehindAMovingObject) {
    Stage stage;
    auto s = shape(rect(0, 100, 50, 50, 0x000000));
    s->setX(300);
    stage.addChild(s);
    s->setMotionBlur(20);
    // The image is dropped on purpose: this draws the object at x 300, so the next render finds it
    // 20 further right. The trail is then looked for at x 310, which the object has left, as it
    // now covers 320 to 370.
    render(stage);
    s->setX(320);  // moving right
    Image im = render(stage);
    EXPECT_FALSE(im.white(310, 125));   // trail on the left
    EXPECT_TRUE(im.white(380, 125));    // none ahead
    EXPECT_EQ(im.at(345, 125) & 0xFFFFFF, 0u);
    s->setMotionBlur(0);
    Image still = render(stage);
    EXPECT_TRUE(still.white(310, 125));
}

// Leaves drawn from cached images look as when drawn directly, at every scale and
// sub-pixel place, also cut at the stage edge, and follow changes.
TEST(Render, CachedLeavesMatchDirectDrawing) {
    for (auto size : {std::pair{800, 480}, {1600, 480}, {1920, 1080}, {333, 200}}) {
        const int w = size.first, h = size.second;  // plain names: a lambda below takes them
        Stage stage;
        ShapeItem bg = rect(-50, -20, 900, 300, 0);
        bg.fill.kind = Paint::Kind::Linear;
        bg.fill.x1 = 800;
        bg.fill.stops = {{0, 0xFF8800, 1}, {1, 0x0088FF, 1}};
        stage.addChild(shape(bg));
        ShapeItem rad = make(ShapeItem::Kind::Ellipse, 0, 0, 80, 60);
        rad.fill.kind = Paint::Kind::Radial;
        rad.fill.x0 = 40; rad.fill.y0 = 30; rad.fill.r = 40;
        rad.fill.stops = {{0, 0xFFFFFF, 1}, {1, 0x008800, 0.5}};
        auto ell = shape(rad, 100.3, 300.7);
        ell->setRotation(20);
        ell->setAlpha(0.7);
        stage.addChild(ell);
        auto t = text("Cached text", 420.25, 350.5, 200, 40);
        t->setBold(true);
        stage.addChild(t);
        Renderer r;
        auto draw = [&] {
            Image im{w, h, std::vector<uint32_t>(size_t(w) * h)};
            r.toBuffer(stage, im.px.data(), w, h);
            return im;
        };
        Image first = render(stage, w, h);  // by a fresh renderer: no cached images
        draw();
        Image cached = draw();
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int sh = 0; sh < 24; sh += 8)
                    if (std::abs(int((first.at(x, y) >> sh) & 0xFF) - int((cached.at(x, y) >> sh) & 0xFF)) > 24) ++differ;
        EXPECT_LE(differ, w * h / 2000) << w << "x" << h;
        t->setText("Other");
        ell->setX(500);
        Image changed = draw();
        int sx = w * 127 / 800, sy = h * 342 / 480;  // where the ellipse stood
        EXPECT_NE(changed.at(sx, sy), cached.at(sx, sy)) << w << "x" << h;
        EXPECT_EQ(changed.darkIn(w * 500 / 800, h * 350 / 480, w * 620 / 800, h * 390 / 480), 0) << w << "x" << h;
    }
}

// A renderer that keeps its caches draws what a fresh one draws after any change
// made through a setter: each property of shapes, text, glow and children is
// changed on a stage drawn before (so every cache holds an entry), then the kept
// renderer's full picture and the picture kept up to date from the damage alone
// are compared with a fresh renderer's.
struct CacheScene {
    Stage stage{200, 120};
    std::shared_ptr<Shape> shape = std::make_shared<Shape>();
    std::shared_ptr<TextField> text = std::make_shared<TextField>();
    std::shared_ptr<Clip> glowing = std::make_shared<Clip>();
    std::shared_ptr<Shape> inner = std::make_shared<Shape>();
    std::shared_ptr<Shape> second = std::make_shared<Shape>();
    std::shared_ptr<Shape> mask = std::make_shared<Shape>();

    CacheScene() {
        // Gradient, stroke and two items: drawn from a cached image.
        ShapeItem round = rect(10, 10, 60, 40, 0);
        round.kind = ShapeItem::Kind::RoundRect;
        round.radius = 8;
        round.fill.kind = Paint::Kind::Linear;
        round.fill.x1 = 60;
        round.fill.stops = {{0, 0xFF0000, 1}, {1, 0x0000FF, 1}};
        round.stroke = Paint::solid(0x000000);
        round.strokeWidth = 2;
        ShapeItem dot = rect(50, 30, 20, 20, 0x00AA00);
        dot.kind = ShapeItem::Kind::Ellipse;
        shape->setItems({round, dot});
        stage.addChild(shape);
        text->setText("Cache me");
        text->setBox(90, 24);
        text->setSize(14);
        text->setPos(100, 10);
        stage.addChild(text);
        Glow g;
        g.color = 0x00FF00;
        g.blurX = g.blurY = 8;
        glowing->setGlow(g);
        glowing->setPos(20, 70);
        inner->add(rect(0, 0, 30, 30, 0x000000));
        second->add(rect(20, 10, 20, 20, 0x884400));
        glowing->addChild(inner);
        glowing->addChild(second);
        stage.addChild(glowing);
        mask->add(rect(110, 60, 60, 50, 0xFFFFFF));
        stage.addChild(mask);
    }
    ShapeItem item(int i) const { return shape->items()[size_t(i)]; }
    void setItem(int i, ShapeItem it) {
        auto all = shape->items();
        all[size_t(i)] = std::move(it);
        shape->setItems(std::move(all));
    }
    Glow glow() const { return *glowing->glow(); }
};

struct CacheCase {
    const char* name;
    std::function<void(CacheScene&)> change;
};

TEST(Render, KeptCachesDrawWhatAFreshRendererDraws) {
    auto edit = [](int i, std::function<void(ShapeItem&)> f) {
        return [i, f](CacheScene& c) {
            ShapeItem it = c.item(i);
            f(it);
            c.setItem(i, it);
        };
    };
    auto glowEdit = [](std::function<void(Glow&)> f) {
        return [f](CacheScene& c) {
            Glow g = c.glow();
            f(g);
            c.glowing->setGlow(g);
        };
    };
    const CacheCase cases[] = {
        {"item x", edit(0, [](ShapeItem& it) { it.x += 3; })},
        {"item y", edit(0, [](ShapeItem& it) { it.y += 3; })},
        {"item w", edit(0, [](ShapeItem& it) { it.w -= 10; })},
        {"item h", edit(0, [](ShapeItem& it) { it.h -= 10; })},
        {"item radius", edit(0, [](ShapeItem& it) { it.radius = 18; })},
        {"item kind", edit(1, [](ShapeItem& it) { it.kind = ShapeItem::Kind::Rect; })},
        {"fill colour", edit(1, [](ShapeItem& it) { it.fill.color = 0xFF00FF; })},
        {"fill alpha", edit(1, [](ShapeItem& it) { it.fill.alpha = 0.3; })},
        {"gradient stop", edit(0, [](ShapeItem& it) { it.fill.stops[1].color = 0xFFFF00; })},
        {"gradient end", edit(0, [](ShapeItem& it) { it.fill.x1 = 20; })},
        {"stroke colour", edit(0, [](ShapeItem& it) { it.stroke.color = 0xFF8800; })},
        {"stroke width", edit(0, [](ShapeItem& it) { it.strokeWidth = 5; })},
        {"item added", [](CacheScene& c) { c.shape->add(rect(0, 0, 8, 8, 0x123456)); }},
        {"text", [](CacheScene& c) { c.text->setText("Changed"); }},
        {"font", [](CacheScene& c) { c.text->setFont("DejaVu Serif"); }},
        {"size", [](CacheScene& c) { c.text->setSize(18); }},
        {"colour", [](CacheScene& c) { c.text->setColor(0xCC0000); }},
        {"bold", [](CacheScene& c) { c.text->setBold(true); }},
        {"align", [](CacheScene& c) { c.text->setAlign(TextField::Align::Right); }},
        {"box", [](CacheScene& c) { c.text->setBox(50, 14); }},
        {"wrap", [](CacheScene& c) { c.text->setWrap(true); c.text->setBox(50, 40); }},
        {"glow colour", glowEdit([](Glow& g) { g.color = 0xFF0000; })},
        {"glow blur", glowEdit([](Glow& g) { g.blurX = 2; })},
        {"glow strength", glowEdit([](Glow& g) { g.strength = 0.5; })},
        {"glow inner", glowEdit([](Glow& g) { g.inner = true; })},
        {"glowing child moved", [](CacheScene& c) { c.inner->setPos(5, 4); }},
        {"glowing child scaled", [](CacheScene& c) { c.inner->setScale(0.5); }},
        {"glowing child turned", [](CacheScene& c) { c.inner->setRotation(30); }},
        {"glowing child faded", [](CacheScene& c) { c.inner->setAlpha(0.4); }},
        {"glowing child hidden", [](CacheScene& c) { c.second->setVisible(false); }},
        {"glowing child redrawn", [](CacheScene& c) { c.inner->setItems({rect(0, 0, 10, 30, 0x000000)}); }},
        {"glowing child removed", [](CacheScene& c) { c.glowing->removeChild(c.second.get()); }},
        {"glowing child added", [](CacheScene& c) { c.glowing->addChild(shape(rect(0, 32, 8, 8, 0x000000))); }},
        {"glowing children reordered", [](CacheScene& c) { c.glowing->setChildIndex(c.second.get(), 0); }},
        {"masked", [](CacheScene& c) { c.glowing->setMask(c.mask.get()); }},
    };
    const int w = 300, h = 180;  // drawn at 1.5 times the stage
    for (const CacheCase& cc : cases) {
        CacheScene c;
        Renderer kept, damaged;
        Image keptIm{w, h, std::vector<uint32_t>(size_t(w) * h)}, damagedIm = keptIm, freshIm = keptIm;
        kept.toBuffer(c.stage, keptIm.px.data(), w, h);
        kept.toBuffer(c.stage, keptIm.px.data(), w, h);
        damaged.toBuffer(c.stage, damagedIm.px.data(), w, h);
        c.stage.takeDamage();
        const Image was = keptIm;
        cc.change(c);
        kept.toBuffer(c.stage, keptIm.px.data(), w, h);
        damaged.rectsToBuffer(c.stage, damagedIm.px.data(), w, h, damagePixels(c.stage, c.stage.takeDamage(), w, h));
        Renderer().toBuffer(c.stage, freshIm.px.data(), w, h);
        EXPECT_FALSE(freshIm.px == was.px) << cc.name << ": the change does not show";
        EXPECT_TRUE(keptIm.px == freshIm.px) << cc.name << ": the kept caches drew a stale picture";
        EXPECT_TRUE(damagedIm.px == freshIm.px) << cc.name << ": the damaged redraw differs";
    }
}

// What moves from frame to frame is drawn at whole device pixels, so its content
// keeps the images it was drawn from, inside the stage and across its edge; a frame
// after it stops it is damaged once more and drawn at its exact place, as a fresh
// renderer draws it.
TEST(Render, AnObjectInMotionKeepsItsImagesAndComesToRestExactly) {
    struct MotionCase {
        const char* name;
        double x0, y0, dx, dy;
    };
    const MotionCase cases[] = {
        {"inside the stage", 10.3, 20.6, 7.37, 1.13},
        {"across the right edge", 120.2, 20.6, 5.71, 0},
        {"in from above", 40.6, -60.3, 0.41, 8.83},
    };
    const int w = 300, h = 180;  // 1.5 times the stage: no place falls on whole pixels
    for (const MotionCase& mc : cases) {
        Stage stage{200, 120};
        auto tile = std::make_shared<Clip>();
        ShapeItem body = rect(0.25, 0.4, 70, 80, 0);
        body.kind = ShapeItem::Kind::RoundRect;
        body.radius = 9;
        body.fill.kind = Paint::Kind::Linear;
        body.fill.y1 = 80;
        body.fill.stops = {{0, 0xF0E8D0, 1}, {1, 0x806040, 1}};
        tile->addChild(shape(body));
        tile->addChild(text("Room", 3.3, 30.7, 60, 24));
        tile->setPos(mc.x0, mc.y0);
        stage.addChild(tile);
        Renderer r;
        Image kept{w, h, std::vector<uint32_t>(size_t(w) * h)};
        auto frame = [&] {
            stage.advanceFrames(1);
            r.rectsToBuffer(stage, kept.px.data(), w, h, damagePixels(stage, stage.takeDamage(), w, h));
        };
        frame();
        frame();  // at rest, its images made
        ASSERT_FALSE(tile->inMotion()) << mc.name;
        const size_t atRest = r.imagesMade();
        for (int i = 1; i <= 12; ++i) {
            tile->setPos(mc.x0 + mc.dx * i, mc.y0 + mc.dy * i);
            frame();
            EXPECT_TRUE(tile->inMotion()) << mc.name << ", frame " << i;
        }
        // One image for each of the two leaves as they move, whatever the steps.
        EXPECT_LE(r.imagesMade() - atRest, 2u) << mc.name;
        const Image moving = kept;
        frame();
        EXPECT_FALSE(tile->inMotion()) << mc.name;
        Image fresh = render(stage, w, h);
        EXPECT_TRUE(kept.px == fresh.px) << mc.name << ": not drawn at its exact place once at rest";
        EXPECT_FALSE(moving.px == fresh.px) << mc.name << ": the moving picture was already the resting one";
        frame();
        EXPECT_TRUE(damagePixels(stage, stage.takeDamage(), w, h).empty()) << mc.name << ": damaged after rest";
    }
}

// An object whose transform cannot be drawn (not finite, not invertible, beyond any
// place on the target) draws nothing and spoils nothing drawn after it: the
// picture is the one without it.
TEST(Render, ObjectsWithTransformsCairoCannotTakeDrawNothing) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct BadCase {
        const char* name;
        std::function<void(DisplayObject&)> spoil;
    };
    const BadCase cases[] = {
        {"rotation NaN", [&](DisplayObject& o) { o.setRotation(nan); }},
        {"x infinite", [&](DisplayObject& o) { o.setX(inf); }},
        {"scale NaN", [&](DisplayObject& o) { o.setScaleX(nan); }},
        {"scale 0", [](DisplayObject& o) { o.setScale(0); }},
        {"scale 1e300", [](DisplayObject& o) { o.setScaleY(1e300); }},
        {"x 1e300", [](DisplayObject& o) { o.setX(1e300); }},
    };
    for (const BadCase& c : cases) {
        Stage stage;
        stage.addChild(shape(rect(10, 10, 100, 100, 0x0000FF)));
        auto bad = std::make_shared<Clip>();
        ShapeItem grad = rect(0, 0, 50, 50, 0);
        grad.fill.kind = Paint::Kind::Linear;
        grad.fill.x1 = 50;
        grad.fill.stops = {{0, 0xFF0000, 1}, {1, 0x00FF00, 1}};
        bad->addChild(shape(grad));
        bad->setGlow(Glow{});
        bad->setPos(200, 200);
        stage.addChild(bad);
        stage.addChild(shape(rect(400, 10, 100, 100, 0x00FF00)));  // drawn after it
        c.spoil(*bad);
        Image with = render(stage);
        bad->setVisible(false);
        Image without = render(stage);
        EXPECT_TRUE(with.px == without.px) << c.name;
        EXPECT_EQ(with.at(450, 50) & 0xFFFFFF, 0x00FF00u) << c.name;
    }
}

// Offsets far beyond the stage: the whole-pixel arithmetic holds (an object far
// away whose drawing comes back onto the stage draws as if it stood there), and a
// leaf whose nested scales take it beyond cairo's range draws where it covers.
TEST(Render, FarOffsetsDrawWhereTheirDrawingLands) {
    // Two parts: drawn from a cached image placed by whole-pixel offsets.
    auto twoParts = [](double x, double at) {
        auto s = shape(rect(x, 20.5, 80, 40, 0xFF0000), at);
        ShapeItem dot = rect(x + 20, 30, 30, 20, 0x0000FF);
        dot.kind = ShapeItem::Kind::Ellipse;
        s->add(dot);
        return s;
    };
    Stage near, far;
    near.addChild(twoParts(100, 0));
    far.addChild(twoParts(100 - 3e9, 3e9));  // origin 3e9 px away, drawing back on the stage
    Image a = render(near), b = render(far);
    EXPECT_TRUE(a.px == b.px);
    EXPECT_GT(a.r(105, 40), 200);
    // Three levels of scale 100 and an offset: the leaf's device box leaves cairo's
    // range, its ellipse (radius 1e9 device pixels, centred on the stage's corner)
    // covers the stage; what follows still draws.
    Stage nested;
    DisplayObject* at = &nested;
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<Clip>();
        c->setScale(100);
        at = at->addChild(c);
    }
    ShapeItem ell = rect(-6000, -1000, 2000, 2000, 0xFF0000);
    ell.kind = ShapeItem::Kind::Ellipse;
    at->addChild(shape(ell, 5000, 0));
    nested.addChild(shape(rect(300, 300, 50, 50, 0x00FF00)));
    Image n = render(nested);
    EXPECT_EQ(n.at(320, 320) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(n.at(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(n.at(799, 479) & 0xFFFFFF, 0xFF0000u);
}

// Shapes beyond cairo's fixed-point range: three levels of scale 100 make one pixel
// of the innermost level 1e6 device pixels, so these shapes span some 1e9 device
// pixels and cross the stage at known lines. Coordinates below are device pixels.
constexpr double kFarScale = 1e6;
double dv(double devicePx) { return devicePx / kFarScale; }

DisplayObject* farLevel(Stage& stage) {
    DisplayObject* at = &stage;
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<Clip>();
        c->setScale(100);
        at = at->addChild(c);
    }
    return at;
}

ShapeItem farItem(ShapeItem::Kind k, double x, double y, double w, double h, double radius = 0) {
    return make(k, dv(x), dv(y), dv(w), dv(h), dv(radius));
}

ShapeItem farPolygon(std::vector<Point> pts) {
    ShapeItem it = make(ShapeItem::Kind::Polygon, 0, 0, 0, 0);
    for (auto& p : pts) it.points.push_back({dv(p.x), dv(p.y)});
    return it;
}

// The region below the parabola y = 300 + (x - 400)^2 / 1e9 through (400, 300), cut
// by its chord 1e9 further down: on the stage, rows from 300 down. As a quadratic or
// as the same curve written as a cubic.
ShapeItem farParabola(bool cubic) {
    const double L = 1e9, y0 = 300;
    Point p0{400 - L, y0 + L}, k{400, y0 - L}, p2{400 + L, y0 + L};
    ShapeItem it = make(ShapeItem::Kind::Path, 0, 0, 0, 0);
    it.path.push_back({PathCmd::Op::Move, {dv(p0.x), dv(p0.y)}});
    if (cubic)
        it.path.push_back({PathCmd::Op::Cubic,
                           {dv(p0.x + 2.0 / 3 * (k.x - p0.x)), dv(p0.y + 2.0 / 3 * (k.y - p0.y)),
                            dv(p2.x + 2.0 / 3 * (k.x - p2.x)), dv(p2.y + 2.0 / 3 * (k.y - p2.y)), dv(p2.x), dv(p2.y)}});
    else
        it.path.push_back({PathCmd::Op::Quad, {dv(k.x), dv(k.y), dv(p2.x), dv(p2.y)}});
    it.path.push_back({PathCmd::Op::Close, {}});
    return it;
}

ShapeItem stroked(ShapeItem it, double deviceWidth) {
    it.fill = {};
    it.stroke = Paint::solid(0x000000);
    it.strokeWidth = dv(deviceWidth);
    return it;
}

struct Probe {
    int x, y;
    uint32_t rgb;
    int tol = 0;  // per channel
};

TEST(Render, ShapesBeyondCairosRangeDrawWhereTheyCrossTheStage) {
    const double R = 1e9;
    // An ellipse of radius 1e9 whose right edge runs down column 300.
    const ShapeItem ellipse = farItem(ShapeItem::Kind::Ellipse, 300 - 2 * R, 240 - R, 2 * R, 2 * R);
    ShapeItem line = farItem(ShapeItem::Kind::Line, -R, 100, R, 100);
    const uint32_t red = 0xFF0000, white = 0xFFFFFF, black = 0;
    struct FarCase {
        const char* name;
        ShapeItem item;
        std::vector<Probe> probes;
        int pureRed = -1;  // pixels of exactly the fill, when the case knows how many
    };
    const FarCase cases[] = {
        {"ellipse", ellipse,
         {{10, 10, red}, {298, 0, red}, {298, 479, red}, {299, 240, red, 30}, {300, 240, white, 30},
          {301, 0, white}, {301, 479, white}, {700, 400, white}}},
        // Its corner arc (radius 200 about (300, 100)) on the stage.
        {"round rect", farItem(ShapeItem::Kind::RoundRect, -R, -R, R + 500, R + 300, 200),
         {{100, 100, red}, {499, 50, red}, {500, 50, white}, {436, 236, red}, {450, 250, white},
          {100, 299, red}, {100, 300, white}, {700, 50, white}}},
        {"half plane", farPolygon({{-R, -R}, {R, -R}, {R, 240}, {-R, 240}}),
         {{0, 239, red}, {799, 239, red}, {0, 240, white}, {799, 240, white}}, 800 * 240},
        // Above the diagonal y = x: pixels with x > y, half of each pixel on it.
        {"diagonal half plane", farPolygon({{-R, -R}, {R, R}, {R, -R}}),
         {{1, 0, red}, {0, 1, white}, {300, 300, 0xFF8080, 12}, {478, 479, white}}, 480 * 799 - 479 * 480 / 2},
        {"quadratic", farParabola(false),
         {{0, 298, white}, {799, 298, white}, {400, 299, white}, {400, 300, red, 30}, {0, 301, red}, {799, 479, red}}},
        {"cubic", farParabola(true),
         {{0, 298, white}, {799, 298, white}, {400, 299, white}, {400, 300, red, 30}, {0, 301, red}, {799, 479, red}}},
        // Strokes 10 and 4 device pixels wide, taken from the object's scale.
        {"stroked ellipse", stroked(ellipse, 10),
         {{296, 0, black}, {303, 240, black}, {300, 479, black}, {293, 240, white}, {307, 240, white}, {10, 10, white}}},
        {"line", stroked(line, 4),
         {{0, 98, black}, {799, 101, black}, {400, 97, white}, {400, 102, white}}},
    };
    for (const FarCase& c : cases) {
        Stage stage;
        farLevel(stage)->addChild(shape(c.item));
        Image im = render(stage);
        for (const Probe& p : c.probes) {
            uint32_t px = im.at(p.x, p.y);
            for (int sh : {16, 8, 0})
                EXPECT_NEAR(int((px >> sh) & 0xFF), int((p.rgb >> sh) & 0xFF), p.tol)
                    << c.name << " at " << p.x << "," << p.y << std::hex << ": 0x" << (px & 0xFFFFFF);
        }
        if (c.pureRed >= 0) {
            int n = 0;
            for (uint32_t px : im.px) n += (px & 0xFFFFFF) == red;
            EXPECT_EQ(n, c.pureRed) << c.name;
        }
        // As a mask it clips where it covers.
        Stage masked;
        auto m = shape(c.item);
        farLevel(masked)->addChild(m);
        auto content = shape(rect(0, 0, 800, 480, 0x0000FF));
        masked.addChild(content);
        content->setMask(m.get());
        Image clipped = render(masked);
        if (c.item.fill.kind == Paint::Kind::None) continue;
        for (const Probe& p : c.probes) {
            if (p.tol > 0) continue;
            EXPECT_EQ(clipped.at(p.x, p.y) & 0xFFFFFF, p.rgb == red ? 0x0000FFu : 0xFFFFFFu)
                << c.name << " as a mask at " << p.x << "," << p.y;
        }
    }
}

// Gradients on shapes beyond cairo's range are placed in device space: one that lies
// on the stage draws as the same gradient on a shape on the stage, one whose own
// place is far away shows its colours where its parameter puts them.
TEST(Render, GradientsOfShapesBeyondCairosRangeLandWhereTheyShould) {
    auto gradient = [](Paint::Kind k, double scale, Point a, Point b, double r) {
        ShapeItem it = make(ShapeItem::Kind::Rect, -1e9 / scale, -1e9 / scale, 2e9 / scale, 2e9 / scale);
        if (scale == 1) it = make(ShapeItem::Kind::Rect, 0, 0, 800, 480);
        it.fill.kind = k;
        it.fill.x0 = a.x / scale; it.fill.y0 = a.y / scale;
        it.fill.x1 = b.x / scale; it.fill.y1 = b.y / scale;
        it.fill.r = r / scale;
        it.fill.stops = {{0, 0xFF0000, 1}, {0.5, 0x00FF00, 1}, {1, 0x0000FF, 0.5}};
        return it;
    };
    struct GradCase {
        const char* name;
        Paint::Kind kind;
        Point a, b;
        double r;
    };
    const GradCase near[] = {
        {"linear", Paint::Kind::Linear, {200, 100}, {600, 300}, 0},
        {"radial", Paint::Kind::Radial, {400, 240}, {}, 150},
    };
    for (const GradCase& c : near) {
        Stage onStage, far;
        onStage.addChild(shape(gradient(c.kind, 1, c.a, c.b, c.r)));
        farLevel(far)->addChild(shape(gradient(c.kind, kFarScale, c.a, c.b, c.r)));
        Image want = render(onStage), got = render(far);
        int worst = 0;
        for (size_t i = 0; i < want.px.size(); ++i)
            for (int sh : {16, 8, 0})
                worst = std::max(worst, std::abs(int((want.px[i] >> sh) & 0xFF) - int((got.px[i] >> sh) & 0xFF)));
        EXPECT_LE(worst, 2) << c.name;
    }
    // A hard step from red to blue at t = 1/2, 1e9 pixels from where t = 0: a linear
    // gradient over 2e9 pixels and a radial one of radius 2e9 about a centre on row
    // 240, both with their step on column 300.
    const GradCase far[] = {
        {"far linear", Paint::Kind::Linear, {300 - 1e9, 0}, {300 + 1e9, 0}, 0},
        {"far radial", Paint::Kind::Radial, {300 - 1e9, 240}, {}, 2e9},
    };
    for (const GradCase& c : far) {
        Stage stage;
        ShapeItem it = gradient(c.kind, kFarScale, c.a, c.b, c.r);
        it.fill.stops = {{0, 0xFF0000, 1}, {0.5, 0xFF0000, 1}, {0.5, 0x0000FF, 1}, {1, 0x0000FF, 1}};
        farLevel(stage)->addChild(shape(it));
        Image im = render(stage);
        for (int y : {0, 240, 479}) {
            EXPECT_EQ(im.at(298, y) & 0xFFFFFF, 0xFF0000u) << c.name << " " << y;
            EXPECT_EQ(im.at(301, y) & 0xFFFFFF, 0x0000FFu) << c.name << " " << y;
        }
    }
}

// A NaN in a far shape's outline or paint draws nothing, and spoils nothing after it.
TEST(Render, ShapesBeyondCairosRangeWithANaNDrawNothing) {
    const double nan = std::nan(""), R = 1e9;
    ShapeItem linear = farPolygon({{-R, -R}, {R, -R}, {R, R}});
    linear.fill.kind = Paint::Kind::Linear;
    linear.fill.x1 = nan;
    linear.fill.stops = {{0, 0xFF0000, 1}, {1, 0x0000FF, 1}};
    ShapeItem radial = linear;
    radial.fill.kind = Paint::Kind::Radial;
    radial.fill.x1 = 0;
    radial.fill.r = nan;
    const std::pair<const char*, ShapeItem> cases[] = {
        {"polygon point", farPolygon({{-R, -R}, {R, -R}, {nan, R}})},
        {"ellipse height", farItem(ShapeItem::Kind::Ellipse, -R, -R, 2 * R, nan)},
        {"linear end", linear},
        {"radial radius", radial},
    };
    for (const auto& [name, it] : cases) {
        Stage stage;
        auto far = shape(it);
        farLevel(stage)->addChild(far);
        stage.addChild(shape(rect(400, 10, 100, 100, 0x00FF00)));
        Image with = render(stage);
        far->setVisible(false);
        Image without = render(stage);
        EXPECT_TRUE(with.px == without.px) << name;
        EXPECT_EQ(with.at(450, 50) & 0xFFFFFF, 0x00FF00u) << name;
    }
}

// The glow's blur is bounded in device pixels: drawn four times larger, a blur of
// 200 stage pixels looks as one of a quarter of 255; the glow images kept stay
// within the renderer's budget, and what is dropped is drawn again the same.
TEST(Render, GlowBlurIsBoundedInDevicePixelsAndItsImagesByABudget) {
    auto glowing = [](double blur) {
        auto st = std::make_unique<Stage>(100, 60);
        auto s = shape(rect(40, 20, 20, 20, 0x000000));
        Glow g;
        g.blurX = g.blurY = blur;
        g.quality = 1;
        s->setGlow(g);
        st->addChild(s);
        return st;
    };
    auto big = glowing(200), bounded = glowing(255.0 / 4);
    EXPECT_TRUE(render(*big, 400, 240).px == render(*bounded, 400, 240).px);

    Stage many(200, 120);
    for (int i = 0; i < 12; ++i) {
        auto s = shape(rect(0, 0, 10, 10, 0x000000), 10 + (i % 6) * 30, 20 + (i / 6) * 50);
        Glow g;
        g.blurX = g.blurY = 30;
        g.color = 0x00FF00 + uint32_t(i);
        s->setGlow(g);
        many.addChild(s);
    }
    const size_t budget = 8 * 1024;  // room for four of the twelve images
    Renderer small(budget);
    Image im{200, 120, std::vector<uint32_t>(200 * 120)};
    small.toBuffer(many, im.px.data(), 200, 120);
    EXPECT_LE(small.glowBytes(), budget);
    EXPECT_GT(small.glowBytes(), 0u);
    small.toBuffer(many, im.px.data(), 200, 120);
    EXPECT_TRUE(im.px == render(many, 200, 120).px);
}

// Glow and motion blur values far out of range cost bounded work and no undefined
// conversion; the rest of the picture still draws.
TEST(Render, EffectsAtFarValuesStayBounded) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    for (double v : {1e300, inf, nan, -1e300}) {
        Stage stage(100, 60);
        auto s = shape(rect(10, 10, 20, 20, 0x000000));
        Glow g;
        g.blurX = g.blurY = v;
        g.strength = v;
        s->setGlow(g);
        stage.addChild(s);
        auto moving = shape(rect(50, 10, 20, 20, 0x000000));
        stage.addChild(moving);
        moving->setMotionBlur(v);
        moving->setX(v);
        stage.addChild(shape(rect(70, 40, 20, 10, 0x00FF00)));
        Image im = render(stage, 100, 60);
        EXPECT_EQ(im.at(80, 45) & 0xFFFFFF, 0x00FF00u) << v;
    }
}

TEST(Render, WritePngWritesTheImage) {
    Stage stage;
    stage.addChild(shape(rect(0, 0, 400, 480, 0xFF0000)));
    auto path = std::filesystem::path(::testing::TempDir()) / "mh_render_test.png";
    ASSERT_TRUE(writePng(stage, path.string(), 320, 200));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 320);
    EXPECT_EQ(cairo_image_surface_get_height(png), 200);
    cairo_surface_flush(png);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(png));
    int stride = cairo_image_surface_get_stride(png) / 4;
    EXPECT_EQ(data[100 * stride + 50] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(data[100 * stride + 250] & 0xFFFFFF, 0xFFFFFFu);
    cairo_surface_destroy(png);
    std::filesystem::remove(path);
    EXPECT_FALSE(writePng(stage, "/nonexistent-dir/x.png", 10, 10));
}

}  // namespace
