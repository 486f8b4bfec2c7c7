/*
 * Builds clips from float or 16-bit samples, or from a renderer that pcm() runs on first use. Both
 * routes clamp the channel count to 1 or 2 and cut off an incomplete last frame, so the sample
 * count divides evenly by the channels.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace {
// Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767 and 0.5 rounds to
// 16384.
std::vector<int16_t> ToPcm16(const std::vector<float>& f) {
    std::vector<int16_t> pcm(f.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(f[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}
}  // namespace

const std::vector<int16_t>& AudioClip::pcm() const {
    if (pending_) {
        // Taken out before it runs, so a renderer that reads this same clip gets empty data
        // instead of recursing.
        auto render = std::move(pending_);
        pending_ = nullptr;
        data_ = ToPcm16(render());
        // Seven stereo samples become 7 / 2 * 2 = 6, which is three frames.
        data_.resize(data_.size() / channels * channels);
    }
    return data_;
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(const std::string& name, int channels, int frequency,
                                                const std::vector<float>& interleaved) {
    return FromPcm16(name, channels, frequency, ToPcm16(interleaved));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(const std::string& name, int channels, int frequency,
                                                std::vector<int16_t> interleaved) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = std::clamp(channels, 1, 2);
    clip->frequency = frequency;
    clip->data_ = std::move(interleaved);
    clip->data_.resize(clip->data_.size() / clip->channels * clip->channels);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(const std::string& name, int channels, int frequency,
                                               std::function<std::vector<float>()> render) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = std::clamp(channels, 1, 2);
    clip->frequency = frequency;
    clip->pending_ = std::move(render);
    return clip;
}
