// The art library: loading JSON art, building clips from it, refusing broken files.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mh/art.h"
#include "mh/display.h"
#include "mh/limits.h"

using namespace mh;
using namespace mh::art;  // the limits

namespace {

// Cuts __FILE__ at its last slash, so fixtures are found beside the source as the compiler was
// given its path. The folder a test is started from matters only if that path is relative.
std::string fixture(const std::string& name) {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/fixtures_art/" + name;
}

// Gives the message of the ArtError a load throws, or "" when the load succeeds. An empty `text`
// asks for a read from disk: a name starting with '/' is used as it stands, any other goes through
// fixture(). With text given, `file` is only the name used in messages and no disk is touched. An
// exception of another type is not caught and fails the calling test.
std::string loadError(Library& lib, const std::string& file, const std::string& text) {
    try {
        if (text.empty()) lib.load(file[0] == '/' ? file : fixture(file));
        else lib.loadText(text, file);
    } catch (const ArtError& e) {
        return e.what();
    }
    return "";
}

// One input that must be refused. Plain pointers suffice because each row is made of string
// literals.
struct BadArt {
    const char* file;
    const char* text;  // "" = read the fixture file
    // Each fragment must occur somewhere in the message; their order is not checked. Splitting a
    // message leaves the wording between the fragments free to change.
    std::vector<std::string> expect;
};

// Rows are loaded over kBase. In the expected messages array positions count from 0 while frames
// count from 1, so children[1] is the second child but frame 1 is the first frame. Inline rows
// share the name t.json, and a row that breaks one rule keeps the rest of its art valid, so that
// no other check answers first.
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
    // A rotation tweened between the ends of a double would overflow to NaN.
    {"t.json", R"({"symbols": {"S": {"frames": 3, "children": [{"rotation": -1e308, "tween": true,
       "shape": {"rect": [0,0,1,1]}, "keys": [{"frame": 3, "rotation": 1e308}]}]}}})",
     {"symbol S: children[0].rotation: expected a number from -36000 to 36000"}},
    {"t.json", R"({"symbols": {"S": {"frames": 3, "children": [{"shape": {"rect": [0,0,1,1]}, "keys": [{"frame": 3, "rotation": 36001}]}]}}})",
     {"symbol S: children[0].keys[0].rotation: expected a number from -36000 to 36000"}},
};

// 200 in-place clips, one inside the other, all within a single symbol. The brackets are balanced,
// so the refusal has to come from the depth check and not from a JSON syntax error.
TEST(ArtLoad, DeeplyNestedClipsAreRefused) {
    std::string text = R"({"symbols": {"S": )";
    for (int i = 0; i < 200; ++i) text += R"({"children": [{"clip": )";
    // The innermost clip is empty; the second loop then closes the child, the list and the clip
    // for each level opened above, and the final pair closes "symbols" and the document.
    text += "{}";
    for (int i = 0; i < 200; ++i) text += "}]}";
    text += "}}";
    Library lib;
    EXPECT_NE(loadError(lib, "deep.json", text).find("nested more than"), std::string::npos);
}

// What the library holds before each refused load. A has 3 frames and h reads "base", values the
// inline bad rows do not use for them, so a leftover from a refused file would show as a changed
// count or text.
const char* kBase = R"({"symbols": {"A": {"frames": 3}, "Base": {}}, "texts": {"h": "base"}})";

// Runs each kBad row against its own library and checks three things: the load fails, the message
// starts with the file's name and holds each wanted fragment, and the base content is unchanged.
TEST(ArtLoad, BrokenFilesAreRefusedNamingFileSymbolAndField) {
    for (const BadArt& c : kBad) {
        // A new library for each row keeps one row's outcome from affecting the next.
        Library lib;
        lib.loadText(kBase, "base.json");
        std::string err = loadError(lib, c.file, c.text);
        // An ASSERT in the loop ends the whole test at the first accepted row, so the rows after
        // it are not tried in that run.
        ASSERT_FALSE(err.empty()) << c.file << " " << c.text << " was accepted";
        // Fixture rows are loaded by full path and the message repeats that path; inline rows are
        // named just as passed to loadText.
        std::string named = *c.text ? c.file : fixture(c.file);
        // rfind with position 0 can match only at the start, which makes this a prefix test
        // without scanning the whole message.
        EXPECT_EQ(err.rfind(named + ": ", 0), 0u) << err;
        for (auto& e : c.expect) EXPECT_NE(err.find(e), std::string::npos) << "message: " << err << "\nwanted: " << e;
        // Nothing of a refused file is kept: not its symbols, not its texts.
        EXPECT_EQ(lib.symbols(), (std::vector<std::string>{"A", "Base"})) << c.text;
        // Building A again shows that the old definition is still usable, beyond its name being
        // listed.
        EXPECT_EQ(lib.createAs<Clip>("A")->totalFrames(), 3) << c.text;
        EXPECT_EQ(lib.text("h"), "base") << c.text;
    }
}

// Reserves the full size first, since some callers ask for tens of thousands of copies.
std::string repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// A symbol S holding one text field with the given text (JSON-escaped by the caller).
std::string textArt(const std::string& text) {
    // The text lands between JSON quotes unchanged, so a line break has to arrive as the two
    // characters backslash and n.
    return R"({"symbols": {"S": {"children": [{"text": {"text": ")" + text + R"("}}]}}})";
}

// Children of S named c0, c1, ..., each a small rectangle.
std::string childrenArt(int n) {
    // The children carry no "name", so the rule on names used once per frame plays no part and the
    // count alone decides the outcome.
    std::string t = R"({"symbols": {"S": {"children": [)";
    for (int i = 0; i < n; ++i) t += std::string(i ? "," : "") + R"({"shape": {"rect": [0,0,1,1]}})";
    return t + "]}}}";
}

// All n labels stand on frame 1, which is allowed, so S needs no "frames". For n = 1001 the names
// run from l0 to l1000, and the expected message names l999: it is the last of them in string
// order, where l1000 comes before l101.
std::string labelsArt(int n) {
    std::string t = R"({"symbols": {"S": {"labels": {)";
    for (int i = 0; i < n; ++i) t += std::string(i ? "," : "") + "\"l" + std::to_string(i) + "\": 1";
    return t + "}}}}";
}

