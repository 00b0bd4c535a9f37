// The layout check's rules on small hand-built screens: each fault is found, and
// the sound form of the same screen passes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "check.h"

namespace {

using mh::Clip;
using mh::DisplayObject;

// Builds small display trees by hand, runs the layout check on them and compares the findings with
// what is expected. The Screen fixture sets up stage, shell, game and home button; tests add clips
// under the game and read the results through run() or found(), while the bar and code tests fill
// a layout::Screen themselves to pass more to the check. Table-driven tests share one fixture
// across their rows, so a row's clips must leave the game before the next row is judged. The last
// tests need no stage: they parse small list files from the temporary folder and compare contrast
// ratios with known values.
std::shared_ptr<mh::Shape> box(double x, double y, double w, double h, uint32_t fill) {
    auto s = std::make_shared<mh::Shape>();
    mh::ShapeItem it;
    it.kind = mh::ShapeItem::Kind::Rect;
    it.x = 0; it.y = 0; it.w = w; it.h = h;
    it.fill = mh::Paint::solid(fill);
    s->add(it);
    s->setPos(x, y);
    return s;
}

// The field's box, w by h from x, y, is set apart from the glyph size, so a test can make a text
// too long for its box. Nothing is named here; tests that expect a path in a finding set the name
// themselves.
std::shared_ptr<mh::TextField> text(const std::string& t, double x, double y, double size, uint32_t color,
                                    double w = 200, double h = 40) {
    auto f = std::make_shared<mh::TextField>();
    f->setText(t);
    f->setSize(size);
    f->setColor(color);
    f->setBox(w, h);
    f->setPos(x, y);
    return f;
}

// A game clip on a stage with a grey floor, and the shell's home button at 186, 4.
struct Screen : ::testing::Test {
    // GoogleTest builds a new fixture for every TEST_F, so changes to this tree do not leak from
    // one test into another. Being declared first, the stage is destroyed after the three clip
    // pointers below.
    mh::Stage stage;
    std::shared_ptr<Clip> shell = std::make_shared<Clip>();
    std::shared_ptr<Clip> game = std::make_shared<Clip>();
    std::shared_ptr<Clip> home = std::make_shared<Clip>();

    Screen() {
        shell->setName("shell");
        game->setName("game");
        home->setName("home");
        stage.addChild(shell);
        shell->addChild(game);
        // The floor spans the full 800 x 480 and is added first, so whatever a test adds to the
        // game later lies above it.
        game->addChild(box(0, 0, 800, 480, 0x808080));
        home->addChild(box(0, 0, 48, 48, 0xf4efe4));
        // With its 48 x 48 art the button takes x 186 to 234 and y 4 to 52. The overlay and
        // close-up tests count on that lower edge: a card starting at y 51 still touches it, one
        // starting at 56 does not.
        home->setPos(186, 4);
        home->on(mh::Ev::Tap, "home", [](mh::Event&) {});
        shell->addChild(home);
    }

    // The empty Tap listener is there to make the clip a control in the eyes of the check. The
    // button goes straight into the game at stage coordinates, so a test that wants it inside
    // another clip has to move it afterwards.
    std::shared_ptr<Clip> button(const std::string& name, double x, double y, double w = 100, double h = 50) {
        auto b = std::make_shared<Clip>();
        b->setName(name);
        b->addChild(box(0, 0, w, h, 0x2255aa));
        b->setPos(x, y);
        b->on(mh::Ev::Tap, "tap", [](mh::Event&) {});
        game->addChild(b);
        return b;
    }

    std::vector<layout::Finding> run() {
        // The qualifier is needed because the fixture bears the same name. The struct holds raw
        // pointers, which stay valid as the fixture owns the clips; the bar parts keep their
        // defaults, so tests of the bar build their own struct.
        layout::Screen s;
        s.stage = &stage;
        s.game = game.get();
        s.home = home.get();
        s.name = "p1";
        return layout::checkScreen(s);
    }

