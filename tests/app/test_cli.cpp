// The real binary meets bad arguments, unreadable or malformed scripts and a broken
// shell art file with a clear word and the right exit status; none of these rows
// needs a display (DISPLAY is unset, so nothing can open a window).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/xvfb.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    int rc = -1;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of the test's own (tests run in parallel).
fs::path workDir() {
    const auto* t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(t->test_suite_name()) + "." + t->name();
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path d = fs::path(::testing::TempDir()) / "mh_cli" / name;
    fs::create_directories(d);
    return d;
}

// How long a run of the app may take before it is ended (SIGALRM, exit 142): a
// run that hangs fails its test in seconds instead of at the suite's time limit.
constexpr unsigned kRunSeconds = 60;

// Runs morvelhaven with the arguments, stdout and stderr apart: without a display,
// or with `display` (":N", a private Xvfb's) set. With `stdoutTo` its standard
// output goes there instead (/dev/full: a disk that is full).
Result runApp(const std::vector<std::string>& args, const std::string& display = "",
              unsigned seconds = kRunSeconds, const std::string& stdoutTo = "") {
    fs::path outFile = stdoutTo.empty() ? workDir() / "stdout" : fs::path(stdoutTo), errFile = workDir() / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr)) _exit(127);
        alarm(seconds);  // kept across exec
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        std::vector<std::string> cmd{MH_APP_BIN};
        cmd.insert(cmd.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : cmd) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Result r;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid)
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (stdoutTo.empty()) r.out = slurp(outFile);
    r.err = slurp(errFile);
    return r;
}

fs::path writeFile(const std::string& name, const std::string& bytes) {
    fs::path p = workDir() / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

// A copy of the shell's art in which one field of the intro is broken.
fs::path brokenShellAssets() {
    fs::path root = workDir() / "assets";
    fs::remove_all(root);
    fs::create_directories(root / "shell");
    for (auto& f : fs::directory_iterator(fs::path(MH_TEST_ASSETS) / "shell"))
        fs::copy_file(f.path(), root / "shell" / f.path().filename());
    std::string text = slurp(root / "shell" / "intro.json");
    auto at = text.find("\"frames\": 226");
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) text.replace(at, 13, "\"frames\": \"many\"");
    std::ofstream(root / "shell" / "intro.json", std::ios::binary) << text;
    return root;
}

bool hasControlBytes(const std::string& s) {
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
    return false;
}

struct CliCase {
    const char* name;
    std::vector<std::string> args;
    int rc;
    std::vector<std::string> errHas;  // each appears on stderr
    bool usage;                       // the usage follows the message on stderr
};

void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

class CliTest : public ::testing::TestWithParam<CliCase> {};

TEST_P(CliTest, AnswersWithAClearWord) {
    const CliCase& c = GetParam();
    Result r = runApp(c.args);
    EXPECT_EQ(r.rc, c.rc) << r.err;
    for (auto& s : c.errHas) EXPECT_NE(r.err.find(s), std::string::npos) << "wanted: " << s << "\nstderr:\n" << r.err;
    EXPECT_EQ(r.err.find("usage:") != std::string::npos, c.usage) << r.err;
    if (c.usage) {
        EXPECT_LT(r.err.find(c.errHas.front()), r.err.find("usage:")) << "the message comes first";
    }
    EXPECT_FALSE(hasControlBytes(r.err)) << r.err;
    EXPECT_EQ(r.out, "");
}

const std::string kDemo = std::string(MH_SOURCE_DIR) + "/tests/scenarios/demo.scn";

