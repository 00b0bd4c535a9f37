// The art library: loading JSON art, building clips from it, refusing broken files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mh/art.h"
#include "mh/display.h"

using namespace mh;

namespace {

// Builds the path from __FILE__, so the fixtures are found beside this source file whatever
// directory the test runs in, as long as the compiler was given a path that still resolves at run
// time.
std::string fixture(const std::string& name) {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/fixtures_art/" + name;
}

// Turns a refusal into a string the tests can compare: the ArtError message, or "" when the load
// succeeded. An empty text means the file is read from the fixtures folder; otherwise the text is
// loaded directly and `file` is just the name given to it. Exceptions of other types pass through
// and fail the test.
std::string loadError(Library& lib, const std::string& file, const std::string& text) {
    try {
        if (text.empty()) lib.load(fixture(file));
        else lib.loadText(text, file);
    } catch (const ArtError& e) {
        return e.what();
    }
    return "";
}

// One broken input and the pieces its message must contain. The pieces are searched for
// separately, so their order and the words between them are not pinned.
struct BadArt {
    const char* file;
    const char* text;  // "" = read the fixture file
    std::vector<std::string> expect;
};

// Rows with an empty text need a fixture of that name, except missing.json, which must stay absent
// because its row expects a failed read. The rows named t.json carry their JSON inline and need no
// file. A new row should break one rule only, or the message may name a different field than the
// one meant.
const BadArt kBad[] = {
    {"bad_json.json", "", {"bad_json.json: bad JSON: line 2"}},
    {"unknown_symbol.json", "", {"unknown_symbol.json: symbol Room: children[1].symbol: unknown symbol \"Nope\""}},
    {"label_no_frame.json", "", {"label_no_frame.json: symbol Lock: labels.end:", "frame 8", "does not exist"}},
    {"duplicate_name.json", "", {"symbol Panel: children[1].name:", "\"b1\"", "frame 3", "children[0]"}},
    {"span_outside.json", "", {"symbol Scene: children[0].on[1]: frame 6 outside 1..4"}},
    {"wrong_type.json", "", {"symbol Item: children[0].x: expected a number"}},
    {"cycle.json", "", {"symbol", "contain each other", "A -> B -> A"}},
    {"missing.json", "", {"missing.json: cannot read"}},
    {"t.json", R"({"symbols": {"S": {"chidren": []}}})", {"t.json: symbol S: chidren: unknown key"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"on": "open", "shape": {"rect": [0,0,1,1]}}]}}})",
     {"symbol S: children[0].on: unknown label \"open\""}},
    {"t.json", R"({"symbols": {"S": {"frames": 5, "children": [{"on": [4, 2], "shape": {"rect": [0,0,1,1]}}]}}})",
     {"symbol S: children[0].on: span ends"}},
    {"t.json", R"({"symbols": {"S": {"frames": 5, "children": [{"on": [2, 3], "keys": [{"frame": 4, "x": 1}],
       "shape": {"rect": [0,0,1,1]}}]}}})",
     {"symbol S: children[0].keys[0].frame: keyframe on frame 4 outside"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"shape": {"rect": [0,0,1,1], "fill": "#12345"}}]}}})",
     {"symbol S: children[0].shape.fill: expected a colour"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"shape": [{"rect": [0,0,1,1]}, {"path": "M 0 0 X 3 3"}]}]}}})",
     {"symbol S: children[0].shape[1].path: unknown path command 'X'"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"shape": {"rect": [0,0,1]}}]}}})",
     {"children[0].shape.rect: expected an array of 4 numbers"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"symbol": "A", "text": {"text": "x"}}]}, "A": {}}})",
     {"symbol S: children[0]: a child needs exactly one of"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"text": {"ref": "hint9"}}]}}})",
     {"symbol S: children[0].text.ref: unknown text \"hint9\""}},
    {"t.json", R"({"symbols": {"W": {"frames": 2, "faces": ["1", "2", "3"]}}})", {"symbol W: frames: 3 faces"}},
    {"t.json", R"({"symbols": {"W": {"faceLabels": true, "faces": ["1", "2", "1"]}}})",
     {"symbol W: faces[2]: label \"1\" already stands on frame 1"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"clip": {"children": [{"symbol": "Gone"}]}}]}}})",
     {"symbol S: children[0].clip.children[0].symbol: unknown symbol \"Gone\""}},
    {"t.json", R"({"symbols": {"S": {"children": [{"shape": {"rect": [0,0,1,1]}, "glow": {"quality": 7}}]}}})",
     {"children[0].glow.quality"}},
    {"t.json", R"({"texts": {"hint": 3}})", {"t.json: texts.hint: expected a string"}},
    {"t.json", R"([1, 2])", {"t.json: the file must be a JSON object"}},
    {"t.json", R"({"symbols": {"S": {"frames": 0}}})", {"symbol S: frames:"}},
    {"t.json", R"({"symbols": {"S": {"stops": [2.5]}}})", {"symbol S: stops[0]: expected a whole number"}},
    {"t.json", R"({"symbols": {"S": {"frames": 5000000000, "stops": "all"}}})", {"symbol S: frames: number out of range"}},
    // Numbers the JSON reader cannot hold, and keys given twice.
    {"t.json", R"({"symbols":{"A":{"frames":1e400}}})", {"t.json: bad JSON: line 1:", "number overflow", "1e400"}},
    {"t.json", "{\"symbols\": {\n\"A\": {}}, \"texts\": {\"h\": 1e999}}", {"t.json: bad JSON: line 2:", "1e999"}},
    {"t.json", R"({"symbols": {"A": {"frames": 1}, "A": {"frames": 2}}})", {"t.json: symbols.A: symbol \"A\" defined twice"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"x": 1, "shape": {"rect": [0,0,1,1]}, "x": 2}]}}})",
     {"t.json: symbol S: children[0].x: key \"x\" given twice"}},
    {"t.json", R"({"symbols": {"S": {"frames": 2, "labels": {"a": 1, "a": 2}}}})", {"symbol S: labels.a: key \"a\" given twice"}},
    {"t.json", R"({"texts": {"hint": "a", "hint": "b"}})", {"t.json: texts.hint: key \"hint\" given twice"}},
    {"t.json", R"({"texts": {}, "texts": {}})", {"t.json: texts: key \"texts\" given twice"}},
    // Sizes and positions beyond what drawing can take.
    {"t.json", R"({"symbols": {"S": {"children": [{"text": {"text": "x", "box": [3000000, 20], "wrap": true}}]}}})",
     {"symbol S: children[0].text.box: width and height are at most 10000"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"text": {"text": "x", "size": 1e9}}]}}})",
     {"symbol S: children[0].text.size: expected a number from 0 to 1000"}},
    {"t.json", R"({"symbols": {"W": {"faceText": {"size": 5000}, "faces": ["1"]}}})", {"symbol W: faceText.size: expected a number"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"x": -1e12, "shape": {"rect": [0,0,1,1]}}]}}})",
     {"symbol S: children[0].x: expected a number from -20000 to 20000"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"shape": {"rect": [0,0,1,1]}, "keys": [{"frame": 1, "y": 3e5}]}]}}})",
     {"symbol S: children[0].keys[0].y: expected a number"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"shape": {"rect": [0, 0, 1e300, 1]}}]}}})",
     {"symbol S: children[0].shape.rect[2]: expected a number from -20000 to 20000"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"shape": {"path": "M 0 0 L 1e30 0"}}]}}})",
     {"symbol S: children[0].shape.path: coordinates lie from -20000 to 20000"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"scale": 1e6, "shape": {"rect": [0,0,1,1]}}]}}})",
     {"symbol S: children[0].scale: expected a number from -100 to 100"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"shape": {"line": [0,0,1,1], "lineWidth": 1e9}}]}}})",
     {"symbol S: children[0].shape.lineWidth: expected a number from 0 to 1000"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"shape": {"rect": [0,0,1,1]}, "glow": {"blurX": 1e7}}]}}})",
     {"symbol S: children[0].glow.blurX: expected a number from 0 to 255"}},
    {"t.json", R"({"symbols": {"S": {"frames": 20000}}})", {"symbol S: frames: number out of range (-10000 to 10000)"}},
    {"t.json", R"({"symbols": {"S": {"children": [{"on": 20000, "shape": {"rect": [0,0,1,1]}}]}}})",
     {"symbol S: children[0].on: number out of range"}},
};