    // "path rule" of every finding.
    std::vector<std::string> found() {
        // The findings keep the order the check gave them, and callers compare whole lists, so
        // order counts as well as content. The detail text is dropped; a test that needs it calls
        // run().
        std::vector<std::string> out;
        for (auto& f : run()) out.push_back(f.path + " " + f.rule);
        return out;
    }
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(Screen, PictureOverAButtonCoversIt) {
    button("b1", 300, 200);
    auto pic = std::make_shared<Clip>();
    pic->setName("pic");
    // The picture takes x 340 to 380 of a button that spans 300 to 400, at its full height. That
    // is 40 percent of the area with the centre at x 350 included, while both ends of the button
    // stay open.
    pic->addChild(box(0, 0, 40, 50, 0x00aa00));
    pic->setPos(340, 200);
    game->addChild(pic);
    auto f = run();
    // An ASSERT rather than an EXPECT, since the lines below index the first finding and must not
    // run on an empty list.
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].path, "shell/game/b1");
    EXPECT_EQ(f[0].rule, "covered");
    EXPECT_NE(f[0].detail.find("shell/game/pic"), std::string::npos);
}

TEST_F(Screen, WhatAMaskCutsAwayIsNoPartOfAControl) {
    // A strip showing one button of two through its mask; the other lies under the frame.
    auto strip = std::make_shared<Clip>();
    strip->setName("strip");
    // The mask shows x 100 to 220 and y 300 to 360. The first button, x 110 to 210 and y 305 to
    // 355, fits inside whole; the second starts at x 260 and is cut away altogether.
    auto mask = box(100, 300, 120, 60, 0xffffff);
    strip->addChild(mask);
    strip->setMask(mask.get());
    strip->addChild(button("inside", 110, 305));  // moved from the game into the strip
    strip->addChild(button("outside", 260, 305));
    game->addChild(strip);
    // Spans x 230 to 430 and y 290 to 370, so it lies over all of the second button but stops
    // short of the mask's window. Without regard for the mask, the check would report that button
    // as covered.
    game->addChild(box(230, 290, 200, 80, 0x553311));  // the frame beside the window
    EXPECT_THAT(found(), IsEmpty());
}

TEST_F(Screen, WhatLetsThePressThroughOrIsAControlOrAnOverlayIsNoCover) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing. It
        // changes the picture before the picture joins the game.
        void (*arrange)(Clip& pic);
        bool fullStage;
    };
    const Case cases[] = {
        {"picture blind to the pointer", [](Clip& p) { p.setMouseEnabled(false); }, false},
        {"a control of its own", [](Clip& p) { p.on(mh::Ev::Press, "own", [](mh::Event&) {}); }, false},
        {"an overlay over the whole stage (pause)", [](Clip&) {}, true},
    };
    for (const Case& c : cases) {
        // Clears what the previous row left. On the first pass neither name is there, so
        // removeChild has to put up with whatever childByName returns for a miss.
        game->removeChild(game->childByName("pic"));
        game->removeChild(game->childByName("b1"));
        button("b1", 300, 200);
        auto pic = std::make_shared<Clip>();
        pic->setName("pic");
        // The full-stage overlay hides the button completely and still must not count as a cover.
        // The small picture covers the same 40 x 50 patch as in the first test, so those rows pass
        // only because of what arrange does to it.
        if (c.fullStage) pic->addChild(box(0, 0, 800, 480, 0x101820));
        else pic->addChild(box(340, 200, 40, 50, 0x00aa00));
        c.arrange(*pic);
        game->addChild(pic);
        EXPECT_THAT(found(), IsEmpty()) << c.what;
    }
}

