// Writes every generated sound as a WAV file with its length, level and making time, so that a
// person can listen (and, with --spectrograms, look): build/tools/sound_gallery OUTDIR [--spectrograms]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/audio/SoundLibrary.h"
#include "engine/assets/PixelImage.h"
#include "engine/assets/Png.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"

namespace {
// Writes the lowest byte first, as WAV headers require, whatever the host's byte order: 44100
// (0xAC44) in 2 bytes becomes 44 AC.
void Put(std::ofstream& f, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 255));
}

void WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
    const std::vector<int16_t>& pcm = clip.pcm();
    std::ofstream f(path, std::ios::binary);
    // Two bytes per 16-bit sample; pcm holds the channels interleaved, so its size already counts
    // them all.
    uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte start: 44 header bytes - 8 = 36, plus the samples.
    Put(f, 36 + bytes, 4);
    f.write("WAVEfmt ", 8);
    Put(f, 16, 4);
    Put(f, 1, 2);
    Put(f, clip.channels, 2);
    Put(f, clip.frequency, 4);
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    Put(f, clip.frequency * clip.channels * 2, 4);
    Put(f, clip.channels * 2, 2);
    Put(f, 16, 2);
    f.write("data", 4);
    Put(f, bytes, 4);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}
// A spectrogram (time across, log frequency up) and the waveform envelope under it, to look at.
void WriteSpectrogram(const std::filesystem::path& path, const AudioClip& clip) {
    const std::vector<int16_t>& pcm = clip.pcm();
    // Each column looks at 1024 frames and starts 512 after the one before, so neighbouring
    // columns overlap by half.
    const int n = 1024, hop = 512, bins = 200, ch = clip.channels;
    int frames = clip.samples();
    int cols = std::max(1, (frames - n) / hop);
    PixelImage img(cols, bins + 60, Color{0, 0, 0, 1});
    std::vector<float> window(n);
    // A Hann window fades both ends of the slice, since hard cut edges would smear energy over all
    // frequencies.
    for (int i = 0; i < n; ++i) window[i] = 0.5f - 0.5f * std::cos(2 * 3.14159265f * i / n);
    for (int c = 0; c < cols; ++c) {
        std::vector<float> x(n);
        float peak = 0;
        for (int i = 0; i < n; ++i) {
            float s = 0;
            for (int k = 0; k < ch; ++k) s += pcm[static_cast<size_t>(c * hop + i) * ch + k] / 32768.0f;
            x[i] = s / ch * window[i];
            // Taken before the window is applied, so the envelope shows the true level at the
            // slice's edges too.
            peak = std::max(peak, std::fabs(s / ch));
        }
        for (int b = 0; b < bins; ++b) {
            // Log-spaced bins from 40 Hz to 16 kHz.
            float f = 40.0f * std::pow(400.0f, static_cast<float>(b) / bins);
            // A Fourier sum for this one frequency, as an FFT's evenly spaced bins would not fit
            // the log scale. Bin 100 is 40 * sqrt(400) = 800 Hz.
            float w = 2 * 3.14159265f * f / clip.frequency, re = 0, im = 0;
            for (int i = 0; i < n; ++i) {
                re += x[i] * std::cos(w * i);
                im -= x[i] * std::sin(w * i);
            }
            // The small addend keeps the logarithm finite: silence comes out at -120 dB.
            float db = 20 * std::log10(std::sqrt(re * re + im * im) + 1e-6f);
            // Maps -30 dB to black and +30 dB to full brightness; 0 dB gives 0.5.
            float v = std::clamp((db + 30) / 60.0f, 0.0f, 1.0f);
            img.At(c, bins - 1 - b) = {v, v * v, v * 0.3f + (1 - v) * 0.2f * v, 1};
        }
        // The envelope grows up from the bottom row; a full-scale peak takes 58 of the 60 rows,
        // clear of the spectrogram.
        int h = static_cast<int>(peak * 58);
        for (int y = 0; y < h; ++y) img.At(c, bins + 59 - y) = {0.3f, 0.8f, 0.4f, 1};
    }
    Png::Save(path.string(), img.ToTexture(clip.name));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [--spectrograms]\n", argv[0]);
        return 2;
    }
    std::filesystem::path out = argv[1];
    bool spectrograms = argc > 2 && std::string(argv[2]) == "--spectrograms";
    std::filesystem::create_directories(out);
    SoundLibrary::Register();
    for (const std::string& name : SoundLibrary::Names()) {
        auto clip = Resources::Load<AudioClip>("Audio/" + name);
        if (!clip) return 1;
        // The clock starts after the load, so the time printed is that of the pcm() call alone.
        auto t0 = std::chrono::steady_clock::now();
        const std::vector<int16_t>& pcm = clip->pcm();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        double peak = 0, sum = 0;
        for (int16_t s : pcm) {
            // Dividing by 32768 makes the most negative sample exactly 1.0, so the peak cannot
            // exceed 1.
            peak = std::max(peak, std::fabs(s / 32768.0));
            sum += (s / 32768.0) * (s / 32768.0);
        }
        // An empty clip reports zero instead of dividing by its size.
        double rms = pcm.empty() ? 0 : std::sqrt(sum / pcm.size());
        // For loops: the jump from the last frame to the first, which should be small.
        double seam = pcm.empty() ? 0 : std::fabs(pcm.front() - pcm[pcm.size() - clip->channels]) / 32768.0;
        std::printf("%-18s %dch %6.2f s  peak %.2f  rms %.3f  seam %.3f  %7.1f ms\n", name.c_str(),
                    clip->channels, clip->length(), peak, rms, seam, ms);
        WriteWav(out / (name + ".wav"), *clip);
        if (spectrograms) WriteSpectrogram(out / (name + ".png"), *clip);
    }
    return 0;
}