// Builds well-formed JSON with 200 clips nested inside one symbol, so the refusal has to come from
// the depth check and not from a syntax error. The openings and closings must stay in equal number
// for that to hold.
TEST(ArtLoad, DeeplyNestedClipsAreRefused) {
    std::string text = R"({"symbols": {"S": )";
    for (int i = 0; i < 200; ++i) text += R"({"children": [{"clip": )";
    text += "{}";
    for (int i = 0; i < 200; ++i) text += "}]}";
    text += "}}";
    Library lib;
    EXPECT_NE(loadError(lib, "deep.json", text).find("nested more than"), std::string::npos);
}

// Loaded before every bad file so there is something to damage. The frame count of 3 matters:
// several rows define their own "A", with 1 or 2 frames for example, so still seeing 3 afterwards
// shows that the refused definition did not replace this one.
const char* kBase = R"({"symbols": {"A": {"frames": 3}, "Base": {}}, "texts": {"h": "base"}})";

TEST(ArtLoad, BrokenFilesAreRefusedNamingFileSymbolAndField) {
    for (const BadArt& c : kBad) {
        // A fresh library for each row, so whatever one row might leave behind cannot change the
        // result of the next.
        Library lib;
        lib.loadText(kBase, "base.json");
        std::string err = loadError(lib, c.file, c.text);
        // This is an ASSERT, so the first file that is wrongly accepted ends the whole test and
        // the later rows do not run. The checks below use EXPECT and let the loop go on.
        ASSERT_FALSE(err.empty()) << c.file << " " << c.text << " was accepted";
        // The message begins with the name the loader was given: the full path for a fixture read
        // with load(), the bare name for inline text.
        std::string named = *c.text ? c.file : fixture(c.file);
        // rfind with position 0 can match only at the start, so this is a "starts with" test.
        EXPECT_EQ(err.rfind(named + ": ", 0), 0u) << err;
        for (auto& e : c.expect) EXPECT_NE(err.find(e), std::string::npos) << "message: " << err << "\nwanted: " << e;
        // Nothing of a refused file is kept: not its symbols, not its texts.
        EXPECT_EQ(lib.symbols(), (std::vector<std::string>{"A", "Base"})) << c.text;
        EXPECT_EQ(lib.createAs<Clip>("A")->totalFrames(), 3) << c.text;
        EXPECT_EQ(lib.text("h"), "base") << c.text;
    }
}