TEST_F(Screen, TextRules) {
    struct Case {
        const char* what;
        std::string text;
        double size, scale;
        uint32_t color, behind;
        double boxW;
        std::vector<std::string> rules;
    };
    // The miniature row reaches 16 x 0.5 = 8 px, the size of the row before it, so the rule has to
    // work on the size as shown on the stage. The two 3.5:1 rows share their colours and differ in
    // size alone: larger print is allowed a weaker contrast.
    const Case cases[] = {
        {"readable", "Desk", 16, 1, 0xffffff, 0x202020, 200, {}},
        {"small glyphs", "Desk", 8, 1, 0xffffff, 0x202020, 200, {"small-text"}},
        {"small by the scale of a miniature", "Desk", 16, 0.5, 0xffffff, 0x202020, 400, {"small-text"}},
        {"dark on dark", "Desk", 16, 1, 0x402020, 0x202020, 200, {"contrast"}},
        {"3.5:1 is too faint for 16 px", "Desk", 16, 1, 0x737373, 0x202020, 200, {"contrast"}},
        {"3.5:1 will do from 24 px", "Desk", 24, 1, 0x737373, 0x202020, 200, {}},
        {"runs out of its box", "Picture frames and pillow", 16, 1, 0xffffff, 0x202020, 80, {"ink-outside-box"}},
    };
    for (const Case& c : cases) {
        while (game->numChildren() > 0) game->removeChild(game->childAt(0));
        auto holder = std::make_shared<Clip>();
        holder->setName("card");
        holder->setPos(300, 200);
        holder->setScale(c.scale);
        // The backdrop starts 100 units up and left of the text's origin and runs well past its
        // box, so the text is measured against one known colour and not against the grey floor.
        holder->addChild(box(-100, -100, 800, 400, c.behind));
        // The box height follows the size, 25.6 for 16, so that the rows differ in the width of
        // the box and not in its fit from top to bottom.
        auto t = text(c.text, 0, 0, c.size, c.color, c.boxW, c.size * 1.6);
        t->setName("label");
        t->setAlign(mh::TextField::Align::Center);
        holder->addChild(t);
        game->addChild(holder);
        std::vector<std::string> want;
        for (auto& r : c.rules) want.push_back("shell/game/card/label " + r);
        EXPECT_EQ(found(), want) << c.what;
    }
}

TEST_F(Screen, TextHiddenBehindAPanelIsNotMeasured) {
    // At size 6 this text is smaller than the 8 that already counts as small-text, so an empty
    // result shows that it was skipped and not that it passed. Its box, x 300 to 500 and y 200 to
    // 240, lies wholly under the panel added next.
    auto t = text("Desk", 300, 200, 6, 0x202020);
    game->addChild(t);
    game->addChild(box(250, 150, 300, 150, 0xf4efe4));
    EXPECT_THAT(found(), IsEmpty());
}

TEST_F(Screen, TheShellBandCoversNothingOfTheGame) {
    // The title's box ends at x 240 and is reported for the home button but not for the banner.
    // The home button is drawn above the title, yet the rule expected is under-home and not
    // covered.
    auto title = text("Walkthrough", 100, 10, 20, 0x000000, 140, 30);  // under the home button
    title->setName("title");
    auto menu = text("Menu", 350, 8, 20, 0x000000, 100, 30);  // under the banner
    menu->setName("menu");
    game->addChild(title);
    game->addChild(menu);
    button("btn", 500, 20);  // reaches into the banner
    button("ok", 600, 60);   // clear of both
    // The order is part of the expectation: the control comes before the texts although it was
    // added after them.
    EXPECT_THAT(found(), ElementsAre("shell/game/btn under-banner", "shell/game/title under-home",
                                     "shell/game/menu under-banner"));
}

