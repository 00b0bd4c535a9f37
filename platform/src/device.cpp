#include "mh/device.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "mh/stage.h"

namespace mh {

namespace {

// A host name: dot-separated labels of letters, digits and '-' (not at either end
// of a label), at most 63 characters each and 253 in all; one final dot allowed.
bool isHostName(const std::string& h) {
    // The final dot is dropped before measuring, so "example.com." counts as 11 characters; a lone
    // "." becomes empty and is refused.
    std::string name = !h.empty() && h.back() == '.' ? h.substr(0, h.size() - 1) : h;
    if (name.empty() || name.size() > 253) return false;
    size_t start = 0;
    // The test is <= so that an empty last label is seen too: "a.." shortens to "a.", and the pass
    // at start = 2 finds length 0.
    while (start <= name.size()) {
        size_t end = name.find('.', start);
        if (end == std::string::npos) end = name.size();
        size_t len = end - start;
        if (len == 0 || len > 63 || name[start] == '-' || name[end - 1] == '-') return false;
        for (size_t i = start; i < end; ++i)
            if (!std::isalnum(static_cast<unsigned char>(name[i])) && name[i] != '-') return false;
        start = end + 1;
    }
    return true;
}

// Length of the well-formed UTF-8 sequence at s[i] (0 when it is not one).
size_t utf8Length(const std::string& s, size_t i) {
    auto at = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(k) >= lo && at(k) <= hi; };
    unsigned c = at(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c >= 0xE1 && c <= 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A C1 control (U+0080 to U+009F), or a mark that turns the direction of the text
// around it (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069): shown raw,
// either would change what the rest of a line looks like.
bool isHiddenControl(const std::string& s, size_t i, size_t n) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    if (n == 2) return (b(0) == 0xC2 && b(1) < 0xA0) || (b(0) == 0xD8 && b(1) == 0x9C);
    if (n != 3 || b(0) != 0xE2) return false;
    if (b(1) == 0x80) return b(2) == 0x8E || b(2) == 0x8F || (b(2) >= 0xAA && b(2) <= 0xAE);
    return b(1) == 0x81 && b(2) >= 0xA6 && b(2) <= 0xA9;
}

// What a link may hold unescaped: the letters, digits and marks of a URL, and '%'
// before two hex digits. A backslash, a quote, a blank or a byte outside ASCII must
// be percent-encoded: browsers read some of them differently from this check (a
// backslash ends the host for them).
bool isUrlChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != 0;
}

}  // namespace

std::optional<std::string> linkRefusal(const std::string& url) {
    for (size_t i = 0; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (c <= 0x20 || c == 0x7f) return std::string("blank or control character");
        if (c >= 0x80) return std::string("a character outside ASCII, not percent-encoded");
        if (!isUrlChar(c)) return std::string("a character a link holds only percent-encoded: ") + char(c);
        if (c == '%' && !(i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
                          std::isxdigit(static_cast<unsigned char>(url[i + 2]))))
            return std::string("a % not followed by two hex digits");
    }
    auto colon = url.find("://");
    if (colon == std::string::npos) return std::string("not an http or https address");
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return std::string("not an http or https address");
    std::string rest = url.substr(colon + 3);
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // The host is what follows any user part; it must not be empty.
    auto at = authority.rfind('@');
    std::string hostPort = authority.substr(at == std::string::npos ? 0 : at + 1);
    if (hostPort.empty() || hostPort[0] == ':') return std::string("no host");
    std::string host, port;
    bool hasPort = false;
    if (hostPort[0] == '[') {
        auto close = hostPort.find(']');
        if (close == std::string::npos) return std::string("unclosed [ in the host");
        host = hostPort.substr(1, close - 1);
        in6_addr a6{};
        if (inet_pton(AF_INET6, host.c_str(), &a6) != 1) return std::string("not an IPv6 address in [ ]");
        std::string after = hostPort.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return std::string("unexpected text after the host");
            hasPort = true;
            port = after.substr(1);
        }
    } else {
        auto c = hostPort.find(':');
        host = hostPort.substr(0, c);
        if (c != std::string::npos) {
            hasPort = true;
            port = hostPort.substr(c + 1);
        }
        bool dotsAndDigits = std::all_of(host.begin(), host.end(), [](unsigned char ch) {
            return std::isdigit(ch) || ch == '.';
        });
        in_addr a4{};
        if (dotsAndDigits ? inet_pton(AF_INET, host.c_str(), &a4) != 1 : !isHostName(host))
            return std::string("the host is neither a name nor an IP address");
    }
    if (hasPort) {
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](unsigned char ch) { return std::isdigit(ch); }))
            return std::string("the port is not a number from 1 to 65535");
        long n = std::stol(port);
        if (n < 1 || n > 65535) return std::string("the port is not a number from 1 to 65535");
    }
    return std::nullopt;
}

std::string printable(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t n = utf8Length(text, i);
        if (n == 1 ? !isControl(static_cast<unsigned char>(text[i])) : n > 1 && !isHiddenControl(text, i, n)) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        // Every byte of a control or a direction mark, or the one broken byte.
        for (size_t k = 0; k < std::max<size_t>(n, 1); ++k, ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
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
    // Null brings back the default backend, which keeps backend_ usable without a check. Settings
    // made earlier are not sent to the new backend here.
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
    // The first registration under an event and name stays; a second one is ignored, not swapped
    // in.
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
        Scope::run(h.scope.lock(), h.fn);
    }
}

// The result tells whether the address was accepted; a backend that fails to open it only leaves a
// trace line.
bool Device::openLink(const std::string& url) {
    if (auto why = linkRefusal(url)) {
        trace("link refused: " + printable(url) + " (" + *why + ")");
        return false;
    }
    links_.push_back(url);
    // The recorder stands in only where the backend opens no links, and then no trace line is
    // written.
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