// Symbols S1 .. Sn, each placing the next (Sn is empty); `inPlace` wraps each use
// in that many in-place clips.
std::string chain(int n, int inPlace = 0, int from = 1) {
    // For example, chain(2, 1) gives S1 holding {"clip": {"children": [{"symbol": "S2"}]}} and an
    // empty S2. A `from` above 1 leaves out the first symbols, which lets a second file redefine
    // just the tail of a chain that is already loaded.
    std::string t = R"({"symbols": {)";
    for (int i = from; i <= n; ++i) {
        t += "\"S" + std::to_string(i) + "\": ";
        // The last symbol places nothing and is written without a trailing comma. Another
        // reference here would point at a symbol that does not exist, and the file would be
        // refused for that instead of for its depth.
        if (i == n) {
            t += "{}";
            break;
        }
        std::string use = R"({"symbol": "S)" + std::to_string(i + 1) + "\"}";
        // Each pass wraps the result of the one before, so the symbol reference stays innermost
        // and every pass adds one clip level.
        for (int k = 0; k < inPlace; ++k) use = R"({"clip": {"children": [)" + use + "]}}";
        t += R"({"children": [)" + use + "]},";
    }
    return t + "}}";
}

// Counts steps down, not objects: a lone clip gives 0 and a chain of 64 clips gives 63. Only the
// first child is followed, which is enough because chain() places a single child at each level.
int depthOf(const DisplayObject* o) {
    int d = 0;
    while (o && o->numChildren() > 0) {
        o = o->childAt(0);
        ++d;
    }
    return d;
}

TEST(ArtLoad, NestingThroughSymbolsIsBoundedWithoutRecursion) {
    // The number of levels is symbols + (symbols - 1) * inPlace, because the last symbol places
    // nothing to wrap. So {33, 1} is 33 + 32 = 65, one over the limit, and {10, 7} is 10 + 63 =
    // 73.
    struct Case {
        int symbols, inPlace;
        bool ok;
    };
    const Case cases[] = {
        {64, 0, true},      // 64 clip levels: the limit
        {65, 0, false},
        {30000, 0, false},  // a long chain: refused, not a stack overflow
        {32, 1, true},      // 32 symbols, each use inside an in-place clip: 63 levels
        {33, 1, false},
        {10, 6, true},      // 10 symbols and 54 in-place clips: 64
        {10, 7, false},
    };
    for (const Case& c : cases) {
        Library lib;
        std::string err = loadError(lib, "chain.json", chain(c.symbols, c.inPlace));
        if (c.ok) {
            ASSERT_EQ(err, "") << c.symbols;
            auto top = lib.create("S1");
            // The level count less one, since depthOf() counts steps. For {10, 6} that is 10 + 54
            // - 1 = 63. Measuring the built tree also shows that an accepted chain is really
            // created down to its last clip.
            EXPECT_EQ(depthOf(top.get()), c.symbols + (c.symbols - 1) * c.inPlace - 1);
        } else {
            // Any symbol of the chain may be the one named, so the check stops at the "S" and
            // leaves the number open.
            EXPECT_EQ(err.rfind("chain.json: symbol S", 0), 0u) << err;
            EXPECT_NE(err.find("nested more than 64 deep"), std::string::npos) << err;
            EXPECT_TRUE(lib.symbols().empty());
        }
    }
}

