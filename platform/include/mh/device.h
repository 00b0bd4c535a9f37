// Device services: idle mode, aspect ratio, scale mode, activate and deactivate
// events, the link opener and the network reachability monitor.
//
// Everything here is headless-safe: by default the device only keeps state and
// records what was asked, so tests and the scenario runner see it. The desktop
// backend installs a DeviceBackend that acts on the real window and system.
//
// Threads: all calls are made on the main thread, except the monitor's probes,
// which run on the monitor's own worker; its status events are delivered on the
// main thread (from a stage enter-frame listener).
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "mh/scope.h"

namespace mh {

class Stage;

enum class IdleMode { Normal, KeepAwake };
enum class AspectRatio { Any, Landscape };
// ShowAll keeps the stage's aspect ratio (bars where the window differs); ExactFit
// scales x and y apart so the stage fills the window.
enum class ScaleMode { ShowAll, ExactFit };
enum class DeviceEvent { Activate, Deactivate };

// What the real system does for the device; the defaults do nothing.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual void idleModeChanged(IdleMode) {}
    virtual void aspectRatioRequested(AspectRatio) {}
    virtual void scaleModeChanged(ScaleMode) {}
    // Opens an address that already passed the link filter; false on failure.
    virtual bool openUrl(const std::string&) { return false; }
    // True when links are really opened (else they are only recorded).
    virtual bool opensLinks() const { return false; }
};

// Where and how a link may go: http and https addresses with a host and a valid
// port, of the characters a URL holds unescaped (anything else, a backslash or a
// byte outside ASCII among them, must come percent-encoded). Returns the reason for
// a refusal, or nullopt when allowed.
std::optional<std::string> linkRefusal(const std::string& url);

// The text as every message and trace line shows it: printable UTF-8 kept; control
// bytes (C0, DEL, C1), marks that turn the text's direction and broken sequences
// written as \xNN, one for each byte, so a line always shows whole and as it reads.
std::string printable(const std::string& text);

class Device {
public:
    Device();
    ~Device();

    // The device of the process (shared by the shell and every module).
    static Device& get();

    // Installs the real backend (nullptr restores the recording default).
    void setBackend(std::unique_ptr<DeviceBackend> b);
    DeviceBackend& backend() { return *backend_; }

    // The stage whose trace gets the device's lines and whose link opener routes
    // through openLink(). Attach once the stage exists.
    void attach(Stage* stage);
    Stage* stage() const { return stage_; }

    IdleMode idleMode() const { return idle_; }
    void setIdleMode(IdleMode m);

    AspectRatio aspectRatio() const { return aspect_; }
    void requestAspectRatio(AspectRatio a);

    ScaleMode scaleMode() const { return scale_; }
    void setScaleMode(ScaleMode m);

    // Activate and deactivate handlers, by name like display handlers: the same
    // name again for the same event adds nothing; off() removes it. A handler
    // registered from a scope that has been torn down is dropped.
    void on(DeviceEvent e, const std::string& name, std::function<void()> fn);
    void off(DeviceEvent e, const std::string& name);
    bool hasHandler(DeviceEvent e, const std::string& name) const;
    // The backend reports focus and foreground changes here; repeats of the
    // current state are ignored. The app starts active.
    void setActive(bool active);
    bool active() const { return active_; }

    // Opens an http/https address in the browser (or records it when headless);
    // anything else is refused with a line in the debug trace. True when opened
    // or recorded. Every allowed link is kept in links().
    bool openLink(const std::string& url);
    const std::vector<std::string>& links() const { return links_; }
    // Where headless runs record allowed links (the scenario runner's trace);
    // without a recorder they go to the debug trace as "link URL".
    void setLinkRecorder(std::function<void(const std::string&)> fn) { recorder_ = std::move(fn); }

    // Returns to the start state (tests).
    void reset();

private:
    struct Named {
        DeviceEvent ev;
        std::string name;
        std::function<void()> fn;
        std::weak_ptr<Scope> scope;
    };
    void trace(const std::string& line);