INSTANTIATE_TEST_SUITE_P(
    Rows, CliTest,
    ::testing::Values(
        CliCase{"ScriptIsADirectory", {"--headless", "--script", MH_SOURCE_DIR "/tests"}, 2,
                {MH_SOURCE_DIR "/tests: ", "directory"}, false},
        CliCase{"ScriptIsEmpty", {"--headless", "--script", "/dev/null"}, 2, {"/dev/null: ", "no commands"}, false},
        CliCase{"ScriptNeverEnds", {"--headless", "--script", "/dev/zero"}, 2, {"/dev/zero: ", "16 MB"}, false},
        CliCase{"ScriptMissing", {"--headless", "--script", "/nonexistent/x.scn"}, 2, {"/nonexistent/x.scn: "}, false},
        CliCase{"SizeTooLargeHeadless",
                {"--size", "16384x16384", "--headless", "--script", kDemo}, 2, {"16384x16384", "8192"}, true},
        CliCase{"SizeTooLargeWithoutDisplay", {"--size", "8193x600"}, 2, {"8193x600"}, true},
        CliCase{"SizeZero", {"--size", "0x0"}, 2, {"--size 0x0"}, true},
        CliCase{"SizeNotASize", {"--size", "big"}, 2, {"--size big"}, true},
        CliCase{"AdsModeUnknown", {"--ads", "maybe"}, 2, {"--ads", "maybe"}, true},
        CliCase{"PushModeUnknown", {"--push", "often", "--headless", "--script", kDemo}, 2, {"--push", "often"}, true},
        CliCase{"UnknownFlag", {"--frobnicate"}, 2, {"unknown option --frobnicate"}, true},
        CliCase{"ValueMissing", {"--headless", "--script"}, 2, {"--script needs a value"}, true},
        CliCase{"HeadlessWithoutScript", {"--headless"}, 2, {"--headless needs --script"}, true},
        CliCase{"ScriptWithoutHeadless", {"--script", kDemo}, 2, {"--script runs only with --headless"}, true},
        CliCase{"ControlBytesInAFlagAreEscaped", {"--ads", "x\x1b[2Jy"}, 2, {"x\\x1b[2Jy"}, true}),
    [](const ::testing::TestParamInfo<CliCase>& i) { return std::string(i.param.name); });

TEST(Cli, HelpGoesToStdoutWithExitZero) {
    for (const char* flag : {"--help", "-h"}) {
        Result r = runApp({flag});
        EXPECT_EQ(r.rc, 0) << flag;
        EXPECT_EQ(r.out.rfind("usage: morvelhaven", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("--ads MODE"), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "") << flag;
    }
}

// A binary file: the bad line is shown whole and escaped, never as raw bytes.
TEST(Cli, BinaryScriptIsMalformedAndShownEscaped) {
    static const char head[] = "\x7f" "ELF\x02\x01\x00\x00\x1b[31m\x07\xff\xfe";
    std::string bytes = std::string(head, sizeof head - 1) + "\nload Demo\n";
    fs::path script = writeFile("binary.scn", bytes);
    Result r = runApp({"--headless", "--script", script.string()});
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.err, script.string() + ":1: unknown command: \\x7fELF\\x02\\x01\\x00\\x00\\x1b[31m\\x07\\xff\\xfe\n");
}

// Links from outside (a push alert's) through the real binary: only an http or
// https address with a proper host and port opens; the others leave a trace line.
TEST(Cli, PushAlertLinksNeedAProperHostAndPort) {
    struct Row {
        const char* url;
        std::string traced;
    };
    const Row rows[] = {
        {"http://[", "trace alert text not opened as a link: http://[ (unclosed [ in the host)"},
        {"http://x:99999999/", "trace alert text not opened as a link: http://x:99999999/ (the port is not a number from 1 to 65535)"},
        {"http://a b/", "trace alert text not opened as a link: http://a b/"},
        {"http://127.0.0.1:8080/news", "link http://127.0.0.1:8080/news"},
        // Browsers would open evil.example; raw C1 and direction marks would reach
        // the terminal: refused, and shown escaped.
        {"http://evil.example\\@good.example/",
         "trace alert text not opened as a link: http://evil.example\\@good.example/ (a character a link holds only "
         "percent-encoded: \\)"},
        {"http://a.b/\xc2\x9b" "31m", "trace alert text not opened as a link: http://a.b/\\xc2\\x9b31m (a character "
                                   "outside ASCII, not percent-encoded)"},
        {"http://a.b/\x9b", "trace alert text not opened as a link: http://a.b/\\x9b ("},
        {"http://a.b/\xe2\x80\xae" "x", "trace alert text not opened as a link: http://a.b/\\xe2\\x80\\xaex ("},
    };
    fs::path script = writeFile("alert.scn", "load app\nwait 1000\n");
    for (const Row& r : rows) {
        Result res = runApp({"--headless", "--trace", "--push-alert", r.url, "--script", script.string()});
        EXPECT_EQ(res.rc, 0) << r.url << "\n" << res.err;
        EXPECT_NE(res.out.find(r.traced), std::string::npos) << r.url << "\n" << res.out;
        EXPECT_FALSE(hasControlBytes(res.out) || res.out.find('\x80') != std::string::npos ||
                     res.out.find("\xc2\x9b") != std::string::npos || res.out.find("\xe2\x80\xae") != std::string::npos)
            << res.out;
        bool opens = r.traced.rfind("link ", 0) == 0;
        EXPECT_EQ(res.out.find(std::string(" link ") + r.url) != std::string::npos, opens) << r.url << "\n" << res.out;
    }
}