TEST(ArtLoad, ARedefinitionThatNestsTooDeepIsRefusedAndTheOldOneKept) {
    // S1 .. S60 is fine; a later file making S60 a chain of ten more is not.
    Library lib;
    lib.loadText(chain(60), "common.json");
    // This file holds S60 to S70, only 11 levels taken alone. It goes too deep because S59 from
    // common.json places S60, making S1 a chain of 70. The depth check therefore has to cover the
    // symbols already loaded, not just those in the new file.
    std::string err = loadError(lib, "game.json", chain(70, 0, 60));
    EXPECT_NE(err.find("nested more than 64 deep"), std::string::npos) << err;
    EXPECT_EQ(err.rfind("game.json: ", 0), 0u) << err;
    // Still 60 means that S61 to S70 were not added, although none of them is too deep by itself.
    EXPECT_EQ(lib.symbols().size(), 60u);
    // 59 steps are 60 levels, so S60 is still the old empty symbol.
    EXPECT_EQ(depthOf(lib.create("S1").get()), 59);
    // Redefining it within the limit is fine.
    EXPECT_EQ(loadError(lib, "game.json", chain(64, 0, 60)), "");
    // S1 comes from the first file but now reaches S64 through the new S60: 64 levels, exactly the
    // limit, and so 63 steps.
    EXPECT_EQ(depthOf(lib.create("S1").get()), 63);
}

