// The scenario runner: its line language, the trace it prints, failures naming
// the line (exit 1), malformed scripts (exit 2), run against the demo module.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "mh/ads.h"
#include "mh/loader.h"
#include "mh/stage.h"
#include "scenario.h"
#include "shell/App.h"
#include "shell/Settings.h"

using namespace mh;

namespace {

void configure() { configureModules(MH_TEST_MODULES, MH_TEST_ASSETS); }

struct Outcome {
    int rc = -1;
    std::string err;
    std::vector<std::string> trace;
    int64_t now = 0;
};

// The whole app, as `morvelhaven` starts it, with no interstitial over the menu
// and a network probe that reaches nothing.
AppStarter quietApp(std::string pushAlert = "") {
    return [pushAlert](Stage& stage) -> DisplayObject::Ptr {
        shell::AppOptions o;
        o.probeAddress = "http://127.0.0.1:9/";  // nothing listens there
        o.ads = StandInMode::Unsupported;
        o.pushAlert = pushAlert;
        return shell::createApp(stage, o);
    };
}

Outcome runText(const std::string& text, RunOptions opt = {}, AppStarter app = nullptr) {
    configure();
    std::ostringstream err, out;
    opt.err = &err;
    opt.out = &out;
    ScenarioRunner r(opt, std::move(app));
    Outcome res;
    res.rc = r.run(parseScript(text, "t.scn"));
    res.err = err.str();
    res.trace = r.trace();
    res.now = r.stage().now();
    return res;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

const char* kPlay = "load Demo\ntap playbtn\n";

// ---- the language ----

TEST(ScenarioParse, ReadsCommandsAndTheirArguments) {
    Script s = parseScript(
        "# comment\n"
        "\n"
        "  load Demo  \n"
        "drag ball -> box\n"
        "drag ball box\n"
        "expect text title   \"  two  words \"\n"
        "expect var name a b\n"
        "expect trace Internet is available\n"
        "expect label start\n"
        "expect label gameMc s3\n"
        "release\n"
        "settle\n",
        "x.scn");
    ASSERT_EQ(s.commands.size(), 10u);
    auto is = [&](size_t i, int line, const std::string& op, std::vector<std::string> args) {
        EXPECT_EQ(s.commands[i].line, line) << i;
        EXPECT_EQ(s.commands[i].op, op) << i;
        EXPECT_EQ(s.commands[i].args, args) << i;
    };
    is(0, 3, "load", {"Demo"});
    is(1, 4, "drag", {"ball", "box"});
    is(2, 5, "drag", {"ball", "box"});
    is(3, 6, "expect text", {"title", "  two  words "});
    is(4, 7, "expect var", {"name", "a b"});
    is(5, 8, "expect trace", {"Internet is available"});
    is(6, 9, "expect label", {"start"});
    is(7, 10, "expect label", {"gameMc", "s3"});
    is(8, 11, "release", {});
    is(9, 12, "settle", {});
}

TEST(ScenarioParse, RefusesMalformedLinesNamingFileAndLine) {
    std::vector<std::string> bad;
    for (const char* line :
         {"jump p1", "tap", "tap a b", "wait", "wait soon", "wait -5", "frames 1.5", "settle x", "expect",
          "expect colour x", "expect frame a 0", "expect frame a x", "expect label", "expect label a b c",
          "expect var x", "expect trace", "drag a", "drag a to b", "leave now", "shot ../out.png",
          "shot /tmp/out.png", "shot out.txt", "shot a/../../b.png", "load",
          // numbers out of their range, beyond any integer type, or not plain digits
          "frames 99999999999", "expect frame a 99999999999", "wait 999999999999", "wait 86400001",
          "settle 86400001", "frames 2592001", "expect frame a 1000001", "wait 99999999999999999999999999",
          "wait +5", "wait 5ms", "frames 0x10"}) {
        bad.push_back(line);
    }
    // A shot name is printable text: a NUL would end the name written before ".png".
    for (const std::string& shot : {std::string("notes.txt\0.png", 14), std::string("a\x1b[2J.png"),
                                    std::string("a\x7f.png"), std::string("a\xc2\x9b.png"), std::string("a\xff.png"),
                                    std::string("a\xe2\x80\xae.png")})
        bad.push_back("shot " + shot);
    for (const std::string& line : bad) {
        std::string text = "load Demo\n" + line + "\n";
        try {
            parseScript(text, "bad.scn");
            ADD_FAILURE() << "accepted: " << printable(line);
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.scn:2:"), std::string::npos) << e.what();
        }
    }
}

// Vertical tab and form feed are whitespace to the trim and the word split alike.
TEST(ScenarioParse, OneRuleForWhitespace) {
    Script s = parseScript("load Demo\n\v\n\f\n \t\v\f\r \nwait\v10\f\ntap\tplaybtn\r\n\vexpect\ftrace\va b\v\n",
                           "ws.scn");
    ASSERT_EQ(s.commands.size(), 4u);
    EXPECT_EQ(s.commands[1].op, "wait");
    EXPECT_EQ(s.commands[1].line, 5);
    EXPECT_EQ(s.commands[1].number, 10);
    EXPECT_EQ(s.commands[2].args, std::vector<std::string>{"playbtn"});
    EXPECT_EQ(s.commands[3].op, "expect trace");
    EXPECT_EQ(s.commands[3].args, std::vector<std::string>{"a b"});
}

// Numbers are read once, at the syntax check, up to their bounds inclusive.
TEST(ScenarioParse, NumbersAreCheckedOnceUpToTheirBounds) {
    struct Row {
        const char* line;
        int64_t number;
    };
    for (Row r : {Row{"wait 86400000", kMaxWaitMs}, Row{"settle 86400000", kMaxWaitMs},
                  Row{"frames 2592000", kMaxFrames}, Row{"expect frame a 1000000", kMaxFrameNumber},
                  Row{"wait 0", 0}, Row{"wait 000000000000000000000042", 42}, Row{"expect frame a 1", 1}}) {
        Script s = parseScript(std::string("load Demo\n") + r.line + "\n", "n.scn");
        ASSERT_EQ(s.commands.size(), 2u) << r.line;
        EXPECT_EQ(s.commands[1].number, r.number) << r.line;
    }
}

TEST(ScenarioParse, ALineWithNulIsShownWholeAndEscaped) {
    try {
        static const char text[] = "load Demo\ntap a\0b c\x01\n";
        parseScript(std::string(text, sizeof text - 1), "nul.scn");
        ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "nul.scn:2: wrong number of arguments: tap a\\x00b c\\x01");
    }
}

TEST(ScenarioParse, AScriptWithoutCommandsIsMalformed) {
    for (const char* text : {"", "\n\n", "# only a comment\n  \n"}) {
        try {
            parseScript(text, "empty.scn");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), "empty.scn: the script holds no commands");
        }
    }
}

