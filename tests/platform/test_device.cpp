// Device services: the link filter and opener, idle mode and scale mode, activate
// and deactivate handlers, and the reachability monitor against a loopback server.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "../common/loopback_http.h"
#include "mh/device.h"
#include "mh/stage.h"

using namespace mh;
using mhtest::LoopbackHttp;

namespace {

// ---- link filter -------------------------------------------------------------

struct LinkCase {
    // `allowed` is the expected verdict; `linkRefusal` gives a value when it refuses, so the loop
    // compares with its absence.
    const char* url;
    bool allowed;
};

TEST(LinkFilter, OnlyHttpAndHttpsAddressesWithAHostPass) {
    const LinkCase cases[] = {
        {"http://127.0.0.1/more", true},
        {"https://example.invalid/games?from=menu", true},
        {"HTTPS://Example.invalid/", true},
        {"http://user@host.invalid:8080/x", true},
        {"ftp://host.invalid/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.invalid", false},
        {"//host.invalid/path", false},
        {"host.invalid/path", false},
        {"http://", false},
        {"http:///path", false},
        {"https://:443/", false},
        {"http://host.invalid/a b", false},
        {"http://host.invalid/\nrm -rf", false},
        {"http://host.invalid/;$(reboot)", true},  // never reaches a shell: passed as one argument
        {"", false},
        // The host is a name or an IP literal, the port 1-65535.
        {"http://[", false},
        {"http://[::1", false},
        {"http://[::1]/x", true},
        {"http://[::1]:8080/x", true},
        {"http://[::1]x/", false},
        {"http://[not:an:address]/", false},
        {"http://[127.0.0.1]/", false},
        {"http://x:99999999/", false},
        {"http://x:65535/", true},
        {"http://x:65536/", false},
        {"http://x:0/", false},
        {"http://x:1/", true},
        {"http://x:/", false},
        {"http://x:-1/", false},
        {"http://x:80x/", false},
        {"http://x:80:80/", false},
        {"http://10.0.0.1:80/", true},
        {"http://10.0.0.256/", false},
        {"http://1.2.3/", false},
        {"http://host.invalid./", true},
        {"http://a..b/", false},
        {"http://-a.invalid/", false},
        {"http://a-.invalid/", false},
        {"http://under_score.invalid/", false},
        {"http://h%41st.invalid/", false},
        {"http://h\xc3\xa9.invalid/", false},
        {"http://xn--h-9fa.invalid/", true},
        // Only what a URL holds unescaped: browsers read a backslash as the end of
        // the host (this one goes to evil.example), and bytes outside ASCII must
        // come percent-encoded (C1 controls, direction marks).
        {"http://evil.example\\@good.example/", false},
        {"http://good.example\\path", false},
        {"http://a.b/\xc2\x9b" "31m", false},
        {"http://a.b/\x9b", false},
        {"http://a.b/\xe2\x80\xae", false},
        {"http://a.b/caf\xc3\xa9", false},
        {"http://a.b/caf%C3%A9", true},
        {"http://a.b/%", false},
        {"http://a.b/%4", false},
        {"http://a.b/%zz", false},
        {"http://a.b/<script>", false},
        {"http://a.b/\"x\"", false},
        {"http://a.b/{x}", false},
        {"http://a.b/a|b", false},
        {"http://a.b/a^b", false},
        {"http://a.b/`x`", false},
        {"https://a.b/p-q_r.s~t?u=(1)&v=[2]*3+4,5;6!7$'#frag:@/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!linkRefusal(c.url).has_value(), c.allowed) << c.url;
}

// Every message shows outside text the same way: printable text kept, each byte
// of a control, a direction mark or a broken sequence written as \xNN.
TEST(Printable, EscapesControlsDirectionMarksAndBrokenBytes) {
    const std::pair<std::string, std::string> rows[] = {
        {"plain text", "plain text"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},
        {"\x9b", "\\x9b"},
        {"a\xe2\x80\xae" "b", "a\\xe2\\x80\\xaeb"},
        {"\xe2\x81\xa6x\xe2\x81\xa9", "\\xe2\\x81\\xa6x\\xe2\\x81\\xa9"},
        {"\xd8\x9c", "\\xd8\\x9c"},
        {"\xc3", "\\xc3"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
    };
    for (const auto& [in, out] : rows) EXPECT_EQ(printable(in), out) << out;
}

// Records what the backend was asked to do.
struct FakeBackend : DeviceBackend {
    // Points to the fixture's list, since the device takes ownership of the backend and the test
    // must read the calls without reaching into it.
    std::vector<std::string>* calls;
    // The answer to `opensLinks`; with the default of true the device hands links to this backend
    // and not to the recorder.
    bool opens;
    explicit FakeBackend(std::vector<std::string>* c, bool o = true) : calls(c), opens(o) {}
    void idleModeChanged(IdleMode m) override { calls->push_back(m == IdleMode::KeepAwake ? "awake" : "normal"); }
    // The requested ratio is not looked at, so the entry proves only that a request arrived.
    void aspectRatioRequested(AspectRatio) override { calls->push_back("landscape"); }
    void scaleModeChanged(ScaleMode m) override { calls->push_back(m == ScaleMode::ExactFit ? "exactfit" : "showall"); }
    bool openUrl(const std::string& u) override { calls->push_back("open " + u); return true; }
    bool opensLinks() const override { return opens; }
};

struct DeviceTest : ::testing::Test {
    // The stage comes before the device so that it is destroyed after it; the device is attached
    // to it by pointer.
    Stage stage;
    Device dev;
    std::vector<std::string> calls;
    // Connects both ways: the device writes to the stage's trace, and `stage.openLink` ends up in
    // the device.
    void SetUp() override { dev.attach(&stage); }
};

// Each attempt leaves one trace line, but only the accepted one reaches the backend and `links`.
// The second address has an accepted scheme and host and is refused for the escape character in
// its path.
TEST_F(DeviceTest, RefusedLinksGoToTheTraceAndNeverToTheBackend) {
    dev.setBackend(std::make_unique<FakeBackend>(&calls));
    EXPECT_FALSE(dev.openLink("file:///etc/passwd"));
    EXPECT_FALSE(dev.openLink("http://x/\x1b[2J"));
    EXPECT_TRUE(dev.openLink("https://127.0.0.1/more"));
    EXPECT_EQ(calls, std::vector<std::string>{"open https://127.0.0.1/more"});
    ASSERT_EQ(stage.traceLines().size(), 3u);
    // `rfind` with position 0 tests for a prefix; the reason that follows the address is left
    // open.
    EXPECT_EQ(stage.traceLines()[0].rfind("link refused: file:///etc/passwd", 0), 0u);
    // Control characters of a refused address are escaped, not written raw.
    EXPECT_EQ(stage.traceLines()[1].find('\x1b'), std::string::npos);
    EXPECT_NE(stage.traceLines()[1].find("\\x1b"), std::string::npos);
    EXPECT_EQ(stage.traceLines()[2], "link https://127.0.0.1/more");
    EXPECT_EQ(dev.links(), std::vector<std::string>{"https://127.0.0.1/more"});
}

// With no backend installed an accepted link is still kept in `links` and traced, and a refused
// one leaves only its trace line.
TEST_F(DeviceTest, HeadlessLinksAreRecordedAndTheStageRoutesThroughTheDevice) {
    stage.openLink("http://127.0.0.1/a");
    stage.openLink("about:blank");
    EXPECT_EQ(dev.links(), std::vector<std::string>{"http://127.0.0.1/a"});
    ASSERT_EQ(stage.traceLines().size(), 2u);
    EXPECT_EQ(stage.traceLines()[0], "link http://127.0.0.1/a");
    EXPECT_EQ(stage.traceLines()[1].rfind("link refused: about:blank", 0), 0u);
}

// With no backend, the recorder receives the accepted link in place of the trace line, so the
// refusal is the only line traced. `links` keeps the address in either case. Once a backend that
// opens links is set, the recorder is no longer called.
TEST_F(DeviceTest, ARecorderTakesHeadlessLinksButNeverOnesTheBackendOpens) {
    std::vector<std::string> recorded;
    dev.setLinkRecorder([&](const std::string& u) { recorded.push_back(u); });
    stage.openLink("http://127.0.0.1/a");
    stage.openLink("mailto:x@127.0.0.1");
    EXPECT_EQ(recorded, std::vector<std::string>{"http://127.0.0.1/a"});
    ASSERT_EQ(stage.traceLines().size(), 1u);  // the refusal only
    EXPECT_EQ(stage.traceLines()[0].rfind("link refused: mailto:", 0), 0u);

    dev.setBackend(std::make_unique<FakeBackend>(&calls));
    stage.openLink("https://127.0.0.1/b");
    EXPECT_EQ(recorded.size(), 1u);
    EXPECT_EQ(calls, std::vector<std::string>{"open https://127.0.0.1/b"});
    EXPECT_EQ(dev.links(), (std::vector<std::string>{"http://127.0.0.1/a", "https://127.0.0.1/b"}));
}

// The exact list of four calls also shows that installing the backend and reading the settings
// send nothing to it. The getters answer from values the device keeps itself.
TEST_F(DeviceTest, SettingsReachTheBackendAndAreKept) {
    dev.setBackend(std::make_unique<FakeBackend>(&calls));
    EXPECT_EQ(dev.idleMode(), IdleMode::Normal);
    EXPECT_EQ(dev.scaleMode(), ScaleMode::ShowAll);
    dev.setIdleMode(IdleMode::KeepAwake);
    dev.requestAspectRatio(AspectRatio::Landscape);
    dev.setScaleMode(ScaleMode::ExactFit);
    dev.setIdleMode(IdleMode::Normal);
    EXPECT_EQ(calls, (std::vector<std::string>{"awake", "landscape", "exactfit", "normal"}));
    EXPECT_EQ(dev.aspectRatio(), AspectRatio::Landscape);
    EXPECT_EQ(dev.scaleMode(), ScaleMode::ExactFit);
    EXPECT_EQ(dev.idleMode(), IdleMode::Normal);
}

// Handlers run only when the state really changes, and the device begins active. The repeated
// calls are therefore silent, and the log reads deact, act, deact. The last activation adds
// nothing because its handler has been taken off.
TEST_F(DeviceTest, ActivateAndDeactivateRunNamedHandlersOnChangesOnly) {
    std::vector<std::string> log;
    // The handler changes the idle mode from inside the dispatch, which is how the test sees its
    // effect as well as its call.
    dev.on(DeviceEvent::Deactivate, "deactfun", [&] { log.push_back("deact"); dev.setIdleMode(IdleMode::Normal); });
    dev.on(DeviceEvent::Deactivate, "deactfun", [&] { log.push_back("twice"); });  // same name: nothing added
    dev.on(DeviceEvent::Activate, "actfun", [&] { log.push_back("act"); dev.setIdleMode(IdleMode::KeepAwake); });
    dev.setActive(true);  // already active
    dev.setActive(false);
    dev.setActive(false);
    EXPECT_EQ(dev.idleMode(), IdleMode::Normal);
    dev.setActive(true);
    EXPECT_EQ(dev.idleMode(), IdleMode::KeepAwake);
    dev.off(DeviceEvent::Activate, "actfun");
    dev.setActive(false);
    dev.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"deact", "act", "deact"}));
}

// A handler belongs to the scope that was current when it was added, here set by `inScope`. The
// device is made active again before the teardown, so the last `setActive(false)` is a real change
// that would have run the handler.
TEST_F(DeviceTest, HandlersOfATornDownScopeNoLongerRun) {
    auto scope = std::make_shared<Scope>("Game1");
    int runs = 0;
    stage.inScope(scope, [&] { dev.on(DeviceEvent::Deactivate, "gameHook", [&] { ++runs; }); });
    dev.setActive(false);
    dev.setActive(true);
    stage.teardown(scope);
    dev.setActive(false);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(dev.hasHandler(DeviceEvent::Deactivate, "gameHook"));
}

// ---- reachability monitor ------------------------------------------------------

// Each event as the stage time it came at and the availability it reported.
using Events = std::vector<std::pair<int64_t, bool>>;

// Each test makes its monitor as a local, so it is gone before the stage and the server it uses.
struct MonitorTest : ::testing::Test {
    Stage stage;
    LoopbackHttp server;
    Events events;