TEST(ArtLoad, OnlyRegularFilesAreRead) {
    // A FIFO would block the read for good; a folder reads as nothing.
    char tmpl[] = "/tmp/mh_art_XXXXXX";
    // mkdtemp writes the final name over the X's, so the template has to be a writable array, and
    // the path is copied into `dir` only after the call.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    // Nothing here opens the FIFO for writing, so a plain blocking open for reading would wait and
    // the test would hang instead of failing. The loader has to look at the file type first.
    ASSERT_EQ(mkfifo((dir + "/fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "/folder.json");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded below.
    std::ofstream(dir + "/good.json") << R"({"symbols": {"A": {}}})";
    Library lib;
    for (const char* f : {"fifo.json", "folder.json", "missing.json"}) {
        std::string path = dir + "/" + f;
        try {
            lib.load(path);
            // Reached only if load() returned. ADD_FAILURE records the error without leaving the
            // loop, so the other paths are still tried.
            ADD_FAILURE() << f << " was read";
        } catch (const ArtError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot read the file", 0), 0u) << e.what();
        }
    }
    EXPECT_TRUE(lib.symbols().empty());
    // The same library then loads a regular file from the same folder, so the refusals above came
    // from the kind of file and not from the folder or the library's state.
    lib.load(dir + "/good.json");
    EXPECT_EQ(lib.symbols(), std::vector<std::string>{"A"});
    std::filesystem::remove_all(dir);
}

TEST(ArtLoad, RefusedFileLeavesEarlierSymbolsUsable) {
    Library lib;
    // The new Door in game.json below is valid by itself; only Bad is broken. Door keeping 2
    // frames and the hint staying "a" shows that a file is taken as a whole or not at all.
    lib.loadText(R"({"symbols": {"Door": {"frames": 2}}, "texts": {"hint": "a"}})", "common.json");
    EXPECT_FALSE(loadError(lib, "game.json", R"({"symbols": {"Door": {"frames": 5}, "Bad": {"frames": "x"}},
                                                 "texts": {"hint": "b"}})").empty());
    auto door = lib.createAs<Clip>("Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->totalFrames(), 2);
    EXPECT_EQ(lib.text("hint"), "a");
    // Asking for an unknown symbol throws, whereas lib.text() gives an empty string for an unknown
    // name.
    EXPECT_THROW(lib.create("Nope"), ArtError);
}

// The // line is inside the literal and reaches the loader, so this also checks that comments are
// accepted, which strict JSON does not allow. The children give `on` in three forms: one label, a
// pair of labels and a plain frame number. The frame numbers checked in the test below depend on
// the labels here.
const char* kScene = R"(
// A scene with labels, stops, spans and a tweened child.
{
  "symbols": {
    "Ball": {"children": [{"name": "disc", "shape": {"circle": [0, 0, 5], "fill": "red"}}]},
    "Scene": {
      "frames": 10,
      "labels": {"start": 1, "p2": 4, "end": 10},
      "stops": ["p2", 10],
      "children": [
        {"name": "bg", "shape": {"rect": [0, 0, 800, 480], "fill": {"linear": [0, 0, 0, 480],
                                   "stops": [[0, "#fff"], [1, "#000", 0.5]]}}},
        {"name": "ball", "symbol": "Ball", "on": "start", "x": 10, "y": 20, "tween": true,
         "keys": [{"frame": 3, "x": 30, "alpha": 0.5}]},
        {"name": "label", "on": ["p2", "end"], "text": {"ref": "title", "size": 20, "bold": true,
                                                       "align": "center", "box": [200, 30], "wrap": true}},
        {"name": "gone", "on": 4, "visible": false, "shape": {"path": "M 0 0 L 10 0 Q 5 5 0 10 C 1 1 2 2 3 3 Z",
                                                             "stroke": "blue", "lineWidth": 3}}
      ]
    }
  },
  "texts": {"title": ["Room", "one"]}
})";

// The checks walk the clip from frame 1 to 4 and then back to 1, so their order matters: moving a
// step() changes which children exist at the lines after it.
TEST(ArtBuild, TimelineSpansLabelsStopsAndTweens) {
    Library lib;
    lib.loadText(kScene, "scene.json");
    auto s = lib.createAs<Clip>("Scene");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->symbolName(), "Scene");
    EXPECT_EQ(s->totalFrames(), 10);
    EXPECT_EQ(s->frameOfLabel("p2"), 4);
    const Timeline& tl = s->timeline();
    // The art lists the stops as "p2" and 10; the label has become its frame number, 4.
    EXPECT_EQ(tl.stops, (std::vector<int>{4, 10}));
    // Placements keep the order of the children array, so index 1 is the ball and 2 the label. The
    // count is asserted first because the lines below index into the list.
    ASSERT_EQ(tl.placements.size(), 4u);
    // The "start" label spans frames 1..3 (up to the frame before "p2").
    EXPECT_EQ(tl.placements[1].first, 1);
    EXPECT_EQ(tl.placements[1].last, 3);
    EXPECT_EQ(tl.placements[2].first, 4);
    // A pair of labels runs up to the frame of the second one: "end" stands on 10, so the span is
    // 4 to 10 with both ends included.
    EXPECT_EQ(tl.placements[2].last, 10);

    auto* ball = s->childByName("ball");
    ASSERT_NE(ball, nullptr);
    // This handle is kept so that disposed() can be asked after the ball has left the timeline.
    // While the old object is held, a new ball also cannot get the same address, which the last
    // comparison of this test relies on.
    auto firstBall = ball->self();
    EXPECT_EQ(ball->symbolName(), "Ball");
    EXPECT_DOUBLE_EQ(ball->x(), 10);
    EXPECT_DOUBLE_EQ(ball->y(), 20);
    EXPECT_NE(dynamic_cast<Shape*>(ball->childByName("disc")), nullptr);
    s->step();
    EXPECT_EQ(s->childByName("ball"), ball);  // same object inside its span
    EXPECT_DOUBLE_EQ(ball->x(), 20);          // halfway from frame 1 to frame 3
    // The child sets no alpha, so the tween starts from 1 and is halfway to 0.5 on frame 2. The
    // key gives no y, so y stays at 20.
    EXPECT_DOUBLE_EQ(ball->alpha(), 0.75);
    EXPECT_DOUBLE_EQ(ball->y(), 20);
    s->step();
    EXPECT_DOUBLE_EQ(ball->x(), 30);
    s->step();  // frame 4 ("p2"): stops there
    EXPECT_EQ(s->currentFrame(), 4);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->childByName("ball"), nullptr);
    auto* text = dynamic_cast<TextField*>(s->childByName("label"));
    ASSERT_NE(text, nullptr);
    // The text is written as an array in the art; its entries are lines, joined with a newline.
    EXPECT_EQ(text->text, "Room\none");
    EXPECT_DOUBLE_EQ(text->size, 20);
    EXPECT_TRUE(text->bold && text->wrap);
    EXPECT_EQ(text->align, TextField::Align::Center);
    EXPECT_DOUBLE_EQ(text->boxWidth, 200);
    auto* gone = dynamic_cast<Shape*>(s->childByName("gone"));
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(gone->visible());
    ASSERT_EQ(gone->items.size(), 1u);
    EXPECT_EQ(gone->items[0].kind, ShapeItem::Kind::Path);
    // M, L, Q, C and Z make five commands. Index 3 is the C, and v[5] is the last of its six
    // numbers, the y of the end point.
    EXPECT_EQ(gone->items[0].path.size(), 5u);
    EXPECT_EQ(gone->items[0].path[3].op, PathCmd::Op::Cubic);
    EXPECT_DOUBLE_EQ(gone->items[0].path[3].v[5], 3);
    EXPECT_DOUBLE_EQ(gone->items[0].strokeWidth, 3);
    auto* bg = dynamic_cast<Shape*>(s->childByName("bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->items[0].fill.kind, Paint::Kind::Linear);
    ASSERT_EQ(bg->items[0].fill.stops.size(), 2u);
    // The short form "#fff" has each digit doubled to give 0xFFFFFF. The optional third entry of a
    // stop is its alpha, checked on the next line.
    EXPECT_EQ(bg->items[0].fill.stops[0].color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(bg->items[0].fill.stops[1].alpha, 0.5);
    s->gotoAndStop(1);
    EXPECT_TRUE(firstBall->disposed());
    ASSERT_NE(s->childByName("ball"), nullptr);
    EXPECT_NE(s->childByName("ball"), firstBall.get());  // a new object on a new visit
}

// A class registered for a symbol: made by its factory, set up once, and its frame-1
// code runs once whether it is created directly or placed by a parent's timeline.
class Counter : public Clip {
public:
    // Static because the library creates the objects and the test has to count over all of them.
    // The counts carry on from one object to the next, so a test resets them before it creates
    // anything.
    static int setups, frame1Runs;
    void setup() override {
        ++setups;
        // setup() only registers the script, and the script does the counting. Keeping two
        // counters tells a second setup apart from a second run of frame 1.
        addFrameScript(1, [] { ++frame1Runs; });
    }
};
int Counter::setups = 0;
int Counter::frame1Runs = 0;

TEST(ArtBuild, RegisteredClassesBuildChildrenWithoutStartingThemTwice) {
    Library lib;
    lib.loadText(R"({"symbols": {"Wheel": {"class": "WheelLock", "frames": 3},
                                 "Lock": {"children": [{"name": "b1", "symbol": "Wheel"}, {"name": "b2", "symbol": "Wheel"}]},
                                 "Knob": {"frames": 2}}})",
                 "lock.json");
    // Here the name is the "class" value of the Wheel symbol, not a symbol name.
    lib.registerClass<Counter>("WheelLock");
    lib.registerClass<Counter>("Knob");  // by symbol name when the symbol names no class
    Counter::setups = Counter::frame1Runs = 0;
    auto lock = lib.createAs<Clip>("Lock");
    ASSERT_TRUE(lock);
    auto* b1 = dynamic_cast<Counter*>(lock->childByName("b1"));
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->className(), "WheelLock");
    EXPECT_EQ(b1->symbolName(), "Wheel");
    EXPECT_EQ(b1->totalFrames(), 3);
    // Lock places two wheels and is not a Counter itself, so exactly two setups are expected. A
    // third would mean that a child was started once by the factory and again by its parent.
    EXPECT_EQ(Counter::setups, 2);
    EXPECT_EQ(Counter::frame1Runs, 2);
    auto knob = lib.createAs<Counter>("Knob");
    ASSERT_TRUE(knob);
    EXPECT_EQ(knob->className(), "Knob");
    // The two runs from the wheels plus one for the Knob, which is created directly and has no
    // parent timeline.
    EXPECT_EQ(Counter::frame1Runs, 3);
    // build() makes the object without entering frame 1, while create() also starts it. The
    // timeline places children when a frame is entered, so none are there yet.
    auto plain = lib.build("Lock");
    EXPECT_EQ(dynamic_cast<Clip*>(plain.get())->className(), "");
    EXPECT_EQ(plain->numChildren(), 0);  // built, not started
}