// Output that cannot be written (a full disk) fails the run with a message on
// stderr, for help and for a trace alike.
TEST(Cli, OutputThatCannotBeWrittenFails) {
    fs::path script = writeFile("trace.scn", "load Demo\ntap playbtn\nwait 1000\n");
    const std::vector<std::string> runs[] = {{"--help"}, {"--headless", "--trace", "--script", script.string()}};
    for (const auto& args : runs) {
        Result r = runApp(args, "", kRunSeconds, "/dev/full");
        EXPECT_EQ(r.rc, 1) << args[0] << "\n" << r.err;
        EXPECT_NE(r.err.find("morvelhaven: cannot write to standard output: No space left on device"), std::string::npos)
            << r.err;
    }
}

// A FIFO as script is refused at once: reading it would wait for a writer for good.
TEST(Cli, FifoScriptIsRefusedWithoutWaiting) {
    fs::path fifo = workDir() / "script.fifo";
    fs::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Result r = runApp({"--headless", "--script", fifo.string()}, "", 5);
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find(fifo.string() + ": cannot read the script: it is not a regular file"), std::string::npos)
        << r.err;
}

// The shell's art is read before any window opens: a refused file ends the app
// with exit 1 and a message naming the file and the field, not the no-display line.
TEST(Cli, BrokenShellArtNamesFileAndFieldAndOpensNoWindow) {
    fs::path assets = brokenShellAssets();
    fs::path intro = assets / "shell" / "intro.json";
    Result r = runApp({"--assets", assets.string()});
    EXPECT_EQ(r.rc, 1) << r.err;
    EXPECT_NE(r.err.find(intro.string() + ": symbol IntroAnimation: frames:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("display"), std::string::npos) << "reached the window: " << r.err;
    // The runner's `load app` fails on the same file with exit 1.
    fs::path script = writeFile("load_app.scn", "load app\n");
    Result h = runApp({"--assets", assets.string(), "--headless", "--script", script.string()});
    EXPECT_EQ(h.rc, 1);
    EXPECT_NE(h.err.find("the app did not start: " + intro.string() + ": symbol IntroAnimation: frames:"),
              std::string::npos)
        << h.err;
}

// With a display: a window larger than the display is refused before it opens,
// and a broken shell art file still ends the app before any window shows.
TEST(CliWindow, SizeLargerThanTheDisplayAndBrokenArtOpenNoWindow) {
    Xvfb x;
    std::string why;
    if (!x.start(why, "1280x1024")) GTEST_SKIP() << why;
    Result big = runApp({"--size", "1600x1200"}, x.display());
    EXPECT_EQ(big.rc, 2) << big.err;
    EXPECT_NE(big.err.find("--size 1600x1200: larger than the display (1280x1024)"), std::string::npos) << big.err;
    EXPECT_NE(big.err.find("usage:"), std::string::npos) << big.err;
    fs::path assets = brokenShellAssets();
    Result art = runApp({"--assets", assets.string()}, x.display());
    EXPECT_EQ(art.rc, 1) << art.err;
    EXPECT_NE(art.err.find("intro.json: symbol IntroAnimation: frames:"), std::string::npos) << art.err;
}

}  // namespace
