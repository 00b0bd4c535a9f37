#include "mh/device.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "mh/stage.h"

namespace mh {

std::optional<std::string> linkRefusal(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return std::string("blank or control character");
    auto colon = url.find("://");
    if (colon == std::string::npos) return std::string("not an http or https address");
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return std::string("not an http or https address");
    std::string rest = url.substr(colon + 3);
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // The host is what follows any user part; it must not be empty.
    std::string host = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
    if (host.empty() || host[0] == ':') return std::string("no host");
    return std::nullopt;
}

std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

Device::Device() : backend_(std::make_unique<DeviceBackend>()) {}
Device::~Device() = default;

Device& Device::get() {
    static Device d;
    return d;
}

void Device::setBackend(std::unique_ptr<DeviceBackend> b) {
    backend_ = b ? std::move(b) : std::make_unique<DeviceBackend>();
}

void Device::attach(Stage* stage) {
    stage_ = stage;
    if (stage_) stage_->setLinkOpener([this](const std::string& url) { openLink(url); });
}

void Device::trace(const std::string& line) {
    // The stage may be gone before the process-wide device (tests make many).
    if (stage_ && Stage::instance() == stage_) stage_->trace(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

void Device::setIdleMode(IdleMode m) {
    idle_ = m;
    backend_->idleModeChanged(m);
}

void Device::requestAspectRatio(AspectRatio a) {
    aspect_ = a;
    backend_->aspectRatioRequested(a);
}

void Device::setScaleMode(ScaleMode m) {
    scale_ = m;
    backend_->scaleModeChanged(m);
}

void Device::on(DeviceEvent e, const std::string& name, std::function<void()> fn) {
    if (hasHandler(e, name)) return;
    handlers_.push_back({e, name, std::move(fn), Scope::current()});
}

void Device::off(DeviceEvent e, const std::string& name) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [&](const Named& h) { return h.ev == e && h.name == name; }),
                    handlers_.end());
}

bool Device::hasHandler(DeviceEvent e, const std::string& name) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const Named& h) { return h.ev == e && h.name == name; });
}

void Device::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    DeviceEvent e = active ? DeviceEvent::Activate : DeviceEvent::Deactivate;
    // Handlers of torn-down scopes are dropped; the rest run in registration order
    // (a copy, so a handler may register or remove others).
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [](const Named& h) {
                                       auto s = h.scope.lock();
                                       return !s || s->tornDown();
                                   }),
                    handlers_.end());
    std::vector<Named> run;
    for (auto& h : handlers_)
        if (h.ev == e) run.push_back(h);
    for (auto& h : run) {
        if (!hasHandler(e, h.name)) continue;
        Scope::Enter in(h.scope.lock());
        h.fn();
    }
}

bool Device::openLink(const std::string& url) {
    if (auto why = linkRefusal(url)) {
        trace("link refused: " + printable(url) + " (" + *why + ")");
        return false;
    }
    links_.push_back(url);
    if (!backend_->opensLinks() && recorder_) {
        recorder_(url);
        return true;
    }
    trace("link " + url);
    if (backend_->opensLinks() && !backend_->openUrl(url)) trace("link could not be opened: " + url);
    return true;
}

void Device::reset() {
    backend_ = std::make_unique<DeviceBackend>();
    stage_ = nullptr;
    idle_ = IdleMode::Normal;
    aspect_ = AspectRatio::Any;
    scale_ = ScaleMode::ShowAll;
    active_ = true;
    handlers_.clear();
    links_.clear();
    recorder_ = nullptr;
}

}  // namespace mh