TEST(ArtBuild, CommonSymbolsAreSharedAndCanBeReplacedByALaterFile) {
    Library lib;
    lib.loadText(R"({"symbols": {"Arrow": {"frames": 2}, "NavBar": {"children": [{"name": "left", "symbol": "Arrow"}]}},
                     "texts": {"hint": "common"}})",
                 "common/nav.json");
    lib.loadText(R"({"symbols": {"Room": {"children": [{"name": "nav", "symbol": "NavBar"}]},
                                 "Arrow": {"frames": 4}},
                     "texts": {"hint": "game"}})",
                 "game01/room.json");
    // NavBar was loaded before the second Arrow, yet its child has 4 frames below. Symbol
    // references are looked up when the clip is built, so a later file changes what earlier
    // symbols place.
    auto room = lib.createAs<Clip>("Room");
    auto* left = dynamic_cast<Clip*>(findPath(room.get(), "nav/left"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->totalFrames(), 4);
    EXPECT_EQ(lib.text("hint"), "game");
    // An unknown name gives an empty string here, although a "ref" to an unknown text inside an
    // art file is refused when the file is loaded.
    EXPECT_EQ(lib.text("none"), "");
    EXPECT_TRUE(lib.has("NavBar"));
}

TEST(ArtBuild, FacesMakeOneStoppingFramePerFace) {
    Library lib;
    lib.loadText(R"({"symbols": {
        "Dot": {"children": [{"shape": {"circle": [0, 0, 3], "fill": "black"}}]},
        "Wheel": {"faceShape": {"rect": [0, 0, 40, 50], "fill": "white", "stroke": "#333"},
                  "faceText": {"size": 20, "bold": true},
                  "faceLabels": true,
                  "faces": ["A", "B", {"text": "C", "fill": "#ff0000"}, {"fill": "blue", "label": "blue", "symbol": "Dot"}],
                  "children": [{"name": "frame", "shape": {"rect": [0, 0, 40, 50], "stroke": "black"}}]}}})",
                 "wheel.json");
    auto w = lib.createAs<Clip>("Wheel");
    ASSERT_TRUE(w);
    // The symbol gives no "frames", so the length comes from the four faces.
    EXPECT_EQ(w->totalFrames(), 4);
    EXPECT_EQ(w->timeline().stops, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(w->frameOfLabel("B"), 2);
    // With faceLabels on, a face's text becomes its label, as for "B". The last face has no text
    // and brings its own label.
    EXPECT_EQ(w->frameOfLabel("blue"), 4);
    // Returns the first text field among the direct children, or "" when the current face has
    // none. Only one face is shown at a time, so this tells which one.
    auto textOn = [&](Clip& c) -> std::string {
        for (auto& ch : c.children())
            if (auto* t = dynamic_cast<TextField*>(ch.get())) return t->text;
        return "";
    };
    EXPECT_EQ(textOn(*w), "A");
    EXPECT_NE(w->childByName("frame"), nullptr);
    EXPECT_EQ(w->childAt(w->numChildren() - 1), w->childByName("frame"));  // children stand above faces
    w->play();
    w->step();
    EXPECT_EQ(w->currentFrame(), 2);
    EXPECT_FALSE(w->isPlaying());
    EXPECT_EQ(textOn(*w), "B");
    w->gotoAndStop(3);
    // A face puts its shape at index 0 and its text at index 1, below the ordinary children. The
    // checks that follow use these positions because the face parts have no names.
    auto* bgShape = dynamic_cast<Shape*>(w->childAt(0));
    ASSERT_NE(bgShape, nullptr);
    // The face's own fill replaces the white of faceShape.
    EXPECT_EQ(bgShape->items[0].fill.color, 0xFF0000u);
    auto* text = dynamic_cast<TextField*>(w->childAt(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->align, TextField::Align::Center);
    // The text box takes its width from the 40 by 50 face shape.
    EXPECT_DOUBLE_EQ(text->boxWidth, 40);
    EXPECT_GT(text->y(), 0);  // centred in the face
    EXPECT_LT(text->y() + text->boxHeight, 50);
    w->gotoAndStop("blue");
    EXPECT_EQ(textOn(*w), "");
    // The named colour "blue" has a value of its own in this library, not 0x0000FF.
    EXPECT_EQ(dynamic_cast<Shape*>(w->childAt(0))->items[0].fill.color, 0x2050D0u);
    // This face has a symbol and no text, so the symbol stands at index 1, directly above the
    // shape.
    ASSERT_NE(dynamic_cast<Clip*>(w->childAt(1)), nullptr);
    EXPECT_EQ(w->childAt(1)->symbolName(), "Dot");
}

TEST(ArtBuild, ShapesGlowAndCompactLabels) {
    Library lib;
    lib.loadText(R"({"symbols": {"S": {"labels": ["a", "", "c"], "children": [
        {"name": "s", "scale": 2, "rotation": 90, "glow": {"color": "#0f0", "blurX": 4, "inner": true},
         "shape": [{"circle": [10, 10, 5], "fill": {"radial": [10, 10, 5], "stops": [[0, "white"], [1, "black"]]}},
                   {"polygon": [0, 0, 10, 0, 5, 8], "fill": {"color": "#123456", "alpha": 0.25}},
                   {"roundRect": [0, 0, 10, 10, 2]},
                   {"line": [0, 0, 5, 5]}]}]}}})",
                 "s.json");
    auto s = lib.createAs<Clip>("S");
    // In the array form a label's position is its frame number, and an empty string leaves that
    // frame without a label. Three entries give three frames, and "c" stands on 3.
    EXPECT_EQ(s->totalFrames(), 3);
    EXPECT_EQ(s->frameOfLabel("c"), 3);
    auto* sh = dynamic_cast<Shape*>(s->childByName("s"));
    ASSERT_NE(sh, nullptr);
    EXPECT_DOUBLE_EQ(sh->scaleX(), 2);
    EXPECT_DOUBLE_EQ(sh->scaleY(), 2);
    EXPECT_DOUBLE_EQ(sh->rotation(), 90);
    ASSERT_TRUE(sh->glow());
    EXPECT_EQ(sh->glow()->color, 0x00FF00u);
    EXPECT_DOUBLE_EQ(sh->glow()->blurX, 4);
    // The art sets only blurX, so 6 is the default for blurY and does not follow the 4.
    EXPECT_DOUBLE_EQ(sh->glow()->blurY, 6);
    EXPECT_TRUE(sh->glow()->inner);
    // An array under "shape" makes one Shape with four items in the order written, not four
    // children.
    ASSERT_EQ(sh->items.size(), 4u);
    EXPECT_EQ(sh->items[0].kind, ShapeItem::Kind::Ellipse);
    // A circle is stored as the box around it: centre 10 less radius 5 gives x = 5, and twice the
    // radius gives w = 10.
    EXPECT_DOUBLE_EQ(sh->items[0].x, 5);
    EXPECT_DOUBLE_EQ(sh->items[0].w, 10);
    EXPECT_EQ(sh->items[0].fill.kind, Paint::Kind::Radial);
    EXPECT_DOUBLE_EQ(sh->items[0].fill.r, 5);
    // The six numbers of the polygon are read in pairs, giving three points.
    EXPECT_EQ(sh->items[1].points.size(), 3u);
    EXPECT_DOUBLE_EQ(sh->items[1].fill.alpha, 0.25);
    EXPECT_EQ(sh->items[1].fill.color, 0x123456u);
    EXPECT_DOUBLE_EQ(sh->items[2].radius, 2);
    EXPECT_EQ(sh->items[3].kind, ShapeItem::Kind::Line);
    EXPECT_EQ(sh->items[3].stroke.kind, Paint::Kind::Solid);  // lines get a default stroke
}

