/*
 * Turns voice numbers into sound on SDL2_mixer channels, calling the library through function
 * pointers filled at run time. Starting a clip fetches or makes its converted chunk, finds a
 * channel for it, then records which voice owns that channel. Later calls on a voice check that
 * record first, because another sound may have taken the channel over. Positions come from SDL's
 * tick clock, not from the mixer.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Debug.h"
#include "engine/platform/SharedLibrary.h"

// The functions of SDL2_mixer the game calls, looked up in the opened library.
struct MixerLibrary {
    // decltype takes each exact signature from the SDL_mixer header without calling or linking the
    // function.
    decltype(&Mix_Linked_Version) Linked_Version;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_ReserveChannels) ReserveChannels;
    decltype(&Mix_GroupChannels) GroupChannels;
    decltype(&Mix_GroupOldest) GroupOldest;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
};

namespace {
constexpr int kChannels = 24;
constexpr int kMusicChannel = 0;
constexpr int kEffectsGroup = 1;

// Clamps before scaling to the mixer's integer range: with MIX_MAX_VOLUME at 128, 0.5 gives 64 and
// 1.7 gives 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The library's functions, or null (logged) when it cannot be opened or lacks one of them.
std::unique_ptr<const MixerLibrary> LoadMixer(const std::string& name) {
    std::string why;
    void* library = SharedLibrary::Open(name, why);
    auto m = std::make_unique<MixerLibrary>();
    auto Find = [&](const char* function, auto& f) { return SharedLibrary::Find(library, function, f, why); };
    // The chain stops at the first failure, so a null library is never searched and no partly
    // filled table is returned.
    const bool found =
        library && Find("Mix_Linked_Version", m->Linked_Version) && Find("Mix_OpenAudio", m->OpenAudio) &&
        Find("Mix_QuerySpec", m->QuerySpec) && Find("Mix_CloseAudio", m->CloseAudio) &&
        Find("Mix_AllocateChannels", m->AllocateChannels) &&
        Find("Mix_ReserveChannels", m->ReserveChannels) && Find("Mix_GroupChannels", m->GroupChannels) &&
        Find("Mix_GroupOldest", m->GroupOldest) && Find("Mix_QuickLoad_RAW", m->QuickLoad_RAW) &&
        Find("Mix_FreeChunk", m->FreeChunk) && Find("Mix_PlayChannel", m->PlayChannel) &&
        Find("Mix_HaltChannel", m->HaltChannel) && Find("Mix_Playing", m->Playing) &&
        Find("Mix_Volume", m->Volume) && Find("Mix_Pause", m->Pause) && Find("Mix_Resume", m->Resume);
    if (!found) {
        Debug::LogWarning("Audio: the mixer library " + name + " cannot be loaded (" + why +
                          "); playing silently");
        return nullptr;
    }
    return m;
}
}  // namespace

MixerAudio::MixerAudio(std::unique_ptr<const MixerLibrary> mix) : mix_(std::move(mix)) {}

std::unique_ptr<MixerAudio> MixerAudio::Open(const std::string& library) {
    std::unique_ptr<const MixerLibrary> mix = LoadMixer(library);
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(std::string("Audio: the mixer could not open the device (") + Mix_GetError() +
                          "); playing silently");
        // Balances the SDL_InitSubSystem above; once the MixerAudio exists, its destructor does
        // this instead.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> m(new MixerAudio(std::move(mix)));
    int channels = 0;
    // Clips are converted to the format reported here, not to the one requested above.
    m->mix_->QuerySpec(&m->frequency_, &m->format_, &channels);
    m->channels_ = channels;
    m->mix_->AllocateChannels(kChannels);
    // Reserving one channel keeps channel 0 out of the mixer's own choice when asked for channel
    // -1. The group then covers channels 1 to 23, so the search for the oldest effect cannot pick
    // channel 0 either.
    m->mix_->ReserveChannels(1);
    m->mix_->GroupChannels(1, kChannels - 1, kEffectsGroup);
    m->owner_.assign(kChannels, 0);
    const SDL_version* version = m->mix_->Linked_Version();
    const char* driver = SDL_GetCurrentAudioDriver();
    Debug::Log("Audio: SDL2_mixer " + std::to_string(version->major) + "." + std::to_string(version->minor) +
               "." + std::to_string(version->patch) + " on " + (driver ? driver : "?") + " at " +
               std::to_string(m->frequency_) + " Hz, " + std::to_string(channels) + " channels");
    return m;
}

MixerAudio::~MixerAudio() {
    // Channels stop before their chunks are freed, and chunks go before the device closes. The
    // sample bytes outlive both, since chunks_ is destroyed only after this body.
    mix_->HaltChannel(-1);
    for (auto& [clip, c] : chunks_) mix_->FreeChunk(c.chunk);
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    const std::vector<int16_t>& pcm = clip->pcm();
    if (pcm.empty()) return nullptr;
    SDL_AudioCVT cvt;
    // A negative result means no conversion exists; zero means the formats already match, which
    // leaves cvt.needed at 0.
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->frequency, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        Debug::LogWarning("Audio: cannot convert clip " + clip->name + ": " + SDL_GetError());
        return nullptr;
    }
    Converted c;
    c.clip = clip;
    size_t len = pcm.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
    // bytes with a len_mult of 4 take 4000.
    c.bytes.resize(len * std::max(1, cvt.len_mult));
    std::memcpy(c.bytes.data(), pcm.data(), len);
    cvt.buf = c.bytes.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::LogWarning("Audio: cannot convert clip " + clip->name + ": " + SDL_GetError());
        return nullptr;
    }
    c.bytes.resize(cvt.needed ? cvt.len_cvt : len);
    // The chunk points into c.bytes without copying, so those bytes must not be resized from here
    // on. Moving c into the map keeps the vector's heap block, and with it the pointer, valid.
    c.chunk = mix_->QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    chunks_[clip.get()] = std::move(c);
    return chunk;
}

int MixerAudio::StartOnChannel(Mix_Chunk* chunk, bool loop) {
    int ch = -1;
    // A loop started while channel 0 is busy falls through to the effect channels, where it can be
    // displaced like any effect.
    if (loop && !mix_->Playing(kMusicChannel)) ch = mix_->PlayChannel(kMusicChannel, chunk, -1);
    if (ch < 0) ch = mix_->PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
        // Every effect channel is busy: the oldest effect makes room.
        int oldest = mix_->GroupOldest(kEffectsGroup);
        if (oldest >= 0) {
            mix_->HaltChannel(oldest);
            ch = mix_->PlayChannel(oldest, chunk, loop ? -1 : 0);
        }
    }
    return ch;
}

AudioBackend::Voice MixerAudio::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int ch = StartOnChannel(chunk, loop);
    if (ch < 0) return 0;
    // A channel keeps the volume of its previous sound, so each start sets it again.
    mix_->Volume(ch, MixVolume(volume));
    Voice v = next_++;
    owner_[ch] = v;
    voices_[v] = {ch, loop, clip->length(), SDL_GetTicks64(), false, 0};
    return v;
}

const MixerAudio::VoiceState* MixerAudio::Owned(Voice v) const {
    auto it = voices_.find(v);
    // A voice loses its channel when a newer sound is put there. If voice 5 had channel 3 and a
    // one-shot takes it, owner_[3] becomes 0 and voice 5 is no longer found.
    if (it == voices_.end() || owner_[it->second.channel] != v) return nullptr;
    return &it->second;
}

void MixerAudio::Stop(Voice v) {
    if (const VoiceState* s = Owned(v)) {
        mix_->HaltChannel(s->channel);
        owner_[s->channel] = 0;
    }
    // Outside the test, so the record of a displaced voice is dropped too; an unknown number
    // erases nothing.
    voices_.erase(v);
}

void MixerAudio::Pause(Voice v) {
    auto it = voices_.find(v);
    if (!Owned(v) || it->second.paused) return;
    mix_->Pause(it->second.channel);
    it->second.paused = true;
    it->second.pausedTicks = SDL_GetTicks64();
}

void MixerAudio::Resume(Voice v) {
    auto it = voices_.find(v);
    if (!Owned(v) || !it->second.paused) return;
    mix_->Resume(it->second.channel);
    // Moves the start forward by the time spent paused. Started at 1000, paused at 3000 and
    // resumed at 5000, the start becomes 3000, so tick 5500 reads as 2.5 seconds.
    it->second.startTicks += SDL_GetTicks64() - it->second.pausedTicks;
    it->second.paused = false;
}

void MixerAudio::SetVolume(Voice v, float volume) {
    if (const VoiceState* s = Owned(v)) mix_->Volume(s->channel, MixVolume(volume));
}

bool MixerAudio::IsPlaying(Voice v) const {
    const VoiceState* s = Owned(v);
    return s && !s->paused && mix_->Playing(s->channel);
}

float MixerAudio::Position(Voice v) const {
    const VoiceState* s = Owned(v);
    if (!s || s->length <= 0) return 0;
    uint64_t now = s->paused ? s->pausedTicks : SDL_GetTicks64();
    float t = (now - s->startTicks) / 1000.0f;
    // At 10 seconds into a 4 second clip, a loop reports 2 and a single play reports 4.
    return s->loop ? std::fmod(t, s->length) : std::min(t, s->length);
}

void MixerAudio::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int ch = StartOnChannel(chunk, false);
    if (ch < 0) return;
    mix_->Volume(ch, MixVolume(volume));
    // Clears any earlier owner, so a voice that held this channel cannot stop or pause the
    // one-shot.
    owner_[ch] = 0;
}
