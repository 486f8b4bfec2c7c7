// Writes every generated picture as a PNG (and a contact sheet per folder) so that a person can
// look at the art: build/tools/art_gallery OUTDIR [PATH-PREFIX | --armatures]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "content/art/Armatures.h"
#include "content/art/ArtLibrary.h"
#include "engine/assets/PixelImage.h"
#include "engine/assets/Png.h"
#include "engine/assets/Resources.h"

namespace {
// A strip of frames of each armature's animation, the bones drawn as the armature places them
// (y up, about each picture's centre), for checking the keyframes by eye.
void ArmatureStrips(const std::filesystem::path& out) {
    // Eight square frames side by side, so the strip is 3520 x 440 pixels.
    const int cell = 440, frames = 8;
    // Each armature needs at least one animation: only the first is drawn.
    for (auto data : {Armatures::Hand(), Armatures::Phone(), Armatures::Versus()}) {
        const AnimationData& anim = data->animations.front();
        PixelImage strip(cell * frames, cell, Color{0.16f, 0.18f, 0.3f, 1});
        for (int f = 0; f < frames; ++f) {
            // Dividing by frames - 1 puts the first frame at time 0 and the last exactly at the
            // animation's end.
            float t = anim.duration * f / (frames - 1);
            // Bones are blended in list order, so a later bone covers an earlier one.
            for (const BoneData& bone : data->bones) {
                auto tex = Resources::Load<Texture2D>(bone.picture);
                if (!tex) continue;
                PixelImage pic = PixelImage::FromTexture(*tex);
                // The rest pose holds for a bone that no track names. A matching track replaces
                // the whole pose rather than adding to it, and the last match wins.
                BonePose pose = bone.rest;
                for (const BoneTrack& track : anim.tracks)
                    if (track.bone == bone.name) pose = track.At(t);
                float c = std::cos(pose.rotation * Mathf::Deg2Rad),
                      sn = std::sin(pose.rotation * Mathf::Deg2Rad);
                // Everything is drawn at half size around the middle of the frame's cell. In frame
                // 2 a position of (100, 60) gives cx = 880 + 220 + 50 = 1150 and cy = 220 - 30 =
                // 190.
                float cx = f * cell + cell / 2.0f + pose.position.x * 0.5f,
                      cy = cell / 2.0f - pose.position.y * 0.5f;
                float sx = pose.scale.x * 0.5f, sy = pose.scale.y * 0.5f;
                // Half the scaled picture's diagonal covers it at any rotation, with 2 pixels to
                // spare: 60 x 80 at scale 1 gives 0.5 * hypot(30, 40) + 2 = 27.
                float reach = 0.5f * std::hypot(pic.width * sx, pic.height * sy) + 2;
                for (int y = static_cast<int>(cy - reach); y < cy + reach; ++y)
                    for (int x = static_cast<int>(cx - reach); x < cx + reach; ++x) {
                        // Clipping to the frame's own cell keeps a far-flung bone out of its
                        // neighbours and the writes inside the strip.
                        if (x < f * cell || x >= (f + 1) * cell || y < 0 || y >= cell) continue;
                        // Screen y runs down, the armature's up: the turn is mirrored.
                        float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                        // Works backwards from strip pixel to picture pixel, which leaves no holes
                        // when a bone is turned or enlarged. At 90 degrees and scale 1, a point 10
                        // above the centre (dy = -10) gives lx = 20: the picture's right side
                        // points up, a counter-clockwise turn.
                        float lx = (dx * c - dy * sn) / sx, ly = (dx * sn + dy * c) / sy;
                        float px = lx + pic.width / 2.0f, py = ly + pic.height / 2.0f;
                        if (px < 0 || py < 0 || px >= pic.width || py >= pic.height) continue;
                        strip.Blend(x, y, pic.Sample(px, py), pose.alpha);
                    }
            }
        }
        Png::Save((out / ("armature_" + anim.name + ".png")).string(), strip.ToTexture(anim.name));
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [PATH-PREFIX]\n", argv[0]);
        return 2;
    }
    std::filesystem::path out = argv[1];
    // An empty filter compares equal to the start of any path, so leaving it out writes all
    // pictures.
    std::string filter = argc > 2 ? argv[2] : "";
    // Comes before the branch below because both ways through load pictures by path.
    ArtLibrary::Register();
    if (filter == "--armatures") {
        std::filesystem::create_directories(out);
        ArmatureStrips(out);
        return 0;
    }
    // The shared pointers keep the textures for the contact sheets, and the map's sorted keys fix
    // the order of the sheets.
    std::map<std::string, std::vector<std::shared_ptr<Texture2D>>> folders;
    for (const std::string& path : ArtLibrary::Paths()) {
        if (path.compare(0, filter.size(), filter) != 0) continue;
        auto t0 = std::chrono::steady_clock::now();
        auto tex = Resources::Load<Texture2D>(path);
        // Kept inside the timed span, so that the printed time includes the painting.
        if (tex) tex->pixels();  // pictures are painted when first looked at
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // One listed picture that fails to load ends the run with status 1: the PNGs already
        // written stay, but no contact sheet is made.
        if (!tex) {
            std::fprintf(stderr, "missing: %s\n", path.c_str());
            return 1;
        }
        std::filesystem::path file = out / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        Png::Save(file.string(), *tex);
        std::printf("%-40s %4d x %-4d %7.2f ms\n", path.c_str(), tex->width(), tex->height(), ms);
        folders[std::filesystem::path(path).parent_path().string()].push_back(tex);
    }
    // Contact sheets: each folder's pictures side by side on a checkerboard, scaled to one height.
    for (auto& [folder, texs] : folders) {
        const int cell = 256, cols = 5, gap = 8;
        // Rounds up so that a part-filled last row gets its space: 11 pictures need (11 + 4) / 5 =
        // 3 rows.
        int rows = static_cast<int>((texs.size() + cols - 1) / cols);
        PixelImage sheet(cols * (cell + gap) + gap, rows * (cell + gap) + gap, Color{0.2f, 0.2f, 0.22f, 1});
        for (size_t i = 0; i < texs.size(); ++i) {
            PixelImage img = PixelImage::FromTexture(*texs[i]);
            // The tighter side decides, so the picture fits the cell with its proportions kept.
            // 512 x 128 gives k = 0.5 and 256 x 64; a picture smaller than the cell is enlarged.
            float k = std::min(static_cast<float>(cell) / img.width, static_cast<float>(cell) / img.height);
            // A very thin picture could round down to nothing, so each side keeps at least one
            // pixel.
            int w = std::max(1, static_cast<int>(img.width * k)),
                h = std::max(1, static_cast<int>(img.height * k));
            // Picture 7 goes to column 2, row 1: x = 8 + 2 * 264 = 536, y = 8 + 264 = 272.
            int x = gap + static_cast<int>(i % cols) * (cell + gap),
                y = gap + static_cast<int>(i / cols) * (cell + gap);
            // The squares fill the whole cell before the picture is drawn centred on it, so they
            // show through its transparent parts.
            for (int yy = 0; yy < cell; ++yy)
                for (int xx = 0; xx < cell; ++xx)
                    sheet.At(x + xx, y + yy) = ((xx / 16 + yy / 16) % 2) ? Color{0.55f, 0.55f, 0.58f, 1}
                                                                         : Color{0.7f, 0.7f, 0.72f, 1};
            sheet.Draw(img.Resized(w, h), x + (cell - w) / 2, y + (cell - h) / 2);
        }
        // The sheet lands beside its folder, not in it: pictures under UI/Tips give
        // UI/Tips_sheet.png.
        std::filesystem::path file = out / (folder + "_sheet.png");
        std::filesystem::create_directories(file.parent_path());
        Png::Save(file.string(), sheet.ToTexture(folder));
    }
    return 0;
}