    std::unique_ptr<DeviceBackend> backend_;
    Stage* stage_ = nullptr;
    IdleMode idle_ = IdleMode::Normal;
    AspectRatio aspect_ = AspectRatio::Any;
    ScaleMode scale_ = ScaleMode::ShowAll;
    bool active_ = true;
    std::vector<Named> handlers_;
    std::vector<std::string> links_;
    std::function<void(const std::string&)> recorder_;
};

inline Device& device() { return Device::get(); }

// ---- network reachability -----------------------------------------------------

struct MonitorSettings {
    // The address probed. Loopback by default: no default run sends traffic away
    // from this machine.
    std::string url = "http://127.0.0.1:8080/";
    int64_t intervalMs = 10000;  // virtual time between probes
    int timeoutMs = 2000;        // wall-clock limit of one probe (socket I/O)
    // Hosts other than 127.0.0.1, localhost and ::1 are probed only when allowed;
    // otherwise they count as unavailable without any traffic.
    bool allowRemote = false;
};

struct ProbeResult {
    bool available = false;
    std::string detail;  // "HTTP 200", "connect refused", "timeout", ...
};

// One probe, blocking (used by the monitor's worker): an HTTP GET for http
// addresses (available on a 2xx or 3xx status), a TCP connect for https ones.
ProbeResult probeUrl(const std::string& url, int timeoutMs, bool allowRemote);

// Probes its address from a worker thread at a fixed interval of stage time and
// reports status events on the main thread: after the first probe, and whenever
// the availability changes.
//
// Each probe's verdict is due timeoutMs of stage time after the probe started and
// is taken on the first frame at or after that time: the main thread then waits
// for the worker's result (the probe meets its own timeoutMs of socket time). So
// when events come and what they say depend on stage time and on the address's
// answer alone; on the desktop, where stage time follows the wall clock, the
// worker is done by then. While a probe waits for its verdict, interval ticks
// start no other.
class NetworkMonitor {
public:
    // A verdict waits at most timeoutMs + this (wall time) for the worker; a probe
    // still not done then counts as unavailable. It only bounds a name lookup
    // that ignores the timeout.
    static constexpr int kStuckWorkerMs = 10000;

    NetworkMonitor(Stage& stage, MonitorSettings settings = {});
    ~NetworkMonitor();
    NetworkMonitor(const NetworkMonitor&) = delete;
    NetworkMonitor& operator=(const NetworkMonitor&) = delete;

    const MonitorSettings& settings() const { return settings_; }
    // Status event handlers, by name (the same name again adds nothing).
    void on(const std::string& name, std::function<void()> fn);
    void off(const std::string& name);

    // Probes now, then every intervalMs of stage time. Starting twice does nothing.
    void start();
    // Stops probing; a verdict not yet taken is dropped.
    void stop();
    bool running() const { return timer_ != 0; }
    // The availability found by the last verdict (false before any).
    bool available() const { return available_; }
    const std::string& lastDetail() const { return lastDetail_; }
    int probesStarted() const { return probes_; }

private:
    void launch();
    void verdict();
    void worker();

    Stage& stage_;
    MonitorSettings settings_;
    std::string listenerName_;
    std::vector<std::pair<std::string, std::function<void()>>> handlers_;
    uint64_t timer_ = 0;
    uint64_t waiting_ = 0;  // generation of the probe waiting for its verdict (0: none)
    int64_t verdictAt_ = 0;
    bool available_ = false;
    bool reported_ = false;
    std::string lastDetail_;
    int probes_ = 0;

    std::mutex m_;
    std::condition_variable cv_;
    uint64_t asked_ = 0;  // generation of the last probe asked for
    uint64_t done_ = 0;   // generation of the last probe finished
    bool quit_ = false;
    ProbeResult result_;  // of probe `done_`
    std::thread thread_;
};

}  // namespace mh
