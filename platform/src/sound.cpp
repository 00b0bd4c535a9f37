/*
 * Keeps sound assets in one bank per scope and tracks running sounds by time alone. play looks a
 * name up, works out when the sound will end and hands it to the output. tick moves the clock and
 * drops channels whose end has passed, so play and playing rely on the time of the last tick.
 */
#include "mh/sound.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace mh {

SoundSystem::SoundSystem() : out_(std::make_unique<RecordingOutput>()) {}

void SoundSystem::add(const ScopePtr& scope, SoundAsset asset) {
    if (asset.durationMs == 0 && !asset.path.empty()) asset.durationMs = wavDurationMs(asset.path);
    const Scope* s = scope ? scope.get() : Scope::app().get();
    banks_[s][asset.name] = std::move(asset);
}

void SoundSystem::addFolder(const ScopePtr& scope, const std::string& dir) {
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".wav") continue;
        add(scope, SoundAsset{e.path().stem().string(), e.path().string(), 0});
    }
}

int SoundSystem::play(const std::string& name, int64_t startMs, int loops) {
    const Scope* s = Scope::current().get();
    const SoundAsset* asset = nullptr;
    // The current scope's bank comes first, so a scope can override an app sound of the same name.
    for (const Scope* bank : std::initializer_list<const Scope*>{s, Scope::app().get()}) {
        auto b = banks_.find(bank);
        if (b == banks_.end()) continue;
        auto it = b->second.find(name);
        if (it != b->second.end()) { asset = &it->second; break; }
    }
    if (!asset) return 0;
    int ch = nextChannel_++;
    // A 1000 ms asset with startMs 200 and 2 loops lasts 800 + 2 * 1000 = 2800 ms: the offset
    // shortens only the first pass. The floor of 1 covers a zero length or an offset past the end.
    int64_t once = std::max<int64_t>(1, asset->durationMs - std::max<int64_t>(0, startMs));
    int64_t len = once + asset->durationMs * std::max(0, loops);
    channels_.push_back({ch, s, now_ + len});
    out_->play(ch, *asset, startMs, loops);
    for (auto& l : listeners_) l(name);
    return ch;
}

void SoundSystem::stopAll() {
    out_->stopAll();
    channels_.clear();
}

void SoundSystem::stopScope(const Scope* scope) {
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (it->scope == scope) {
            out_->stop(it->id);
            it = channels_.erase(it);
        } else {
            ++it;
        }
    }
}

// Banks are keyed by raw address, so a dead scope's bank must go before a new scope reuses that
// address.
void SoundSystem::forgetScope(const Scope* scope) {
    if (scope != Scope::app().get()) banks_.erase(scope);
}

int SoundSystem::playing(const Scope* scope) const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                          [&](const Channel& c) { return c.scope == scope; }));
}

void SoundSystem::tick(int64_t now) {
    now_ = now;
    channels_.erase(std::remove_if(channels_.begin(), channels_.end(),
                                   [&](const Channel& c) { return c.endsAt <= now; }),
                    channels_.end());
}

int64_t wavDurationMs(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return 0;
    char riff[12];
    if (!f.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    for (;;) {
        char hdr[8];
        if (!f.read(hdr, 8)) return 0;
        uint32_t size;
        std::memcpy(&size, hdr + 4, 4);
        if (std::memcmp(hdr, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !f.read(fmt, 16)) return 0;
            std::memcpy(&byteRate, fmt + 8, 4);
            // Chunks are padded to an even length, and size doesn't count the pad byte.
            f.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(hdr, "data", 4) == 0) {
            if (byteRate == 0) return 0;
            // 176400 data bytes at 88200 bytes per second give 2000 ms; the 64-bit product keeps
            // size * 1000 from wrapping.
            return static_cast<int64_t>(uint64_t(size) * 1000 / byteRate);
        } else {
            f.seekg(size + (size & 1), std::ios::cur);
        }
    }
}

}  // namespace mh