// An overlay over most of the stage with controls of its own (the walkthrough text):
// its drawn edge must run clear of the banner band and the home button. Its long
// text, scrolled, is masked by a window inside the card, so the text's box does not
// count; a
// dimmed screen over the whole stage has no edge but the stage's border.
TEST_F(Screen, AnOverlaysEdgeRunsClearOfTheShellBand) {
    // Cards that start at x 30 pass beneath the home button, so y 14 meets both it and the banner,
    // and y 51 meets the button by a single pixel. The card at x 300 starts right of the button's
    // edge at 234 and can meet the banner alone.
    struct Case {
        const char* what;
        double x, y, w, h;
        std::vector<std::string> want;
    } cases[] = {
        {"top edge under the banner and the home button", 30, 14, 740, 362,
         {"shell/game/walk under-banner", "shell/game/walk under-home"}},
        {"top edge under the home button only, just below the band", 30, 51, 740, 325, {"shell/game/walk under-home"}},
        {"left edge down through the banner", 300, 0, 500, 420, {"shell/game/walk under-banner"}},
        {"wholly below both", 30, 56, 740, 322, {}},
        {"the whole stage, dimmed", 0, 0, 800, 480, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto walk = std::make_shared<Clip>();
        walk->setName("walk");
        walk->addChild(box(c.x, c.y, c.w, c.h, 0xfbf6ea));
        auto window = box(c.x + 30, c.y + 50, c.w - 100, 200, 0xffffff);
        window->setAlpha(0.01);
        walk->addChild(window);
        auto content = std::make_shared<Clip>();
        // With the card at y 56 this column runs from y -494 to 906, past both ends of the stage,
        // while the window shows y 106 to 306. An edge taken from the unmasked column would put
        // every card under the banner.
        content->addChild(box(c.x + 30, c.y + 50 - 600, c.w - 100, 1400, 0x2b1d10));  // scrolled down
        content->setMask(window.get());
        walk->addChild(content);
        game->addChild(walk);
        auto close = button("closeBtn", c.x + c.w - 110, c.y + c.h - 50, 100, 34);
        // button() has put the clip into the game, so it is detached before it joins the overlay.
        // The local pointer keeps it alive in between.
        close->removeFromParent();
        walk->addChild(close);
        EXPECT_EQ(found(), c.want);
        // Takes the whole overlay out again, so the next row starts from the bare fixture.
        walk->removeFromParent();
    }
}

// What a page shows (a close-up's card, with or without controls) keeps its outline
// clear of the banner band and the home button, measured on what a player sees: an
// invisible hit area, a lid faded out or a shape drawn clear above the card does not
// move its edge; an open lid that shows does. Wall art hanging from the stage's top is
// the room running on under the band.
TEST_F(Screen, ACloseUpsVisibleOutlineRunsClearOfTheShellBand) {
    // An open lid, 80 high from y 19 to 99, rises above a card whose top is at 78, so it alone can
    // bring the outline under the banner. The three rows that fade, switch off or clear that same
    // lid must therefore pass. Art starting at exactly y 0 passes too, while a card starting at 42
    // is reported.
    struct Case {
        const char* what;
        double lidY, lidAlpha;  // the lid above the card, 170 x 80 at x 270
        bool hidden, clear;     // the lid switched off, or drawn with a clear fill
        bool withButton;        // the card carries a control of its own
        double x, y;            // the card, 210 x 200
        std::vector<std::string> want;
    } cases[] = {
        {"card below the band, lid shut", 88, 1, false, false, true, 250, 78, {}},
        {"lid open above the card, under the banner", 19, 1, false, false, true, 250, 78, {"shell/game/lock under-banner"}},
        {"the same lid faded out", 19, 0, false, false, true, 250, 78, {}},
        {"the same lid switched off", 19, 1, true, false, true, 250, 78, {}},
        {"the same lid drawn clear (a hit area)", 19, 1, false, true, true, 250, 78, {}},
        {"a card without controls, its top edge under the banner", 88, 1, false, false, false, 250, 42,
         {"shell/game/lock under-banner"}},
        {"a card under the home button only", 88, 1, false, false, true, 150, 51, {"shell/game/lock under-home"}},
        {"wall art from the stage's top, no controls", 88, 1, false, false, false, 250, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lock = std::make_shared<Clip>();
        lock->setName("lock");
        lock->addChild(box(c.x, c.y, 210, 200, 0xef6c00));
        auto lid = std::make_shared<Clip>();
        auto lidArt = box(0, 0, 170, 80, 0x8d6e63);
        if (c.clear) {
            // The list is a copy, so the changed fill has no effect until setItems hands it back.
            // The shape keeps its size and merely loses its opacity, unlike the rows that work
            // through the lid's alpha or visibility.
            auto items = lidArt->items();
            items[0].fill = mh::Paint::solid(0xffffff, 0);
            lidArt->setItems(items);
        }
        lid->addChild(lidArt);
        // A lidY above 50 means shut and is not used as a position: the lid then sits 10 px below
        // the card's top, wherever the card is. Below that it is a stage coordinate. For the card
        // at 250, 78 the value 88 gives y 88, but for the card at y 42 it gives 52.
        lid->setPos(c.x + 20, c.lidY > 50 ? c.y + 10 : c.lidY);
        lid->setAlpha(c.lidAlpha);
        lid->setVisible(!c.hidden);
        lock->addChild(lid);
        if (c.withButton) {
            // The dial ends 174 px below the card's top, inside the card's 200, so it makes the
            // card one with a control without moving its outline.
            auto dial = button("dial", c.x + 30, c.y + 114, 40, 60);
            dial->removeFromParent();
            lock->addChild(dial);
        }
        game->addChild(lock);
        EXPECT_EQ(found(), c.want);
        lock->removeFromParent();
    }
}

// The runtime's bar: the strip `mc` masked by `window` (x 50..650, as the runtime fits
// six slots of 100 px) between the arrows, items 50 x 50 on the strip's middle line.
struct Bar {
    std::shared_ptr<Clip> inv = std::make_shared<Clip>(), strip = std::make_shared<Clip>();
    // Spans y 386 to 474, which puts its middle at 430, the y given to the strip below.
    std::shared_ptr<mh::Shape> window = box(50, 386, 600, 88, 0x000000);
    std::shared_ptr<Clip> left, right;

    Bar(Clip& game, double rightArrowX) {
        inv->setName("invMc");
        window->setName("window");
        window->setAlpha(0);
        inv->addChild(window);
        strip->setName("mc");
        strip->setY(430);
        // Much longer than the window and without a name, this art must not be taken for an item
        // that is cut or lacks a name.
        strip->addChild(box(0, 0, 4000, 6, 0x3a2614));  // the strip's own art
        strip->setMask(window.get());
        inv->addChild(strip);
        // The arrows join after the strip and so lie above it. The left one ends at x 46, 4 px
        // before the window; a right arrow at 654 leaves the same 4 px after the window's end at
        // 650, whereas one at 764 leaves a gap of 114 px.
        left = arrow("Lbtn", 12);
        right = arrow("Rbtn", rightArrowX);
        // From here the game shares ownership of the bar, so it stays in the tree until a test
        // removes it, even once this helper is gone.
        game.addChild(inv);
    }
    std::shared_ptr<Clip> arrow(const std::string& name, double x) {
        auto a = std::make_shared<Clip>();
        a->setName(name);
        a->addChild(box(0, 0, 34, 76, 0xd9bf8c));
        a->setPos(x, 392);
        inv->addChild(a);
        return a;
    }
    void item(const std::string& name, double centreX) {
        auto it = std::make_shared<Clip>();
        it->setName(name);
        // Drawn around the clip's own origin, so centreX is the true centre and the item spans y
        // 405 to 455 on the stage.
        it->addChild(box(-25, -25, 50, 50, 0x2255aa));
        it->setX(centreX);
        strip->addChild(it);
    }
    // Hands out plain pointers without ownership; they hold as long as this helper or the tree
    // keeps the clips.
    layout::Bar parts() const { return {strip.get(), left.get(), right.get()}; }
};

TEST_F(Screen, AnItemInTheBarIsWholeOrCutAtAnArrow) {
    struct Case {
        const char* what;
        double rightArrowX;
        std::vector<double> items;  // centres on the strip
        std::vector<std::string> found;
    };
    // An item centred at 640 spans x 615 to 665 and is cut at the window's end, 650. With the
    // arrow at 654 the cut falls at the arrow and is accepted; with the arrow at 764 it shows in
    // the open, so the item is reported along with the window. An empty bar with that same gap
    // yields nothing.
    const Case cases[] = {
        {"whole items, arrows at the window's edges", 654, {100, 200, 600}, {}},
        {"an item scrolled under the right arrow", 654, {640}, {}},
        {"an item scrolled under the left arrow", 654, {55}, {}},
        {"an empty bar cuts nothing", 764, {}, {}},
        {"the window ends short of the arrow, items whole", 764, {100, 600},
         {"shell/game/invMc/window bar-cut"}},
        {"the window ends short of the arrow, an item cut there", 764, {100, 640},
         {"shell/game/invMc/mc/i2 bar-cut", "shell/game/invMc/window bar-cut"}},
    };
    for (const Case& c : cases) {
        while (game->numChildren() > 0) game->removeChild(game->childAt(0));
        Bar bar(*game, c.rightArrowX);
        int n = 0;
        // Names count from i1 in the order of the list, which is why the cut item at 640 in the
        // last row is i2.
        for (double x : c.items) bar.item("i" + std::to_string(++n), x);
        layout::Screen s{&stage, game.get(), home.get(), bar.parts(), "p1"};
        // These items carry no text, so the check also reports them as bar-unnamed; the filter
        // keeps the comparison to the rule under test.
        std::vector<std::string> got;
        for (auto& f : layout::checkScreen(s))
            if (f.rule == "bar-cut") got.push_back(f.path + " " + f.rule);
        EXPECT_EQ(got, c.found) << c.what;
    }
}

// An item in the bar carries its name: a text with letters shows on it (a plate, a
// heading, in a clip of its own); a number badge alone, or a plate still hidden, is
// no name. An item scrolled out of the window is not looked at.
TEST_F(Screen, AnItemInTheBarShowsItsName) {
    struct Case {
        const char* what;
        std::string text;  // "" for none
        bool hidden, nested;
        double centreX;
        bool found;
    };
    // The item centred at 900 spans 875 to 925, far beyond the window's end at 650, so its missing
    // name does not matter. The row with "1" has a visible text and still fails, because a name
    // needs letters.
    const Case cases[] = {
        {"a name plate", "cup 1", false, false, 100, false},
        {"a name on a heading in a clip of its own", "card 2", false, true, 100, false},
        {"a number badge alone", "1", false, false, 100, true},
        {"a plate still hidden", "ball 3", true, true, 100, true},
        {"no text at all", "", false, false, 100, true},
        {"no name, scrolled out of the window", "", false, false, 900, false},
    };
    for (const Case& c : cases) {
        while (game->numChildren() > 0) game->removeChild(game->childAt(0));
        Bar bar(*game, 654);
        bar.item("it", c.centreX);
        // The strip owns the item; this pointer is good until the game is emptied for the next
        // row.
        DisplayObject* it = bar.strip->childByName("it");
        if (!c.text.empty()) {
            auto t = text(c.text, -25, 10, 11, 0x2b1d10, 50, 15);
            // The hidden flag takes effect only on the nested plate, so a row that wants a hidden
            // text has to set nested too. Hiding the plate rather than the text checks that
            // visibility is inherited from the parent.
            if (c.nested) {
                auto plate = std::make_shared<Clip>();
                plate->setName("barLabel");
                plate->addChild(t);
                plate->setVisible(!c.hidden);
                it->addChild(plate);
            } else {
                it->addChild(t);
            }
        }
        layout::Screen s{&stage, game.get(), home.get(), bar.parts(), "p1"};
        std::vector<std::string> got;
        for (auto& f : layout::checkScreen(s))
            if (f.rule == "bar-unnamed") got.push_back(f.path);
        EXPECT_EQ(got, c.found ? std::vector<std::string>{"shell/game/invMc/mc/it"} : std::vector<std::string>{})
            << c.what;
    }
}

TEST_F(Screen, ACodeReadsOnlyOnItsClueScreen) {
    const std::vector<layout::Code> codes = {{"game09", "369", "", 1}, {"game09", "WXYZ", "p13", 2}};
    struct Case {
        const char* what;
        std::string text, page;
        double size, scaleX;
        bool covered, inWalkthrough;
        bool found;
    };
    // Spaces, dashes and a closing mark do not break up a code, so "3-6-9!" still reads as 369.
    // More digits around it do, as in 1369, and so does a clock's colon: 03:69 holds the same
    // three digits in a row but is no match.
    const Case cases[] = {
        {"digits back to front before their clue", "3 6 9", "p8", 40, -1, false, false, true},
        {"the same digits written otherwise", "3-6-9!", "p8", 40, 1, false, false, true},
        {"a code on its own clue screen", "W X Y Z", "p13", 40, 1, false, false, false},
        {"a code on another screen than its clue", "W X Y Z", "p2", 40, 1, false, false, true},
        {"print too small to read without a lens", "GREEN box 3 6 9", "p8", 4, 1, false, false, false},
        {"hidden behind a panel", "3 6 9", "p8", 40, 1, true, false, false},
        {"the walkthrough tells every code", "set the lock to 3 6 9", "p1", 16, 1, false, true, false},
        {"other digits", "3 6 8", "p8", 40, 1, false, false, false},
        {"the digits inside a longer number", "1369", "p8", 40, 1, false, false, false},
        {"the digits across a clock's colon", "03:69", "p8", 40, 1, false, false, false},
    };
    for (const Case& c : cases) {
        while (game->numChildren() > 0) game->removeChild(game->childAt(0));
        auto frame = std::make_shared<Clip>();
        frame->setName(c.inWalkthrough ? "walk" : "frame");
        frame->addChild(box(0, 0, 300, 200, 0xfff8e1));
        // A negative scale draws the field leftwards from its x. Starting at 250 with a width of
        // 200 it fills 50 to 250 of the frame, the same place as the unmirrored rows, so mirroring
        // is the only difference.
        auto t = text(c.text, c.scaleX < 0 ? 250 : 50, 60, c.size, 0x6d4c41, 200, 60);
        t->setName("writing");
        t->setScaleX(c.scaleX);
        frame->addChild(t);
        frame->setPos(250, 100);
        game->addChild(frame);
        // Covers x 200 to 600 and y 80 to 340, more than the whole frame, and is added after it so
        // that it lies on top.
        if (c.covered) game->addChild(box(200, 80, 400, 260, 0x808080));
        layout::Screen s{&stage, game.get(), home.get(), {}, c.page};
        // The last argument marks the walkthrough, whose text may tell codes. Just one row names
        // its clip "walk"; in the others the lookup finds no such child.
        auto f = layout::checkCodes(s, codes, c.page, game->childByName("walk"));
        EXPECT_EQ(f.size(), c.found ? 1u : 0u) << c.what;
        if (!f.empty()) {
            EXPECT_EQ(f[0].rule, "code-before-clue");
            EXPECT_EQ(f[0].path, "shell/game/frame/writing");
        }
    }
}

// Writes a list file in the test's temporary folder; returns its path.
std::string listFile(const std::string& name, const std::string& text) {
    std::string file = ::testing::TempDir() + "/" + name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a loader opens it. Writing to a name already in use replaces the old content.
    std::ofstream(file) << text;
    return file;
}

TEST(Codes, ReadFromLinesWithNoScreenAsADash) {
    std::string file = listFile("layout_codes.txt",
                                "# GAME CODE SCREEN\n"
                                "game01 213 p13     # the painting\n"
                                "game09 369 -       # the mirror\n");
    std::string err;
    auto codes = layout::loadCodes(file, err);
    EXPECT_EQ(err, "");
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].screen, "p13");
    EXPECT_EQ(codes[1].screen, "");
    // The size is asserted first because the next line reads element 0. Filtering by game must
    // leave out the game01 entry.
    ASSERT_EQ(layout::codesOf(codes, "game09").size(), 1u);
    EXPECT_EQ(layout::codesOf(codes, "game09")[0].code, "369");
    // Overwrites the same file with an entry that lacks its third field. The message has to carry
    // the line number, and the single remove below clears up after both loads.
    layout::loadCodes(listFile("layout_codes.txt", "game01 213\n"), err);
    EXPECT_NE(err.find(":1: expected GAME CODE SCREEN"), std::string::npos);
    std::remove(file.c_str());
}