// Each face has the same text. That is accepted because faceLabels is not set; with it the second
// "f" would clash as a label before the count mattered.
std::string facesArt(int n) {
    std::string t = R"({"symbols": {"W": {"faces": [)";
    for (int i = 0; i < n; ++i) t += std::string(i ? "," : "") + "\"f\"";
    return t + "]}}}";
}

// Owns its strings, unlike BadArt, because most of the texts are put together at run time.
struct Sized {
    const char* what;
    std::string text;
    std::string error;  // "" = accepted
};

// Counts and lengths at their limits are taken; one more is refused, naming the file
// and the field, and leaves the library as it was.
TEST(ArtLoad, CountsAndLengthsAreCappedNamingTheField) {
    // The doubled backslash leaves a JSON escape in the string, which the JSON reader turns into
    // one real line break. A raw newline inside a JSON string would be a syntax error.
    const std::string line = "x\\n";  // one line of text, as JSON
    // Pairs of cases around each limit. 499 breaks and a last "x" make 500 lines and pass; 500
    // breaks make 501, as the empty line after the last break counts. The accent U+0301 takes two
    // bytes in UTF-8, so 8193 of them are 16386 bytes and exceed 16 KB though they are far fewer
    // characters. A text given as an array is measured after joining: 501 entries are 501 lines,
    // and 16384 bytes plus a break and a "w" are too many.
    const Sized cases[] = {
        {"children", childrenArt(kMaxChildren), ""},
        {"children", childrenArt(kMaxChildren + 1), "t.json: symbol S: children: at most 2000 children in a symbol"},
        {"labels", labelsArt(kMaxLabels), ""},
        {"labels", labelsArt(kMaxLabels + 1), "t.json: symbol S: labels.l999: at most 1000 labels in a symbol"},
        {"faces", facesArt(kMaxFaces), ""},
        {"faces", facesArt(kMaxFaces + 1), "t.json: symbol W: faces: at most 1000 faces"},
        {"text", textArt(std::string(kMaxTextBytes, 'w')), ""},
        // One long word, wrapped: its layout grows faster than its length.
        {"text", textArt(std::string(200 << 10, 'w')), "t.json: symbol S: children[0].text.text: a text is at most 16 KB long"},
        {"text", textArt(repeat("\\u0301", kMaxTextBytes / 2 + 1)), "children[0].text.text: a text is at most 16 KB"},
        {"lines", textArt(repeat(line, kMaxTextLines - 1) + "x"), ""},
        {"lines", textArt(repeat(line, kMaxTextLines)), "t.json: symbol S: children[0].text.text: a text has at most 500 lines"},
        {"lines", textArt(repeat("x\\r\\n", kMaxTextLines - 1)), ""},  // CR LF is one break
        {"lines", textArt(repeat("x\\r", kMaxTextLines)), "a text has at most 500 lines"},
        {"lines", textArt(repeat("x\\u2029", kMaxTextLines)), "a text has at most 500 lines"},
        {"lines", textArt(repeat("x\\u000b", kMaxTextLines)), "a text has at most 500 lines"},
        {"named text", R"({"texts": {"h": ")" + repeat(line, kMaxTextLines) + R"("}})", "t.json: texts.h: a text has at most 500 lines"},
        {"joined text", R"({"texts": {"h": [)" + repeat(R"("x",)", kMaxTextLines) + R"("x"]}})", "t.json: texts.h: a text has at most 500 lines"},
        {"joined text", R"({"texts": {"h": [")" + std::string(kMaxTextBytes, 'w') + R"(", "w"]}})", "t.json: texts.h: a text is at most 16 KB"},
        {"face text", R"({"symbols": {"W": {"faces": [")" + std::string(kMaxTextBytes + 1, 'w') + R"("]}}})",
         "t.json: symbol W: faces[0]: a text is at most 16 KB"},
        {"face text", R"({"symbols": {"W": {"faces": [{"text": ")" + repeat(line, kMaxTextLines) + R"("}]}}})",
         "t.json: symbol W: faces[0].text: a text has at most 500 lines"},
        {"font", R"({"symbols": {"S": {"children": [{"text": {"text": "x", "font": ")" + std::string(kMaxFontBytes, 'f') + R"("}}]}}})", ""},
        // Thousands of family names, each one tried in turn.
        {"font", R"({"symbols": {"S": {"children": [{"text": {"text": "x", "font": ")" + repeat("a,", 40000) + R"("}}]}}})",
         "t.json: symbol S: children[0].text.font: a font description is at most 256 bytes long"},
        {"font", R"({"symbols": {"W": {"faceText": {"font": ")" + std::string(kMaxFontBytes + 1, 'f') + R"("}, "faces": ["1"]}}})",
         "t.json: symbol W: faceText.font: a font description is at most 256 bytes"},
        {"rotation", R"({"symbols": {"S": {"children": [{"rotation": -36000, "shape": {"rect": [0,0,1,1]}}]}}})", ""},
        {"file", std::string(kMaxArtFileBytes + 1, ' '), "t.json: the file is larger than 16 MB"},
        {"file", "{}" + std::string(kMaxArtFileBytes - 2, ' '), ""},
    };
    for (const Sized& c : cases) {
        // The base file is loaded first here as well, so a refusal can be shown to leave it in
        // place.
        Library lib;
        lib.loadText(kBase, "base.json");
        std::string err = loadError(lib, "t.json", c.text);
        if (c.error.empty()) {
            EXPECT_EQ(err, "") << c.what;
            // For an accepted case the empty message is the whole check. The lines below look at a
            // refusal and at the library it left unchanged.
            continue;
        }
        EXPECT_NE(err.find(c.error), std::string::npos) << c.what << "\nmessage: " << err << "\nwanted: " << c.error;
        // Several expected errors start at the field and not at the file name, so the file prefix
        // is checked on its own.
        EXPECT_EQ(err.rfind("t.json: ", 0), 0u) << err;
        EXPECT_EQ(lib.symbols(), (std::vector<std::string>{"A", "Base"})) << c.what;
        EXPECT_EQ(lib.text("h"), "base") << c.what;
    }
}

