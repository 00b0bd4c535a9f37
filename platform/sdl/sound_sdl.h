// Sound output through SDL_mixer: each sound the bank starts gets a mixer
// channel; a start offset plays the sample data from that point, loops are extra
// repeats. Where no audio device exists the dummy driver is used, so sounds still
// "play" (and stop) with the same timing.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mh/sound.h"

struct Mix_Chunk;

namespace mh {

class SdlSoundOutput : public SoundOutput {
public:
    // Opens audio and the mixer; nullptr when even the dummy driver fails.
    static std::unique_ptr<SdlSoundOutput> open();
    ~SdlSoundOutput() override;

    void play(int channel, const SoundAsset& asset, int64_t startMs, int loops) override;
    void stop(int channel) override;
    void stopAll() override;

    // Whether the bank's channel is still sounding in the mixer.
    bool isPlaying(int channel) const;
    int mixerChannelsPlaying() const;
    const std::string& driver() const { return driver_; }

private:
    SdlSoundOutput() = default;
    Mix_Chunk* chunk(const std::string& path, int64_t startMs);

    std::string driver_;
    int frequency_ = 0, frameBytes_ = 0;
    std::map<std::string, Mix_Chunk*> loaded_;
    std::map<std::pair<std::string, int64_t>, Mix_Chunk*> offsets_;  // views into loaded_ chunks
    std::map<int, int> mixOf_;      // bank channel -> mixer channel
    std::vector<int> ownerOf_;      // mixer channel -> bank channel that last used it
};

}  // namespace mh