TEST(ScenarioParse, PrintableKeepsTextAndEscapesEveryOtherByte) {
    struct Row {
        std::string in, out;
    };
    for (const Row& r : {Row{"tap gameMc/b3 \"x\"", "tap gameMc/b3 \"x\""},
                         Row{"caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80 \xc2\xa0", "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80 \xc2\xa0"},
                         Row{std::string("a\0b", 3), "a\\x00b"},
                         Row{"\t\r\v\f\x1b[2J\x7f", "\\x09\\x0d\\x0b\\x0c\\x1b[2J\\x7f"},
                         Row{"\xc2\x85", "\\xc2\\x85"},                  // a C1 control
                         Row{"\xc3", "\\xc3"},                          // cut short
                         Row{"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},  // overlong, surrogate
                         Row{"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
                         Row{"\xe6\x97", "\\xe6\\x97"}})
        EXPECT_EQ(printable(r.in), r.out) << r.out;
}

TEST(ScenarioFile, ExitCodesForPassFailMalformedAndUnreadable) {
    configure();
    auto dir = std::filesystem::path(::testing::TempDir()) / "mh_scenario_codes";
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    std::ostringstream err, out;
    RunOptions opt;
    opt.err = &err;
    opt.out = &out;
    EXPECT_EQ(runScenarioFile(write("ok.scn", "load Demo\nexpect label start\n"), opt), 0);
    EXPECT_EQ(runScenarioFile(write("fail.scn", "load Demo\nexpect label done\n"), opt), 1);
    EXPECT_EQ(runScenarioFile(write("bad.scn", "load Demo\nexpect nothing\n"), opt), 2);
    EXPECT_EQ(runScenarioFile((dir / "missing.scn").string(), opt), 2);
}

// ---- running ----

TEST(ScenarioRun, DemoPlaysThroughAndTracesLabelsSoundsAndLines) {
    Outcome r = runText(std::string(kPlay) +
                    "drag ball -> box\n"
                    "settle\n"
                    "expect label done\n");
    EXPECT_EQ(r.rc, 0) << r.err;
    // The module shows on the first frame; the tap, the drop and the delayed change follow.
    EXPECT_TRUE(has(r.trace, "33 label start"));
    EXPECT_TRUE(has(r.trace, "33 sound click"));
    EXPECT_TRUE(has(r.trace, "33 label play"));
    EXPECT_TRUE(has(r.trace, "33 sound drop"));
    EXPECT_TRUE(has(r.trace, "33 trace ball in box"));
    EXPECT_TRUE(has(r.trace, "833 label done"));
}

TEST(ScenarioRun, TracePrintedAsItHappensWhenAsked) {
    configure();
    std::ostringstream out, err;
    RunOptions opt;
    opt.printTrace = true;
    opt.out = &out;
    opt.err = &err;
    ScenarioRunner r(opt);
    ASSERT_EQ(r.run(parseScript("load Demo\n", "t.scn")), 0);
    r.stage().openLink("http://127.0.0.1/more");
    EXPECT_EQ(out.str(), "33 label start\n33 link http://127.0.0.1/more\n");
}

// Links of the whole app, opened by the shell's link button and by a dismissed
// push alert, reach the trace as link events; refusals stay debug-trace lines.
TEST(ScenarioRun, AppLinksAreTracedAsLinkEventsAndRefusalsAsTraceLines) {
    configure();
    std::ostringstream out, err;
    RunOptions opt;
    opt.out = &out;
    opt.err = &err;
    ScenarioRunner r(opt, quietApp("https://127.0.0.1/welcome"));
    ASSERT_EQ(r.run(parseScript("load app\n"
                                "wait 0\n"
                                "tap gameMc/nextbtn\n"
                                "wait 10\n"
                                "tap gameMc/linkbtn\n",
                                "t.scn")),
              0)
        << err.str();
    for (const char* url : {"ftp://127.0.0.1/x", "http://127.0.0.1/ok"}) r.stage().openLink(url);

    std::vector<std::string> links, traced;
    for (const auto& line : r.trace()) {
        std::string event = line.substr(line.find(' ') + 1);  // after the time
        if (event.rfind("link ", 0) == 0) links.push_back(line);
        if (event.rfind("trace link", 0) == 0) traced.push_back(line);
    }
    EXPECT_EQ(links, (std::vector<std::string>{"0 link https://127.0.0.1/welcome",
                                               "10 link " + std::string(shell::settings::android_url),
                                               "10 link http://127.0.0.1/ok"}));
    ASSERT_EQ(traced.size(), 1u) << ::testing::PrintToString(traced);
    EXPECT_EQ(traced[0].rfind("10 trace link refused: ftp://127.0.0.1/x", 0), 0u) << traced[0];
}

struct FailCase {
    const char* script;  // after loading Demo and tapping play
    const char* message;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.script; }

class ScenarioFailTest : public ::testing::TestWithParam<FailCase> {};

TEST_P(ScenarioFailTest, StopsWithExitOneAndNamesTheLine) {
    Outcome r = runText(std::string(kPlay) + GetParam().script + "\nexpect label never-reached\n");
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, std::string("t.scn:3: ") + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ScenarioFailTest,
    ::testing::Values(FailCase{"expect label start", "expect label start: label is \"play\""},
                      FailCase{"tap nothere", "tap nothere: no object at nothere"},
                      FailCase{"drag ball nothere", "drag ball nothere: no object at nothere"},
                      FailCase{"expect frame ball/x 1", "expect frame ball/x 1: no object at ball/x"},
                      FailCase{"expect frame box 2", "expect frame box 2: frame is 1"},
                      FailCase{"expect frame title 1", "expect frame title 1: title is not a clip"},
                      FailCase{"expect var ballInBox true", "expect var ballInBox true: ballInBox is false"},
                      FailCase{"expect var misses 2", "expect var misses 2: misses is 0"},
                      FailCase{"expect var missing 0", "expect var missing 0: missing is absent"},
                      FailCase{"expect visible playbtn", "expect visible playbtn: no object at playbtn"},
                      FailCase{"expect hidden ball", "expect hidden ball: it is visible"},
                      FailCase{"expect absent ball", "expect absent ball: it is there"},
                      FailCase{"expect text title Demo Room",
                               "expect text title Demo Room: text is \"Drag the ball into the box\""},
                      FailCase{"expect text box 1", "expect text box 1: box is not a text field"},
                      FailCase{"expect sound drop", "expect sound drop: not played since the last command"},
                      FailCase{"expect trace ball in box",
                               "expect trace ball in box: not traced since the last command"},
                      FailCase{"load ../Demo", "load ../Demo: ../Demo is not a module name"},
                      FailCase{"load DemoThrows", "load DemoThrows: module DemoThrows failed to load"},
                      FailCase{"load app", "load app: this build has no app to start"},
                      FailCase{"expect text title a\x01\x1b[2Jb",
                               "expect text title a\\x01\\x1b[2Jb: text is \"Drag the ball into the box\""}));

TEST(ScenarioRun, ExpectationsSeeWhatHappenedSinceTheLastAction) {
    // Several expects look at the same action; the next action starts afresh.
    EXPECT_EQ(runText("load Demo\ntap playbtn\nexpect sound click\nexpect label play\nexpect sound click\n").rc, 0);
    Outcome r = runText("load Demo\ntap playbtn\nwait 10\nexpect sound click\n");
    EXPECT_EQ(r.rc, 1) << r.err;
}

TEST(ScenarioRun, PathsStartAtTheModuleRootOrWithSlashAtTheStage) {
    Outcome r = runText(std::string(kPlay) +
                    "expect visible /module/demo/ball\n"
                    "expect label /module/demo play\n"
                    "expect text /module/demo/title Drag the ball into the box\n"
                    "tap /module/demo/ball\n");
    EXPECT_EQ(r.rc, 0) << r.err;
}

TEST(ScenarioRun, SettleWaitsForTweensDelaysAndInputThenStops) {
    // A missed drop: the ball bounces back in 400 ms.
    Outcome miss = runText(std::string(kPlay) + "drag ball title\nsettle\nexpect var misses 1\n");
    EXPECT_EQ(miss.rc, 0) << miss.err;
    EXPECT_GE(miss.now, 33 + 400);
    EXPECT_LE(miss.now, 33 + 400 + 34);
    // A drop: input is off and a delay runs until the done screen shows.
    Outcome drop = runText(std::string(kPlay) + "drag ball box\nsettle\nexpect label done\n");
    EXPECT_EQ(drop.rc, 0) << drop.err;
    EXPECT_LE(drop.now, 33 + 800 + 34);
    // Calm already: no time passes. Its limit holds when the scene never calms.
    EXPECT_EQ(runText("load Demo\nsettle\n").now, 33);
    EXPECT_EQ(runText(std::string(kPlay) + "drag ball box\nsettle 200\n").now, 33 + 200);
}

TEST(ScenarioRun, PointerCommandsGoThroughTheHitTest) {
    // press and release on the play button make a tap; a press on the wall does not.
    EXPECT_EQ(runText("load Demo\npress playbtn\nexpect label start\nrelease\nexpect label play\n").rc, 0);
    Outcome r = runText("load Demo\npress title\nrelease playbtn\nexpect label start\n");
    EXPECT_EQ(r.rc, 0) << r.err;
    // A press, a move and a release by hand are a drag.
    EXPECT_EQ(runText(std::string(kPlay) + "press ball\nmove box\nrelease\nexpect var ballInBox true\n").rc, 0);
    // hover lets one frame pass; leave takes the pointer off the stage.
    Outcome h = runText("load Demo\nhover playbtn\nleave\n");
    EXPECT_EQ(h.rc, 0);
    EXPECT_EQ(h.now, 67);
}

// The menu shows three tiles of its carousel: tile 4 waits to the right of the
// stage until the carousel turns. Aims at it fail, naming the path, until then.
TEST(ScenarioAim, ObjectsWithTheirCentreOffTheStageCannotBeAimedAt) {
    const std::string menu = "load app\nwait 0\ntap gameMc/nextbtn\nwait 10\n";
    for (const char* line : {"tap gameMc/b4", "press gameMc/b4", "drag gameMc/b4 -> gameMc/b1",
                             "drag gameMc/b1 -> gameMc/b4", "move gameMc/b4"}) {
        Outcome r = runText(menu + line + "\n", {}, quietApp());
        EXPECT_EQ(r.rc, 1) << line;
        EXPECT_EQ(r.err, std::string("t.scn:5: ") + line + ": gameMc/b4 has its centre outside the stage\n");
    }
    Outcome turned = runText(menu + "tap gameMc/btn2\nsettle\ntap gameMc/b4\nexpect label gameMc s4\n", {}, quietApp());
    EXPECT_EQ(turned.rc, 0) << turned.err;
}

// Seven objects in a bar of six slots: the bar shows the newest, so the first sits
// outside the bar's window (its mask) until the bar is scrolled back.
TEST(ScenarioAim, ObjectsOutsideTheirMaskCannotBeAimedAt) {
    std::string take = "load Fixture\ntap playbtn\nwait 700\nsettle\ntap pMc11\n";
    for (const char* o : {"key1", "plate", "bulb1", "bulb2", "mag", "round1", "round2"})
        take += std::string("tap ") + o + "\nsettle\n";
    const int next = 20;  // the line after the pickups
    for (const char* line : {"tap invMc/mc/key1", "press invMc/mc/key1", "drag invMc/mc/key1 -> back_btn"}) {
        Outcome r = runText(take + line + "\n");
        EXPECT_EQ(r.rc, 1) << line;
        EXPECT_EQ(r.err, "t.scn:" + std::to_string(next) + ": " + line +
                             ": invMc/mc/key1 has its centre outside its mask\n");
    }
    // Scrolled back, the first is in reach and the newest is out of it.
    Outcome back = runText(take + "expect visible invMc/mc/round2\nhover invMc/Lbtn\nwait 1000\nleave\n"
                                  "press invMc/mc/key1\nrelease\ntap invMc/mc/round2\n");
    EXPECT_EQ(back.rc, 1);
    EXPECT_EQ(back.err, "t.scn:" + std::to_string(next + 6) +
                            ": tap invMc/mc/round2: invMc/mc/round2 has its centre outside its mask\n");
}

TEST(ScenarioRun, ShotWritesAPngOfTheStage) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "mh_scenario_shots";
    std::filesystem::remove_all(dir);
    RunOptions opt;
    opt.shotsDir = dir.string();
    Outcome r = runText("load Demo\nshot sub/start.png\n", opt);
    ASSERT_EQ(r.rc, 0) << r.err;
    std::ifstream png(dir / "sub" / "start.png", std::ios::binary);
    char sig[8] = {};
    png.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A shot whose write fails halfway (here at a file size limit, in a child process
// of its own) leaves the shot that was there whole, and no temporary file behind.
TEST(ScenarioRun, AFailedShotLeavesThePreviousOne) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "mh_scenario_failed_shot";
    std::filesystem::remove_all(dir);
    RunOptions opt;
    opt.shotsDir = dir.string();
    ASSERT_EQ(runText("load Demo\nshot start.png\n", opt).rc, 0);
    const std::string good = readAll(dir / "start.png");
    ASSERT_GT(good.size(), 2048u);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(20);  // a child that hangs ends and fails the test
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &lim);
        Outcome r = runText("load Demo\ntap playbtn\nshot start.png\n", opt);
        _exit(r.rc == 1 && r.err.find("t.scn:3: shot start.png: cannot write ") == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed shot was not reported";
    EXPECT_EQ(readAll(dir / "start.png"), good);
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"start.png"});
}

}  // namespace

namespace {

// A module whose code throws once it runs ends the run with exit 1 after the
// command in which it threw, naming the line and the module; the rest of the
// script does not run.
TEST(ScenarioRun, ModuleThatThrowsLaterEndsTheRunNamingLineAndModule) {
    Outcome delay = runText("load DemoLate\ntap delay\nwait 500\nexpect label never-reached\n");
    EXPECT_EQ(delay.rc, 1);
    EXPECT_EQ(delay.err, "t.scn:3: wait 500: module DemoLate stopped: thrown from the delay\n");
    Outcome handler = runText("load DemoLate\ntap handler\nwait 500\n");
    EXPECT_EQ(handler.rc, 1);
    EXPECT_EQ(handler.err, "t.scn:2: tap handler: module DemoLate stopped: thrown from the handler\n");
}

}  // namespace