// The JSON reader takes a NUL for the end of the text; the junk after it would be
// ignored where the same junk without the NUL is refused.
TEST(ArtLoad, ANulByteAnywhereIsRefusedNamingTheFile) {
    using namespace std::string_literals;
    // The s suffix builds each string with its full length. A plain literal would be cut at the
    // NUL: the first case would become valid JSON, and the third would become empty, which
    // loadError takes as a request to read from disk.
    const std::string cases[] = {
        "{\"symbols\": {\"A\": {}}}\0 junk"s,
        "{\"symbols\": {\n\"A\": {\"children\": [{\"text\": {\"text\": \"a\0b\"}}]}}}"s,
        "\0"s,
    };
    for (const std::string& text : cases) {
        Library lib;
        std::string err = loadError(lib, "t.json", text);
        EXPECT_EQ(err.rfind("t.json: bad JSON: line ", 0), 0u) << err;
        EXPECT_NE(err.find("a NUL byte"), std::string::npos) << err;
        // No base file is loaded in this test, so an empty list means that nothing was taken from
        // the part before the NUL.
        EXPECT_TRUE(lib.symbols().empty());
    }
    Library lib;
    EXPECT_NE(loadError(lib, "t.json", "{\"symbols\": {}}\n\n\0"s).find("line 3: a NUL byte"), std::string::npos);
}

TEST(ArtLoad, AFileLargerThanTheLimitIsRefusedBeforeItIsRead) {
    // mkdtemp needs the name to end in six X and overwrites them in place, so `dir` holds the real
    // folder name once it returns.
    std::string dir = ::testing::TempDir() + "mh_art_size_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::string path = dir + "/huge.json";
    {
        // The unnamed stream is closed at the end of the statement, so the file exists and is
        // flushed before truncate changes its length.
        std::ofstream(path) << "{}";
    }
    // Sparse: 2 GB on the file system's word, nothing on its disk.
    ASSERT_EQ(truncate(path.c_str(), off_t(2) << 30), 0);
    Library lib;
    try {
        lib.load(path);
        // ADD_FAILURE records the failure and carries on, so the temporary folder is still removed
        // below.
        ADD_FAILURE() << "a 2 GB file was read";
    } catch (const ArtError& e) {
        // load() words its size error differently from loadText(), which says "the file is larger
        // than 16 MB". The whole message is compared here, path included.
        EXPECT_EQ(std::string(e.what()), path + ": cannot read the file: it is larger than 16 MB");
    }
    std::filesystem::remove_all(dir);
}

// The hostile inputs kept for the fuzz targets, read as a module reads its files:
// each is refused naming the file, the symbol and the field.
TEST(ArtLoad, FuzzRegressionInputsAreRefusedNamingTheFile) {
    std::string here = __FILE__;
    // Goes up to the folder that holds "tests" by cutting at the last "/tests/" of the source
    // path, then down to the fuzz inputs. With an absolute source path the result starts with '/',
    // so loadError uses it as it is and does not look among the fixtures.
    std::string dir = here.substr(0, here.rfind("/tests/")) + "/tests/fuzz/regression/art/";
    const std::pair<const char*, const char*> cases[] = {
        {"rotation_tween_overflow.json", "symbol S: children[0].rotation: expected a number from -36000 to 36000"},
        {"nul_ends_document.json", "bad JSON: line 2: a NUL byte"},
        {"long_font_list.json", "symbol S: children[0].text.font: a font description is at most 256 bytes"},
        {"symbol_defined_twice.json", "defined twice"},
        {"deep_in_place_clips.json", "nested more than 64 deep"},
        {"symbol_chain_30000.json", "nested more than 64 deep"},
    };
    for (auto& [file, want] : cases) {
        Library lib;
        // The empty text makes loadError call load(), so these inputs pass through the file
        // reading as well as the parser.
        std::string err = loadError(lib, dir + file, "");
        EXPECT_EQ(err.rfind(dir + file + ": ", 0), 0u) << err;
        EXPECT_NE(err.find(want), std::string::npos) << file << ": " << err;
    }
}

// Instance names: two children of one name clash where their spans overlap, found
// whatever their order in the file and however far apart they stand.
TEST(ArtLoad, AnInstanceNameIsUsedOncePerFrame) {
    // The spans of several children that are all named "a", and the clash expected between them.
    struct Case {
        const char* spans;  // "on" of children named "a", in file order
        const char* error;  // "" = accepted
    };
    // The message blames the child later in the file and gives the first frame both share. In the
    // last case children[3] covers 3 to 8; it meets children[2] (4 to 5) on frame 4 and
    // children[0] (7 to 9) on frame 7, so frame 4 and children[2] are reported. In the second
    // refused case the later child starts earlier, on frame 1, yet is still the one blamed, on
    // frame 5.
    const Case cases[] = {
        {"[1, 3], [4, 6], [7, 9]", ""},
        {"[1, 3], [3, 6]", "children[1].name: instance name \"a\" is already used on frame 3 by children[0]"},
        {"[5, 6], [1, 10]", "children[1].name: instance name \"a\" is already used on frame 5 by children[0]"},
        // The clash is with the first, long child, not with the one just before.
        {"[1, 10], [2, 3], [5, 6]", "children[1].name: instance name \"a\" is already used on frame 2 by children[0]"},
        {"[2, 3], [1, 10]", "children[1].name: instance name \"a\" is already used on frame 2 by children[0]"},
        {"[7, 9], [1, 2], [4, 5], [3, 8]", "children[3].name: instance name \"a\" is already used on frame 4 by children[2]"},
    };
    for (const Case& c : cases) {
        // Ten frames cover every span in the table, so no case fails for a span outside the
        // timeline.
        std::string t = R"({"symbols": {"S": {"frames": 10, "children": [)";
        std::string spans = c.spans;
        // Cuts the list at its brackets, making one child for each "[first, last]". The first
        // bracket is at index 0, so `at` is 0 only for the first child, and that decides whether a
        // comma goes in front. A list starting with a space would get a stray leading comma.
        for (size_t at = 0; (at = spans.find('[', at)) != std::string::npos;) {
            size_t end = spans.find(']', at);
            t += std::string(at ? "," : "") + R"({"name": "a", "on": )" + spans.substr(at, end - at + 1) +
                 R"(, "shape": {"rect": [0,0,1,1]}})";
            // Continues from the closing bracket, so the next search finds the following span and
            // the loop ends when none is left.
            at = end;
        }
        t += "]}}}";
        Library lib;
        std::string err = loadError(lib, "t.json", t);
        if (!*c.error) {
            EXPECT_EQ(err, "") << c.spans;
            continue;
        }
        // Compares the whole message, so the index, the frame and the other child must all be
        // right.
        EXPECT_EQ(err, std::string("t.json: symbol S: ") + c.error) << c.spans;
    }
}

