// The scenario runner: its line language, the trace it prints, failures naming
// the line (exit 1), malformed scripts (exit 2), run against the demo module.
#include <gtest/gtest.h>

#include <algorithm>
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

Outcome runText(const std::string& text, RunOptions opt = {}) {
    configure();
    std::ostringstream err, out;
    opt.err = &err;
    opt.out = &out;
    ScenarioRunner r(opt);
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
    for (const char* line :
         {"jump p1", "tap", "tap a b", "wait", "wait soon", "wait -5", "frames 1.5", "settle x", "expect",
          "expect colour x", "expect frame a 0", "expect frame a x", "expect label", "expect label a b c",
          "expect var x", "expect trace", "drag a", "drag a to b", "leave now", "shot ../out.png",
          "shot /tmp/out.png", "shot out.txt", "shot a/../../b.png", "load"}) {
        std::string text = std::string("load Demo\n") + line + "\n";
        try {
            parseScript(text, "bad.scn");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.scn:2:"), std::string::npos) << e.what();
        }
    }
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
    ScenarioRunner r(opt, [](Stage& stage) -> DisplayObject::Ptr {
        shell::AppOptions o;
        o.probeAddress = "http://127.0.0.1:9/";  // nothing listens there
        o.ads = StandInMode::Unsupported;      // no interstitial over the menu
        o.pushAlert = "https://127.0.0.1/welcome";
        return shell::createApp(stage, o);
    });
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
                      FailCase{"load app", "load app: this build has no app to start"}));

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

}  // namespace