TEST(ArtBuild, ClipsOutliveTheirLibrary) {
    DisplayObject::Ptr keep;
    {
        Library lib;
        lib.loadText(R"({"symbols": {"Dot": {}, "S": {"frames": 3, "children": [{"name": "d", "on": 3, "symbol": "Dot"}]}}})",
                     "s.json");
        // "d" is placed on frame 3 only and the clip starts on frame 1, so the child has not been
        // built when the library goes away. Giving it an earlier frame would defeat the test.
        keep = lib.create("S");
    }
    auto* s = dynamic_cast<Clip*>(keep.get());
    s->gotoAndStop(3);  // its factories are gone: nothing is built, nothing crashes
    EXPECT_EQ(s->childByName("d"), nullptr);
    EXPECT_EQ(s->currentFrame(), 3);
}

TEST(ArtLoad, CommonArtFilesLoad) {
    // Every file under assets/common is valid art, loaded in name order as modules do.
    Library lib;
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception. The loop then finds no files and the test has nothing to check.
    for (auto& e : std::filesystem::directory_iterator(MH_TEST_ASSETS "/common", ec))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    // The order of a directory listing is unspecified. One library takes all the files, so the
    // order decides which symbols are already known and which definition replaces another.
    std::sort(files.begin(), files.end());
    for (auto& f : files) EXPECT_NO_THROW(lib.load(f)) << f;
}

}  // namespace

