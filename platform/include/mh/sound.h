// Sounds by name: a bank per scope (name -> asset), play once with a start offset
// and a loop count, stop every sound. Output goes to a SoundOutput: a recording
// output for tests and headless runs, SDL_mixer on the desktop.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mh/scope.h"

namespace mh {

struct SoundAsset {
    std::string name;
    std::string path;      // file on disk ("" for a silent stand-in)
    int64_t durationMs = 0;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(int channel, const SoundAsset& asset, int64_t startMs, int loops) = 0;
    virtual void stop(int channel) = 0;
    virtual void stopAll() = 0;
};

// Keeps what was played; the default output.
class RecordingOutput : public SoundOutput {
public:
    struct Played { int channel; std::string name; int64_t startMs; int loops; };
    std::vector<Played> played;
    int stopAllCalls = 0;
    void play(int channel, const SoundAsset& a, int64_t startMs, int loops) override {
        played.push_back({channel, a.name, startMs, loops});
    }
    void stop(int) override {}
    void stopAll() override { ++stopAllCalls; }
};

class SoundSystem {
public:
    SoundSystem();
    void setOutput(std::unique_ptr<SoundOutput> out) { out_ = std::move(out); }
    SoundOutput& output() { return *out_; }

    // Registers a sound in the bank of `scope` (the app scope is the common bank).
    // A WAV file's duration is read from its header when durationMs is 0.
    void add(const ScopePtr& scope, SoundAsset asset);
    // Registers every *.wav of a folder under its file name without extension.
    void addFolder(const ScopePtr& scope, const std::string& dir);

    // Plays a sound once (loops = extra repeats) from startMs into it. The name is
    // looked up in the current scope's bank, then in the common bank. Returns the
    // channel, or 0 when no such sound exists. The channel belongs to the current scope.
    int play(const std::string& name, int64_t startMs = 0, int loops = 0);
    void stopAll();
    void stopScope(const Scope* scope);
    void forgetScope(const Scope* scope);  // drops the scope's bank too
    int playing(const Scope* scope) const;
    int playingTotal() const { return static_cast<int>(channels_.size()); }

    // Time passes: channels whose sound has ended are freed.
    void tick(int64_t now);
    // Observers of every sound started (the scenario trace, tests).
    void onPlay(std::function<void(const std::string&)> fn) { listeners_.push_back(std::move(fn)); }

private:
    struct Channel { int id; const Scope* scope; int64_t endsAt; };
    std::unique_ptr<SoundOutput> out_;
    std::map<const Scope*, std::map<std::string, SoundAsset>> banks_;
    std::vector<Channel> channels_;
    std::vector<std::function<void(const std::string&)>> listeners_;
    int nextChannel_ = 1;
    int64_t now_ = 0;
};

int64_t wavDurationMs(const std::string& path);  // 0 when unreadable

}  // namespace mh
