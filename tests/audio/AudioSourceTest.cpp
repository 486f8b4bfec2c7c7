#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/NullAudio.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "tests/audio/NullAudioFixture.h"

namespace {
// The cast cuts the length to whole frames before multiplying by the channels, so a stereo clip
// never ends on half a frame: 0.5 s in stereo is 22050 frames, 44100 samples.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, int channels = 1) {
    return AudioClip::FromFloat(name, channels, 44100,
                                std::vector<float>(static_cast<size_t>(seconds * 44100) * channels, 0.25f));
}

class AudioSourceTest : public NullAudioFixture {
protected:
    void SetUp() override {
        NullAudioFixture::SetUp();
        Register(0, "S", [](Scene&) {});
        Load(0);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    AudioSource* source = nullptr;
};

// The mixer on SDL's silent driver, or null where SDL has none.
std::unique_ptr<MixerAudio> OpenOnTheDummyDriver() {
    Debug::SetEcho(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<MixerAudio> mixer = MixerAudio::Open();
    unsetenv("SDL_AUDIODRIVER");
    Debug::SetEcho(true);
    return mixer;
}
}  // namespace

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoice) {
    source->clip = Tone("hum", 1.0f);
    source->loop = true;
    source->SetVolume(0.5f);
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    // Read straight after Play, while the newest recorded call is still the one that started this
    // voice.
    AudioBackend::Voice v = null->calls().back().voice;
    EXPECT_FLOAT_EQ(null->VolumeOf(v), 0.5f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(null->VolumeOf(v), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "muted sources play on silently";
    source->SetMute(false);
    EXPECT_FLOAT_EQ(null->VolumeOf(v), 0.5f);
    // One-shots take the source's volume times their own scale, and a muted source is silent.
    source->PlayOneShot(Tone("ding", 0.1f), 0.5f);
    // Source volume 0.5 times scale 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(null->calls().back().volume, 0.25f);
    source->SetMute(true);
    source->PlayOneShot(Tone("ding", 0.1f));
    EXPECT_FLOAT_EQ(null->calls().back().volume, 0.0f);
}

TEST_F(AudioSourceTest, PlayPauseStopAndTheClipsOwnEnd) {
    source->clip = Tone("blip", 0.5f);
    source->Play();
    StepSeconds(0.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // The pause outlasts the half-second clip, so a clock that kept running while paused would
    // have ended it.
    StepSeconds(1.0f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying()) << "a paused clip keeps its place";
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);
    // 0.2 s already played plus 0.4 s passes the clip's 0.5 s.
    StepSeconds(0.4f);
    EXPECT_FALSE(source->isPlaying()) << "a clip that is not looping ends by itself";

    source->Play();
    source->Play();  // restarts: the first voice is stopped
    using Kind = NullAudio::Call::Kind;
    const auto& c = null->calls();
    ASSERT_GE(c.size(), 3u);
    // Counted from the end, because the first half of the test has recorded calls of its own.
    const auto &first = c[c.size() - 3], &stop = c[c.size() - 2], &second = c.back();
    EXPECT_EQ(first.kind, Kind::Play);
    EXPECT_EQ(stop.kind, Kind::Stop);
    EXPECT_EQ(stop.voice, first.voice);
    EXPECT_EQ(second.kind, Kind::Play);
    EXPECT_NE(second.voice, first.voice);
    GameObject::Destroy(source->gameObject);
    Step();
    EXPECT_EQ(null->calls().back().kind, NullAudio::Call::Kind::Stop) << "a destroyed source falls silent";
}

TEST_F(AudioSourceTest, VoicesOfAReplacedBackendAreForgotten) {
    source->clip = Tone("hum", 1.0f);
    source->loop = true;
    source->Play();
    // From here `null` is no longer the backend in use, so the rest of the test asks only the
    // source.
    Audio::Use(std::make_unique<NullAudio>());
    EXPECT_FALSE(source->isPlaying());
    source->SetVolume(0.3f);  // must not reach a voice of the new backend
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

// In a fresh process SDL's clock still reads 0 in the first millisecond after the device opens;
// a voice paused then must still be taken for paused, and resume.
TEST(Audio, AVoicePausedAsSoonAsTheDeviceOpensResumes) {
    std::unique_ptr<MixerAudio> mixer = OpenOnTheDummyDriver();
    if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
    AudioBackend::Voice v = mixer->Play(Tone("music", 0.1f, 2), true, 1.0f);
    mixer->Pause(v);
    EXPECT_FALSE(mixer->IsPlaying(v));
    mixer->Resume(v);
    EXPECT_TRUE(mixer->IsPlaying(v));
}

TEST(Audio, TheMixerPlaysOnTheDummyDriver) {
    std::unique_ptr<MixerAudio> mixer = OpenOnTheDummyDriver();
    if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
    auto music = Tone("music", 0.5f, 2);
    AudioBackend::Voice v = mixer->Play(music, true, 1.0f);
    EXPECT_NE(v, 0);
    EXPECT_TRUE(mixer->IsPlaying(v));
    // Effects overlap the music, on channels of their own, even far more of them than channels.
    for (int i = 0; i < 40; ++i) mixer->PlayOneShot(Tone("fx", 0.3f), 1.0f);
    EXPECT_TRUE(mixer->IsPlaying(v)) << "effects never take the music's channel";
    mixer->Pause(v);
    EXPECT_FALSE(mixer->IsPlaying(v));
    mixer->Resume(v);
    EXPECT_TRUE(mixer->IsPlaying(v));
    mixer->Stop(v);
    EXPECT_FALSE(mixer->IsPlaying(v));
}

// Without a sound device, or without the mixer library, the game says so once and plays on
// silently: every sound call goes to the null backend.
TEST(Audio, WithoutTheDeviceOrTheMixerLibraryTheGamePlaysSilently) {
    struct Case {
        const char* driver;
        std::string library;
        const char* warning;  // what the one warning names
    };
    for (const Case& c : {Case{"no-such-driver", MixerAudio::kLibrary, "no audio device"},
                          Case{"dummy", "libSDL2_mixer-no-such.so.0", "libSDL2_mixer-no-such.so.0"}}) {
        SCOPED_TRACE(c.library + " on " + c.driver);
        Debug::SetEcho(false);
        std::vector<std::string> warnings;
        int id = Debug::AddListener([&](const std::string& m, const std::string&, LogType t) {
            if (t != LogType::Log) warnings.push_back(m);
        });
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        Audio::Open(true, c.library);
        unsetenv("SDL_AUDIODRIVER");
        AudioBackend& audio = Audio::backend();
        EXPECT_EQ(audio.name(), "null");
        AudioBackend::Voice v = audio.Play(Tone("music", 0.2f, 2), true, 1.0f);
        audio.PlayOneShot(Tone("fx", 0.1f), 1.0f);
        audio.Pause(v);
        audio.Resume(v);
        audio.SetVolume(v, 0.5f);
        audio.Stop(v);
        Audio::Close();
        Debug::RemoveListener(id);
        Debug::SetEcho(true);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
}