    // Probes every 5 s; each verdict is due 1 s of stage time after its probe
    // (a frame falls on every whole second).
    MonitorSettings settings(int port, int intervalMs = 5000, int timeoutMs = 1000) {
        MonitorSettings s;
        s.url = "http://127.0.0.1:" + std::to_string(port) + "/probe";
        s.intervalMs = intervalMs;
        s.timeoutMs = timeoutMs;
        return s;
    }
    // The handler keeps references to the monitor and to the fixture, so both must outlive the
    // monitor's events.
    void record(NetworkMonitor& m) {
        m.on("checkHTTP", [&] { events.emplace_back(stage.now(), m.available()); });
    }
};

// Probes start at 0, 5000, 10000 and 15000, and each verdict comes 1000 later. The verdict at 6000
// repeats the first and is silent; the server's stop and restart show up at 11000 and 16000.
TEST_F(MonitorTest, ReportsEachChangeAtAFixedStageTimeAfterItsProbeOnTheMainThread) {
    int port = server.start(200);
    ASSERT_GT(port, 0);
    NetworkMonitor m(stage, settings(port));
    auto mainThread = std::this_thread::get_id();
    // A second named handler on the same monitor, checking that the worker's result is delivered
    // on the thread that advances the stage.
    m.on("thread", [&] { EXPECT_EQ(std::this_thread::get_id(), mainThread); });
    record(m);
    EXPECT_FALSE(m.available());
    m.start();
    stage.advance(999);
    EXPECT_TRUE(events.empty());  // however soon the worker is done
    stage.advance(1);
    EXPECT_EQ(events, (Events{{1000, true}}));

    // The same result again raises no event.
    stage.advance(5000);
    EXPECT_EQ(events, (Events{{1000, true}}));
    EXPECT_EQ(m.probesStarted(), 2);

    // Stopped at 6000, before the probe due at 10000, so that probe finds the port closed.
    server.stop();
    stage.advance(5000);
    EXPECT_EQ(events, (Events{{1000, true}, {11000, false}}));
    EXPECT_EQ(m.lastDetail().rfind("connect failed", 0), 0u) << m.lastDetail();

    // Asks for the same port again, as the monitor's address is fixed.
    ASSERT_EQ(server.start(200, port), port);
    stage.advance(5000);
    EXPECT_EQ(events, (Events{{1000, true}, {11000, false}, {16000, true}}));

    auto reqs = server.requests();
    ASSERT_FALSE(reqs.empty());
    EXPECT_EQ(reqs[0].rfind("GET /probe HTTP/1.0\r\n", 0), 0u);
    EXPECT_NE(reqs[0].find("\r\nHost: 127.0.0.1\r\n"), std::string::npos);
}

// The first probe starts inside `start`, the next exactly at 5000. The stop at 5000 comes before
// the verdict due at 6000, so that result is lost although the probe was counted.
TEST_F(MonitorTest, ProbesFollowStageTimeAtTheIntervalUntilStopped) {
    int port = server.start(200);
    NetworkMonitor m(stage, settings(port));
    record(m);
    m.start();
    m.start();  // a second start changes nothing
    EXPECT_EQ(m.probesStarted(), 1);
    stage.advance(4999);
    EXPECT_EQ(m.probesStarted(), 1);
    stage.advance(1);
    EXPECT_EQ(m.probesStarted(), 2);
    // Stopped before its verdict: the probe under way reports nothing.
    m.stop();
    stage.advance(20000);
    EXPECT_EQ(m.probesStarted(), 2);
    EXPECT_EQ(events, (Events{{1000, true}}));
    // The monitor was started outside any module scope, so leftover timers or listeners would be
    // counted under the application's scope.
    LiveCounts live = stage.live(Scope::app());
    EXPECT_EQ(live.delays + live.intervals + live.listeners, 0);

    // Started again, it probes at once and reports at its verdict as before.
    m.start();
    EXPECT_EQ(m.probesStarted(), 3);
    stage.advance(1000);
    EXPECT_EQ(events, (Events{{1000, true}}));  // still available: no event
    // Restarted at 25000, the monitor probes again at 30000 and reports the closed server at
    // 31000. The availability known before the stop is kept, which is why the verdict at 26000
    // raised no event.
    server.stop();
    stage.advance(5000);
    EXPECT_EQ(events, (Events{{1000, true}, {31000, false}}));
}

// Only one probe is under way at a time. The verdict at 1000 frees the monitor, and the next tick,
// at 1200, starts the second probe; skipped ticks are not made up for.
TEST_F(MonitorTest, TicksWhileAProbeAwaitsItsVerdictStartNoOther) {
    int port = server.start(200);
    // Ticks every 400 ms, verdicts 1 s after their probe.
    NetworkMonitor m(stage, settings(port, 400, 1000));
    record(m);
    m.start();
    stage.advance(1199);  // the ticks at 400 and 800 find the probe waiting
    EXPECT_EQ(m.probesStarted(), 1);
    EXPECT_EQ(events, (Events{{1000, true}}));
    stage.advance(1);
    EXPECT_EQ(m.probesStarted(), 2);
}

// `available` is already false before the first verdict, so this event shows that the first
// verdict is reported even when the value does not change.
TEST_F(MonitorTest, AFirstProbeThatFailsStillReportsOnce) {
    int port = server.start(200);
    // Starting and stopping the server yields a port number on which a connection should fail.
    server.stop();  // nothing listens there now
    NetworkMonitor m(stage, settings(port));
    record(m);
    m.start();
    stage.advance(1000);
    EXPECT_EQ(events, (Events{{1000, false}}));
}

TEST_F(MonitorTest, AServerThatNeverAnswersIsUnavailableAtTheVerdict) {
    int port = server.start(0);
    // The verdict waits for the worker, whose probe runs into its own 300 ms of
    // socket time: the result is the worker's, however long that took.
    NetworkMonitor m(stage, settings(port, 5000, 300));
    record(m);
    m.start();
    // This call may block in real time until the worker is done, while the stage clock moves only
    // 300 ms.
    stage.advance(300);
    EXPECT_EQ(events, (Events{{300, false}}));
    EXPECT_EQ(m.lastDetail(), "timeout");
}

struct ProbeCase {
    int status;  // 0: the server holds the connection without answering
    bool available;
};

// Answers in the 200s and 300s count as available, those in the 400s and 500s do not, and neither
// does silence. Each case gets a server of its own, so no earlier answer can carry over.
TEST_F(MonitorTest, ProbeVerdictsByServerAnswer) {
    const ProbeCase cases[] = {{200, true}, {204, true}, {301, true}, {404, false}, {503, false}, {0, false}};
    for (const auto& c : cases) {
        LoopbackHttp s;
        int port = s.start(c.status);
        ASSERT_GT(port, 0);
        // The timeout is real socket time; only the silent server runs into it.
        auto r = probeUrl("http://127.0.0.1:" + std::to_string(port) + "/", c.status == 0 ? 300 : 10000, false);
        EXPECT_EQ(r.available, c.available) << c.status << " " << r.detail;
        if (c.status == 0) {
            EXPECT_EQ(r.detail, "timeout");
        }
    }
}

// The last argument is the permission for remote hosts, here refused. The detail text separates
// the two kinds of refusal: a remote host is "not probed", while an unsupported scheme is a "bad
// address" even on the loopback address.
TEST(Probe, RemoteHostsAreNotProbedUnlessAllowed) {
    for (const char* url : {"http://192.0.2.1/", "https://example.invalid/", "http://10.0.0.1:8080/x"}) {
        auto r = probeUrl(url, 1000, false);
        EXPECT_FALSE(r.available);
        EXPECT_EQ(r.detail.rfind("not probed", 0), 0u) << url;
    }
    EXPECT_EQ(probeUrl("gopher://127.0.0.1/", 1000, false).detail.rfind("bad address", 0), 0u);
}

// A monitor with untouched settings must contact the loopback address only, and remote hosts have
// to be allowed explicitly.
TEST(Probe, DefaultSettingsStayOnThisMachine) {
    MonitorSettings s;
    EXPECT_EQ(s.url.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_FALSE(s.allowRemote);
}

}  // namespace