TEST(Exceptions, ReadFromLinesWithGlobsAndComments) {
    std::string file = listFile("layout_exceptions.txt",
                                "# comment line\n"
                                "game03 p* game3/*/tiny small-text   # print meant for the magnifier\n"
                                "\n");
    std::string err;
    auto ex = layout::loadExceptions(file, err);
    EXPECT_EQ(err, "");
    ASSERT_EQ(ex.size(), 1u);
    // The fields are screen, path, rule and detail. The entry's p* takes in p12 and its middle *
    // takes in Symbol2, so this finding is excused; the checks that follow change the game, the
    // rule and the screen in turn, and each change alone must end the match.
    layout::Finding f{"p12", "game3/Symbol2/tiny", "small-text", ""};
    EXPECT_TRUE(layout::excused(ex, "game03", f));
    EXPECT_FALSE(layout::excused(ex, "game04", f));
    f.rule = "contrast";
    EXPECT_FALSE(layout::excused(ex, "game03", f));
    f = {"start", "game3/Symbol2/tiny", "small-text", ""};
    EXPECT_FALSE(layout::excused(ex, "game03", f));

    // Three fields where four are needed: the path is left out, so the line must be refused with
    // its number and not read with the rule in the path's place.
    layout::loadExceptions(listFile("layout_exceptions.txt", "game03 p1 small-text\n"), err);
    EXPECT_NE(err.find(":1:"), std::string::npos);
    std::remove(file.c_str());
}

TEST(Contrast, KnownPairs) {
    // Black on white is the largest ratio there is: (1 + 0.05) / (0 + 0.05) = 21. Equal colours
    // give the smallest, 1. The grey pair has a wider tolerance because 4.48 is itself a rounded
    // figure.
    EXPECT_NEAR(layout::contrastRatio(0x000000, 0xffffff), 21.0, 1e-6);
    EXPECT_NEAR(layout::contrastRatio(0x777777, 0xffffff), 4.48, 0.01);
    EXPECT_NEAR(layout::contrastRatio(0x123456, 0x123456), 1.0, 1e-9);
}

}  // namespace