TEST(ArtBuild, StopsAndLabelSpans) {
    Library lib;
    lib.loadText(R"({"symbols": {"S": {"frames": 9, "labels": {"a": 2, "b": 2, "c": 6},
                                       "stops": [6, 3, "a", 3, "c", 6, 9, 9],
                                       "children": [{"name": "x", "on": "b", "shape": {"rect": [0,0,1,1]}},
                                                    {"name": "y", "on": ["a", "c"], "shape": {"rect": [0,0,1,1]}}]}}})",
                 "s.json");
    auto s = lib.createAs<Clip>("S");
    // Labels become frames, then the list is sorted and repeats are dropped: "a" is 2 and "c" is
    // 6, so 6, 3, 2, 3, 6, 6, 9, 9 becomes 2, 3, 6, 9.
    EXPECT_EQ(s->timeline().stops, (std::vector<int>{2, 3, 6, 9}));
    // A reference into the clip's timeline; `s` has to stay alive while it is used.
    const auto& p = s->timeline().placements;
    EXPECT_EQ(p[0].first, 2);  // two labels on one frame: the span runs to the next label
    EXPECT_EQ(p[0].last, 5);
    // A pair of labels runs from the frame of the first to the end of the span of the second. No
    // label follows "c", so its span ends at the last frame, 9.
    EXPECT_EQ(p[1].first, 2);
    EXPECT_EQ(p[1].last, 9);
}

// Art bounds every keyframe value; a timeline built in code may not, and its
// tweens stay finite all the same.
TEST(ArtBuild, TweensBetweenTheEndsOfADoubleStayFinite) {
    // Builds the timeline by hand, past the limits of the art loader, which would refuse these
    // values.
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 3;
    Placement p;
    p.first = 1;
    p.last = 3;
    // The placement needs a factory, as the clip creates the child itself when the play position
    // enters the span.
    p.make = [] { return std::make_shared<Shape>(); };
    Keyframe k0, k1;
    // The difference between the two ends is 2e308, more than a double can hold (about 1.8e308). A
    // tween computed as start + (end - start) * t would therefore give infinity, while weighting
    // each end by itself stays in range.
    k0.rotation = k0.x = -1e308;
    k0.tween = true;
    k1.frame = 3;
    k1.rotation = k1.x = 1e308;
    p.keys = {k0, k1};
    tl->placements.push_back(p);
    auto c = std::make_shared<Clip>(tl);
    // A clip made directly has not been started, unlike one that comes from Library::create().
    c->start();
    c->gotoAndStop(2);
    ASSERT_EQ(c->numChildren(), 1);
    // Frame 2 is halfway between the keys on frames 1 and 3: half of -1e308 plus half of 1e308 is
    // 0.
    EXPECT_DOUBLE_EQ(c->childAt(0)->rotation(), 0);
    EXPECT_DOUBLE_EQ(c->childAt(0)->x(), 0);
}

// Lists the direct children in stacking order, the lowest first. Comparing whole lists checks
// order and membership together.
std::vector<std::string> namesOf(const Clip& c) {
    std::vector<std::string> out;
    for (auto& ch : c.children()) out.push_back(ch->name());
    return out;
}

// A child entering the timeline goes just above the timeline children of lower
// slots, wherever code has moved them, and below what code added.
TEST(ArtBuild, EnteringChildrenStandAboveTheirLowerSlots) {
    Library lib;
    lib.loadText(R"({"symbols": {"S": {"frames": 2, "children": [
        {"name": "bg", "shape": {"rect": [0,0,1,1]}},
        {"name": "a", "on": 2, "shape": {"rect": [0,0,1,1]}},
        {"name": "b", "shape": {"rect": [0,0,1,1]}},
        {"name": "c", "on": 2, "shape": {"rect": [0,0,1,1]}}]}}})",
                 "s.json");
    auto s = lib.createAs<Clip>("S");
    // "a" and "c" are placed on frame 2 only, so frame 1 holds just slots 0 and 2.
    EXPECT_EQ(namesOf(*s), (std::vector<std::string>{"bg", "b"}));
    auto overlay = std::make_shared<Shape>();
    overlay->setName("overlay");
    s->addChild(overlay);
    // Moves "b" under "bg", so the stacking no longer follows the slots: b, bg, overlay. This is
    // what makes the next check tell slot order from list position.
    s->setChildIndex(s->childByName("b"), 0);
    s->gotoAndStop(2);
    // "a" (slot 1) goes above "bg" (slot 0), the one lower slot present. "c" (slot 3) goes above
    // the highest of bg, a and b, which is now "a". Neither passes the overlay, which code added.
    EXPECT_EQ(namesOf(*s), (std::vector<std::string>{"b", "bg", "a", "c", "overlay"}));

    // Many entering at once, between many that stay: in slot order.
    const int n = kMaxChildren;
    std::string t = R"({"symbols": {"M": {"frames": 2, "children": [)";
    for (int i = 0; i < n; ++i)
        t += std::string(i ? "," : "") + R"({"name": "c)" + std::to_string(i) + "\"" + (i % 2 ? R"(, "on": 2)" : "") +
             R"(, "shape": {"rect": [0,0,1,1]}})";
    lib.loadText(t + "]}}}", "m.json");
    auto m = lib.createAs<Clip>("M");
    EXPECT_EQ(m->numChildren(), n / 2);
    m->gotoAndStop(2);
    ASSERT_EQ(m->numChildren(), n);
    // ASSERT stops at the first child out of place; otherwise one shift could print up to 2000
    // failures.
    for (int i = 0; i < n; ++i) ASSERT_EQ(m->childAt(i)->name(), "c" + std::to_string(i));
}

