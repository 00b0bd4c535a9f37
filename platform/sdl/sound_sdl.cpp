/*
 * Plays sound assets through SDL_mixer, turning to SDL's dummy driver when the first attempt to
 * open audio fails. play() takes a chunk from a cache keyed by path, or a view into it for a later
 * start, and lets the mixer pick a free channel. Two tables tie the caller's channel numbers to
 * mixer channels: mixOf_ maps forward and ownerOf_ back, with 0 meaning no owner.
 */
#include "sound_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

namespace mh {

namespace {

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // Undoing the init lets the second attempt in open() start the subsystem afresh, which is when
    // the driver hint is read.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

std::unique_ptr<SdlSoundOutput> SdlSoundOutput::open() {
    bool ok = openMixer();
    if (!ok) {
        // No usable device: the dummy driver consumes audio at the real rate.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ok = openMixer();
    }
    if (!ok) return nullptr;
    std::unique_ptr<SdlSoundOutput> out(new SdlSoundOutput);
    const char* drv = SDL_GetCurrentAudioDriver();
    out->driver_ = drv ? drv : "";
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&out->frequency_, &format, &channels);
    // Bytes in one sample across all channels: 16-bit stereo gives 2 * (16 / 8) = 4.
    out->frameBytes_ = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    out->ownerOf_.assign(static_cast<size_t>(Mix_AllocateChannels(16)), 0);
    return out;
}

SdlSoundOutput::~SdlSoundOutput() {
    Mix_HaltChannel(-1);
    // Offset views share the loaded chunks' data: free them first.
    for (auto& [_, c] : offsets_) Mix_FreeChunk(c);
    for (auto& [_, c] : loaded_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // While Desktop still holds video this is skipped, and its own destructor does the final quit.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Mix_Chunk* SdlSoundOutput::chunk(const std::string& path, int64_t startMs) {
    auto it = loaded_.find(path);
    if (it == loaded_.end()) {
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            std::fprintf(stderr, "sound: cannot load %s: %s\n", path.c_str(), Mix_GetError());
            return nullptr;
        }
        it = loaded_.emplace(path, c).first;
    }
    Mix_Chunk* base = it->second;
    if (startMs <= 0) return base;
    auto key = std::make_pair(path, startMs);
    if (auto o = offsets_.find(key); o != offsets_.end()) return o->second;
    // Dividing before multiplying by the frame size keeps the offset on a whole frame. At 44100 Hz
    // and 4 bytes a frame, 1500 ms gives 66150 frames, so byte 264600.
    int64_t off = startMs * frequency_ / 1000 * frameBytes_;
    if (off >= static_cast<int64_t>(base->alen)) return nullptr;  // starts past the end: silence
    Mix_Chunk* view = Mix_QuickLoad_RAW(base->abuf + off, static_cast<Uint32>(base->alen - off));
    if (!view) return nullptr;
    offsets_.emplace(key, view);
    return view;
}

void SdlSoundOutput::play(int channel, const SoundAsset& asset, int64_t startMs, int loops) {
    if (asset.path.empty()) return;  // a silent stand-in
    Mix_Chunk* c = chunk(asset.path, startMs);
    if (!c) return;
    // Zero loops plays once; clamping keeps a negative count from meaning endless repeat to the
    // mixer.
    int mix = Mix_PlayChannel(-1, c, std::max(0, loops));
    if (mix < 0) {
        // Every channel busy: make room and try again.
        Mix_AllocateChannels(static_cast<int>(ownerOf_.size()) * 2);
        ownerOf_.resize(ownerOf_.size() * 2, 0);
        mix = Mix_PlayChannel(-1, c, std::max(0, loops));
        if (mix < 0) return;
    }
    if (static_cast<size_t>(mix) >= ownerOf_.size()) ownerOf_.resize(static_cast<size_t>(mix) + 1, 0);
    // The mixer reuses channels whose sound has ended, so the former owner's entry goes; otherwise
    // its isPlaying() would report the new sound.
    if (int prev = ownerOf_[static_cast<size_t>(mix)]) mixOf_.erase(prev);
    ownerOf_[static_cast<size_t>(mix)] = channel;
    mixOf_[channel] = mix;
}

void SdlSoundOutput::stop(int channel) {
    auto it = mixOf_.find(channel);
    if (it == mixOf_.end()) return;
    // The mixer channel may have moved on to another sound since; only halt our own.
    if (ownerOf_[static_cast<size_t>(it->second)] == channel) {
        Mix_HaltChannel(it->second);
        ownerOf_[static_cast<size_t>(it->second)] = 0;
    }
    mixOf_.erase(it);
}

void SdlSoundOutput::stopAll() {
    Mix_HaltChannel(-1);
    mixOf_.clear();
    std::fill(ownerOf_.begin(), ownerOf_.end(), 0);
}

bool SdlSoundOutput::isPlaying(int channel) const {
    auto it = mixOf_.find(channel);
    return it != mixOf_.end() && Mix_Playing(it->second) != 0;
}

int SdlSoundOutput::mixerChannelsPlaying() const { return Mix_Playing(-1); }

}  // namespace mh