namespace {

// The example in docs/art-format.md is valid art and builds what it describes.
TEST(ArtLoad, DocumentedExampleLoads) {
    std::string here = __FILE__;
    // Cuts at the last "/tests/" to get the project root, so this file has to stay somewhere under
    // a tests folder with docs beside it.
    std::string docPath = here.substr(0, here.rfind("/tests/")) + "/docs/art-format.md";
    std::ifstream in(docPath);
    ASSERT_TRUE(in) << docPath;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string doc = ss.str();
    // Finds the example by its opening fence together with the comment on its first line. Changing
    // either in the document makes this test fail, even if the art itself is still valid.
    size_t a = doc.find("```jsonc\n// assets/common/example.json");
    ASSERT_NE(a, std::string::npos);
    // Skips the fence line only. The // comment after it stays in the text, and the loader accepts
    // it.
    a = doc.find('\n', a) + 1;
    size_t b = doc.find("```", a);
    Library lib;
    ASSERT_NO_THROW(lib.loadText(doc.substr(a, b - a), "example.json"));
    auto door = lib.createAs<Clip>("Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->className(), "ClickDoor");
    EXPECT_NE(door->childByName("panel"), nullptr);
    door->gotoAndStop("open");
    // The panel is there on the first frame and gone on "open", where the gap takes its place, so
    // the spans in the example are checked as well as its syntax.
    EXPECT_EQ(door->childByName("panel"), nullptr);
    EXPECT_NE(door->childByName("gap"), nullptr);
    EXPECT_EQ(lib.createAs<Clip>("Wheel")->totalFrames(), 9);
    EXPECT_EQ(lib.text("hint"), "Open the door.\nTurn the wheels to 3-1-4.");
}

}  // namespace