// Symbols S1 .. Sn, each placing the next (Sn is empty); `inPlace` wraps each use
// in that many in-place clips.
std::string chain(int n, int inPlace = 0, int from = 1) {
    std::string t = R"({"symbols": {)";
    for (int i = from; i <= n; ++i) {
        t += "\"S" + std::to_string(i) + "\": ";
        if (i == n) {
            // The last symbol ends the list without a comma, which JSON would refuse.
            t += "{}";
            break;
        }
        std::string use = R"({"symbol": "S)" + std::to_string(i + 1) + "\"}";
        // Each pass wraps what is there already, so the use of the next symbol ends up innermost.
        for (int k = 0; k < inPlace; ++k) use = R"({"clip": {"children": [)" + use + "]}}";
        t += R"({"children": [)" + use + "]},";
    }
    return t + "}}";
}

// Counts the levels below `o` by following the first child only, which is enough for chains with
// one child per clip. A chain of 64 clips gives 63, as the top one is not counted; null gives 0.
int depthOf(const DisplayObject* o) {
    int d = 0;
    while (o && o->numChildren() > 0) {
        o = o->childAt(0);
        ++d;
    }
    return d;
}

TEST(ArtLoad, NestingThroughSymbolsIsBoundedWithoutRecursion) {
    struct Case {
        int symbols, inPlace;
        bool ok;
    };
    // The number of levels is symbols + (symbols - 1) * inPlace, since the last symbol uses
    // nothing and so adds no in-place clips. 33 symbols with one clip each make 33 + 32 = 65, one
    // too many; 10 symbols with seven make 10 + 63 = 73.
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
            // create() also starts the clip, so the children exist and can be counted. build()
            // would give a clip without any.
            auto top = lib.create("S1");
            // The formula for the levels, less one for the top clip that depthOf leaves out.
            EXPECT_EQ(depthOf(top.get()), c.symbols + (c.symbols - 1) * c.inPlace - 1);
        } else {
            // Checks only that some symbol of the chain is named; which one is left open.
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
    // The new file holds S60 to S70, just 11 levels and fine by itself. Only together with S1 to
    // S59 from the first file does it reach 70.
    std::string err = loadError(lib, "game.json", chain(70, 0, 60));
    EXPECT_NE(err.find("nested more than 64 deep"), std::string::npos) << err;
    EXPECT_EQ(err.rfind("game.json: ", 0), 0u) << err;
    // Still 60 symbols: S61 to S70, which were new in the refused file, have not been kept either.
    EXPECT_EQ(lib.symbols().size(), 60u);
    EXPECT_EQ(depthOf(lib.create("S1").get()), 59);
    // Redefining it within the limit is fine.
    EXPECT_EQ(loadError(lib, "game.json", chain(64, 0, 60)), "");
    // S60 to S64 replace the old end, which gives 64 levels in all, exactly the limit.
    EXPECT_EQ(depthOf(lib.create("S1").get()), 63);
}

// Each file is checked against the depths the library keeps for what it already
// holds; a file changes the depth of the symbols that use what it redefines, also
// through symbols of other, later files.
TEST(ArtLoad, NestingIsCheckedAcrossManyFiles) {
    Library lib;
    lib.loadText(chain(60), "common.json");  // S1 .. S60: 60 levels
    // Fifty symbols in fifty files, each one level above S1 and so 61 levels deep. Their depth has
    // to follow when S60 is changed later.
    for (int i = 0; i < 50; ++i)
        lib.loadText(R"({"symbols": {"T)" + std::to_string(i) + R"(": {"children": [{"symbol": "S1"}]}}})",
                     "t" + std::to_string(i) + ".json");
    // U, its in-place clip and T7 are three levels on top of the 60 of the chain.
    EXPECT_EQ(loadError(lib, "u.json", R"({"symbols": {"U": {"children": [{"clip": {"children": [{"symbol": "T7"}]}}]}}})"), "");
    // U (63 levels) holds T7, T7 holds S1: S60 made two levels longer is too deep for U.
    std::string err = loadError(lib, "game.json", chain(62, 0, 60));
    // S60 now leads to S61 and S62, two levels more, so U would have 65. The T symbols would have
    // 63 and stay within the limit, which is why U is the one named, though game.json does not
    // mention it.
    EXPECT_EQ(err.rfind("game.json: symbol U: children: clips nested more than 64 deep (65 levels)", 0), 0u) << err;
    // One level more brings U to 64, which is still allowed.
    EXPECT_EQ(loadError(lib, "game.json", chain(61, 0, 60)), "");
    // S61 came from a later file; making it longer reaches U through S60 all the same.
    err = loadError(lib, "game2.json", chain(62, 0, 61));
    EXPECT_NE(err.find("symbol U: children: clips nested more than 64 deep"), std::string::npos) << err;
    // A symbol that no longer uses another is no longer lengthened by it.
    EXPECT_EQ(loadError(lib, "game3.json", R"({"symbols": {"T7": {}}})"), "");
    // S1 now reaches S63 and is 63 levels deep; the remaining T symbols have 64, the limit. This
    // would fail if U were still counted through T7.
    EXPECT_EQ(loadError(lib, "game4.json", chain(63, 0, 61)), "");
    EXPECT_EQ(depthOf(lib.create("S1").get()), 62);
    // A loop closed by a later file, through a symbol of an earlier one.
    err = loadError(lib, "loop.json", R"({"symbols": {"S63": {"children": [{"symbol": "T8"}]}}})");
    EXPECT_NE(err.find("loop.json: symbol "), std::string::npos) << err;
    EXPECT_NE(err.find("contain each other"), std::string::npos) << err;
}

// Checks three rules for a folder: its files are taken in name order, only .json files count, and
// too many of them are refused before any is loaded.
TEST(ArtLoad, AFolderIsReadInNameOrderWithinTheFileLimit) {
    std::string dir = ::testing::TempDir() + "mh_art_folder_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    // Written before 10_common.json on purpose, so reading in order of creation would give a
    // different Door.
    std::ofstream(dir + "/20_game.json") << R"({"symbols": {"Door": {"frames": 4}, "Room": {"children": [{"symbol": "Door"}]}}})";
    std::ofstream(dir + "/10_common.json") << R"({"symbols": {"Door": {"frames": 2}}})";
    std::ofstream(dir + "/notes.txt") << "not art";
    Library lib;
    // Two files are counted; notes.txt is passed over and causes no error.
    EXPECT_EQ(lib.loadFolder(dir), 2u);
    // 20_game.json comes second by name, so its Door with 4 frames replaces the one with 2.
    EXPECT_EQ(lib.createAs<Clip>("Door")->totalFrames(), 4);
    // A folder that does not exist counts as empty and does not throw.
    EXPECT_EQ(lib.loadFolder(dir + "/missing"), 0u);

    // The folder already has two .json files, so this adds 254 to reach exactly 256.
    for (int i = 0; i < kMaxFilesPerFolder - 2; ++i)
        std::ofstream(dir + "/x" + std::to_string(i) + ".json") << R"({"symbols": {"X)" + std::to_string(i) + R"(": {}}})";
    Library full;
    EXPECT_EQ(full.loadFolder(dir), size_t(kMaxFilesPerFolder));
    // One small valid file more makes 257, so the count is the only reason to refuse the folder.
    std::ofstream(dir + "/one_more.json") << "{}";
    Library over;
    try {
        over.loadFolder(dir);
        ADD_FAILURE() << "a folder of too many files was read";
    } catch (const ArtError& e) {
        EXPECT_EQ(std::string(e.what()), dir + ": more than 256 art files in one folder");
    }
    // The count is checked before loading, so not even the first 256 files are in the library.
    EXPECT_TRUE(over.symbols().empty());
    std::filesystem::remove_all(dir);
}

TEST(ArtLoad, OnlyRegularFilesAreRead) {
    // A FIFO would block the read for good; a folder reads as nothing.
    std::string dir = ::testing::TempDir() + "mh_art_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    // Opening a FIFO for reading waits until something opens it for writing, and nothing here
    // does. If load() opened it in the ordinary way, this test would hang and not fail.
    ASSERT_EQ(mkfifo((dir + "/fifo.json").c_str(), 0600), 0);
    // A folder with the .json ending shows that the name alone does not make something readable.
    std::filesystem::create_directory(dir + "/folder.json");
    std::ofstream(dir + "/good.json") << R"({"symbols": {"A": {}}})";
    Library lib;
    for (const char* f : {"fifo.json", "folder.json", "missing.json"}) {
        std::string path = dir + "/" + f;
        try {
            lib.load(path);
            ADD_FAILURE() << f << " was read";
        } catch (const ArtError& e) {
            // Only the start is compared, so the reason that follows may differ between a FIFO, a
            // folder and a missing file.
            EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot read the file", 0), 0u) << e.what();
        }
    }
    EXPECT_TRUE(lib.symbols().empty());
    // The same library still loads a valid file after three refusals.
    lib.load(dir + "/good.json");
    EXPECT_EQ(lib.symbols(), std::vector<std::string>{"A"});
    std::filesystem::remove_all(dir);
}

TEST(ArtLoad, RefusedFileLeavesEarlierSymbolsUsable) {
    Library lib;
    lib.loadText(R"({"symbols": {"Door": {"frames": 2}}, "texts": {"hint": "a"}})", "common.json");
    // The new Door and the new hint are valid in themselves; only "Bad" is wrong. Neither may be
    // applied, so a file is taken as a whole or not at all.
    EXPECT_FALSE(loadError(lib, "game.json", R"({"symbols": {"Door": {"frames": 5}, "Bad": {"frames": "x"}},
                                                 "texts": {"hint": "b"}})").empty());
    auto door = lib.createAs<Clip>("Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->totalFrames(), 2);
    EXPECT_EQ(lib.text("hint"), "a");
    // An unknown symbol throws on create(), whereas an unknown text is just "".
    EXPECT_THROW(lib.create("Nope"), ArtError);
}

// One scene covering most of what a child can be. The // line inside the string is part of the
// input, so the loader has to accept comments in its JSON.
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

// Walks the scene frame by frame. The steps depend on each other: each check relies on the frame
// the calls before it have reached.
TEST(ArtBuild, TimelineSpansLabelsStopsAndTweens) {
    Library lib;
    lib.loadText(kScene, "scene.json");
    auto s = lib.createAs<Clip>("Scene");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->symbolName(), "Scene");
    EXPECT_EQ(s->totalFrames(), 10);
    EXPECT_EQ(s->frameOfLabel("p2"), 4);
    const Timeline& tl = s->timeline();
    EXPECT_EQ(tl.stops, (std::vector<int>{4, 10}));
    ASSERT_EQ(tl.placements.size(), 4u);
    // The "start" label spans frames 1..3 (up to the frame before "p2").
    EXPECT_EQ(tl.placements[1].first, 1);
    EXPECT_EQ(tl.placements[1].last, 3);
    EXPECT_EQ(tl.placements[2].first, 4);
    EXPECT_EQ(tl.placements[2].last, 10);

    auto* ball = s->childByName("ball");
    ASSERT_NE(ball, nullptr);
    // Holds the first ball alive after it leaves the timeline. The raw pointer `ball` could not be
    // used then, and the checks at the end still ask this object for its state.
    auto firstBall = ball->self();
    EXPECT_EQ(ball->symbolName(), "Ball");
    EXPECT_DOUBLE_EQ(ball->x(), 10);
    EXPECT_DOUBLE_EQ(ball->y(), 20);
    EXPECT_NE(dynamic_cast<Shape*>(ball->childByName("disc")), nullptr);
    // To frame 2, the middle of the tween from frame 1 to frame 3.
    s->step();
    EXPECT_EQ(s->childByName("ball"), ball);  // same object inside its span
    EXPECT_DOUBLE_EQ(ball->x(), 20);          // halfway from frame 1 to frame 3
    // Alpha goes from its default 1 to 0.5, so halfway it is 0.75. The key on frame 3 gives no y,
    // and y keeps its 20.
    EXPECT_DOUBLE_EQ(ball->alpha(), 0.75);
    EXPECT_DOUBLE_EQ(ball->y(), 20);
    s->step();
    EXPECT_DOUBLE_EQ(ball->x(), 30);
    s->step();  // frame 4 ("p2"): stops there
    EXPECT_EQ(s->currentFrame(), 4);
    EXPECT_FALSE(s->isPlaying());
    // The span of the ball ended on frame 3, so arriving on frame 4 removes it.
    EXPECT_EQ(s->childByName("ball"), nullptr);
    auto* text = dynamic_cast<TextField*>(s->childByName("label"));
    ASSERT_NE(text, nullptr);
    // The text comes through "ref" from the "texts" table, where an array is joined with line
    // breaks.
    EXPECT_EQ(text->text(), "Room\none");
    EXPECT_DOUBLE_EQ(text->size(), 20);
    EXPECT_TRUE(text->bold() && text->wrap());
    EXPECT_EQ(text->align(), TextField::Align::Center);
    EXPECT_DOUBLE_EQ(text->boxWidth(), 200);
    auto* gone = dynamic_cast<Shape*>(s->childByName("gone"));
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(gone->visible());
    ASSERT_EQ(gone->items().size(), 1u);
    EXPECT_EQ(gone->items()[0].kind, ShapeItem::Kind::Path);
    // M, L, Q, C and Z make five commands. Index 3 is the cubic C, and v[5] is the last of its six
    // numbers, the y of its end point.
    EXPECT_EQ(gone->items()[0].path.size(), 5u);
    EXPECT_EQ(gone->items()[0].path[3].op, PathCmd::Op::Cubic);
    EXPECT_DOUBLE_EQ(gone->items()[0].path[3].v[5], 3);
    EXPECT_DOUBLE_EQ(gone->items()[0].strokeWidth, 3);
    auto* bg = dynamic_cast<Shape*>(s->childByName("bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->items()[0].fill.kind, Paint::Kind::Linear);
    ASSERT_EQ(bg->items()[0].fill.stops.size(), 2u);
    // The short form #fff doubles each digit and gives FFFFFF.
    EXPECT_EQ(bg->items()[0].fill.stops[0].color, 0xFFFFFFu);
    // The optional third entry of a gradient stop is its alpha.
    EXPECT_DOUBLE_EQ(bg->items()[0].fill.stops[1].alpha, 0.5);
    s->gotoAndStop(1);
    EXPECT_TRUE(firstBall->disposed());
    ASSERT_NE(s->childByName("ball"), nullptr);
    // The comparison means something because firstBall still holds the old object: had it been
    // freed, the new one could have got the same address.
    EXPECT_NE(s->childByName("ball"), firstBall.get());  // a new object on a new visit
}

// A class registered for a symbol: made by its factory, set up once, and its frame-1
// code runs once whether it is created directly or placed by a parent's timeline.
class Counter : public Clip {
public:
    // Static because the clips are made inside the library, where the test cannot hand them
    // anything. The values outlast a test, so a test using them has to reset them first.
    static int setups, frame1Runs;
    void setup() override {
        ++setups;
        // The script touches only a static counter and captures nothing, so it does not depend on
        // how long the clip lives.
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
    // Registered after the file was loaded, so the class is looked up when a clip is built and not
    // while the art is read.
    lib.registerClass<Counter>("WheelLock");
    lib.registerClass<Counter>("Knob");  // by symbol name when the symbol names no class
    // Set to zero before the first clip is created, since the checks below count from here.
    Counter::setups = Counter::frame1Runs = 0;
    auto lock = lib.createAs<Clip>("Lock");
    ASSERT_TRUE(lock);
    auto* b1 = dynamic_cast<Counter*>(lock->childByName("b1"));
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->className(), "WheelLock");
    EXPECT_EQ(b1->symbolName(), "Wheel");
    EXPECT_EQ(b1->totalFrames(), 3);
    // One setup for each of b1 and b2. Both also ran their frame-1 script once; starting a child
    // by itself and again through its parent would give 4 runs.
    EXPECT_EQ(Counter::setups, 2);
    EXPECT_EQ(Counter::frame1Runs, 2);
    auto knob = lib.createAs<Counter>("Knob");
    ASSERT_TRUE(knob);
    EXPECT_EQ(knob->className(), "Knob");
    // Created directly, the knob adds exactly one run to the two before.
    EXPECT_EQ(Counter::frame1Runs, 3);
    auto plain = lib.build("Lock");
    // Lock names no class and none is registered under its name, so it is a plain Clip with an
    // empty class name.
    EXPECT_EQ(dynamic_cast<Clip*>(plain.get())->className(), "");
    EXPECT_EQ(plain->numChildren(), 0);  // built, not started
}

TEST(ArtBuild, CommonSymbolsAreSharedAndCanBeReplacedByALaterFile) {
    Library lib;
    lib.loadText(R"({"symbols": {"Arrow": {"frames": 2}, "NavBar": {"children": [{"name": "left", "symbol": "Arrow"}]}},
                     "texts": {"hint": "common"}})",
                 "common/nav.json");
    // Replaces Arrow, which NavBar from the first file already uses. NavBar itself is not repeated
    // here.
    lib.loadText(R"({"symbols": {"Room": {"children": [{"name": "nav", "symbol": "NavBar"}]},
                                 "Arrow": {"frames": 4}},
                     "texts": {"hint": "game"}})",
                 "game01/room.json");
    auto room = lib.createAs<Clip>("Room");
    auto* left = dynamic_cast<Clip*>(findPath(room.get(), "nav/left"));
    ASSERT_NE(left, nullptr);
    // The arrow inside NavBar has the 4 frames of the later file, so a use follows the current
    // definition of a name and not the one that stood when the using file was loaded.
    EXPECT_EQ(left->totalFrames(), 4);
    EXPECT_EQ(lib.text("hint"), "game");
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
    // "frames" is not given; the four faces set the length, and each face frame also becomes a
    // stop.
    EXPECT_EQ(w->totalFrames(), 4);
    EXPECT_EQ(w->timeline().stops, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(w->frameOfLabel("B"), 2);
    // A "label" on a face supplies its label where there is no text to take it from.
    EXPECT_EQ(w->frameOfLabel("blue"), 4);
    // Text of the first text field among the direct children, or "" if there is none. Fields
    // nested deeper are not looked at.
    auto textOn = [&](Clip& c) -> std::string {
        for (auto& ch : c.children())
            if (auto* t = dynamic_cast<TextField*>(ch.get())) return t->text();
        return "";
    };
    EXPECT_EQ(textOn(*w), "A");
    EXPECT_NE(w->childByName("frame"), nullptr);
    EXPECT_EQ(w->childAt(w->numChildren() - 1), w->childByName("frame"));  // children stand above faces
    // The clip had stopped on frame 1, a stop itself, so it has to be set playing before step()
    // can move it.
    w->play();
    w->step();
    EXPECT_EQ(w->currentFrame(), 2);
    EXPECT_FALSE(w->isPlaying());
    EXPECT_EQ(textOn(*w), "B");
    w->gotoAndStop(3);
    // From the bottom up, a face is its shape, then its text, and then come the ordinary children;
    // indexes 0 and 1 rely on that order.
    auto* bgShape = dynamic_cast<Shape*>(w->childAt(0));
    ASSERT_NE(bgShape, nullptr);
    // The fill of the third face replaces the white of faceShape for this frame only.
    EXPECT_EQ(bgShape->items()[0].fill.color, 0xFF0000u);
    auto* text = dynamic_cast<TextField*>(w->childAt(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->align(), TextField::Align::Center);
    // The text box takes its width from the 40 wide face rectangle, and being centred is the
    // default for face text.
    EXPECT_DOUBLE_EQ(text->boxWidth(), 40);
    EXPECT_GT(text->y(), 0);  // centred in the face
    EXPECT_LT(text->y() + text->boxHeight(), 50);
    w->gotoAndStop("blue");
    EXPECT_EQ(textOn(*w), "");
    // The colour name "blue" has a value of its own in art files and is not 0000FF.
    EXPECT_EQ(dynamic_cast<Shape*>(w->childAt(0))->items()[0].fill.color, 0x2050D0u);
    // The fourth face has a symbol and no text, so the symbol stands at index 1, right above the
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
    // Labels given as an array stand for one frame each, so three entries make three frames. The
    // empty one takes up frame 2 without naming it, which puts "c" on frame 3.
    EXPECT_EQ(s->totalFrames(), 3);
    EXPECT_EQ(s->frameOfLabel("c"), 3);
    auto* sh = dynamic_cast<Shape*>(s->childByName("s"));
    ASSERT_NE(sh, nullptr);
    // A single "scale" sets both directions.
    EXPECT_DOUBLE_EQ(sh->scaleX(), 2);
    EXPECT_DOUBLE_EQ(sh->scaleY(), 2);
    EXPECT_DOUBLE_EQ(sh->rotation(), 90);
    ASSERT_TRUE(sh->glow());
    EXPECT_EQ(sh->glow()->color, 0x00FF00u);
    EXPECT_DOUBLE_EQ(sh->glow()->blurX, 4);
    // Only blurX is given, so blurY keeps its default of 6.
    EXPECT_DOUBLE_EQ(sh->glow()->blurY, 6);
    EXPECT_TRUE(sh->glow()->inner);
    ASSERT_EQ(sh->items().size(), 4u);
    EXPECT_EQ(sh->items()[0].kind, ShapeItem::Kind::Ellipse);
    // A circle is stored as an ellipse by its bounding box: centre 10 less radius 5 gives x = 5,
    // and the width is twice the radius, 10.
    EXPECT_DOUBLE_EQ(sh->items()[0].x, 5);
    EXPECT_DOUBLE_EQ(sh->items()[0].w, 10);
    EXPECT_EQ(sh->items()[0].fill.kind, Paint::Kind::Radial);
    EXPECT_DOUBLE_EQ(sh->items()[0].fill.r, 5);
    // Six numbers are read as three x, y pairs.
    EXPECT_EQ(sh->items()[1].points.size(), 3u);
    EXPECT_DOUBLE_EQ(sh->items()[1].fill.alpha, 0.25);
    EXPECT_EQ(sh->items()[1].fill.color, 0x123456u);
    EXPECT_DOUBLE_EQ(sh->items()[2].radius, 2);
    EXPECT_EQ(sh->items()[3].kind, ShapeItem::Kind::Line);
    EXPECT_EQ(sh->items()[3].stroke.kind, Paint::Kind::Solid);  // lines get a default stroke
}

TEST(ArtBuild, ClipsOutliveTheirLibrary) {
    // Declared outside the block so that the clip lives on after the library is destroyed.
    DisplayObject::Ptr keep;
    {
        Library lib;
        lib.loadText(R"({"symbols": {"Dot": {}, "S": {"frames": 3, "children": [{"name": "d", "on": 3, "symbol": "Dot"}]}}})",
                     "s.json");
        // "d" is placed on frame 3 only and does not exist yet, so going there later has to ask
        // for it to be built with the library gone.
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
    // With an error code the iterator does not throw for a missing folder; it starts at its end,
    // and the test then has nothing to load.
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(MH_TEST_ASSETS "/common", ec))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    // A directory iterator gives its entries in no fixed order, so sorting is needed for the same
    // result on every run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) EXPECT_NO_THROW(lib.load(f)) << f;
}

}  // namespace

namespace {

// The example in docs/art-format.md is valid art and builds what it describes.
TEST(ArtLoad, DocumentedExampleLoads) {
    std::string here = __FILE__;
    // Needs "/tests/" in the source path; the docs folder is its neighbour.
    std::string docPath = here.substr(0, here.rfind("/tests/")) + "/docs/art-format.md";
    std::ifstream in(docPath);
    ASSERT_TRUE(in) << docPath;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string doc = ss.str();
    // Looks for the opening fence together with the comment on its next line, which picks this
    // block out from any other jsonc block.
    size_t a = doc.find("```jsonc\n// assets/common/example.json");
    ASSERT_NE(a, std::string::npos);
    // Moves past the fence line. The // comment after it stays in the text and is accepted as a
    // comment.
    a = doc.find('\n', a) + 1;
    // The search starts inside the block, so the first fence found is the one that closes it.
    size_t b = doc.find("```", a);
    Library lib;
    ASSERT_NO_THROW(lib.loadText(doc.substr(a, b - a), "example.json"));
    auto door = lib.createAs<Clip>("Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->className(), "ClickDoor");
    EXPECT_NE(door->childByName("panel"), nullptr);
    door->gotoAndStop("open");
    // The panel is there on frame 1 and gone at "open", where the gap takes its place.
    EXPECT_EQ(door->childByName("panel"), nullptr);
    EXPECT_NE(door->childByName("gap"), nullptr);
    EXPECT_EQ(lib.createAs<Clip>("Wheel")->totalFrames(), 9);
    EXPECT_EQ(lib.text("hint"), "Open the door.\nTurn the wheels to 3-1-4.");
}

}  // namespace
