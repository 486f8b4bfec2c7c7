// Writes every generated picture as a PNG (and a contact sheet per folder) so that a person can
// look at the art: build/tools/art_gallery OUTDIR [PATH-PREFIX]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "content/art/ArtLibrary.h"
#include "engine/assets/PixelImage.h"
#include "engine/assets/Png.h"
#include "engine/assets/Resources.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [PATH-PREFIX]\n", argv[0]);
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::string filter = argc > 2 ? argv[2] : "";
    ArtLibrary::Register();
    std::map<std::string, std::vector<std::shared_ptr<Texture2D>>> folders;
    for (const std::string& path : ArtLibrary::Paths()) {
        if (path.compare(0, filter.size(), filter) != 0) continue;
        auto t0 = std::chrono::steady_clock::now();
        auto tex = Resources::Load<Texture2D>(path);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!tex) {
            std::fprintf(stderr, "missing: %s\n", path.c_str());
            return 1;
        }
        std::filesystem::path file = out / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        Png::Save(file.string(), *tex);
        std::printf("%-40s %4d x %-4d %7.2f ms\n", path.c_str(), tex->width, tex->height, ms);
        folders[std::filesystem::path(path).parent_path().string()].push_back(tex);
    }
    // Contact sheets: each folder's pictures side by side on a checkerboard, scaled to one height.
    for (auto& [folder, texs] : folders) {
        const int cell = 256, cols = 5, gap = 8;
        int rows = static_cast<int>((texs.size() + cols - 1) / cols);
        PixelImage sheet(cols * (cell + gap) + gap, rows * (cell + gap) + gap, Color{0.2f, 0.2f, 0.22f, 1});
        for (size_t i = 0; i < texs.size(); ++i) {
            PixelImage img = PixelImage::FromTexture(*texs[i]);
            float k = std::min(static_cast<float>(cell) / img.width, static_cast<float>(cell) / img.height);
            int w = std::max(1, static_cast<int>(img.width * k)),
                h = std::max(1, static_cast<int>(img.height * k));
            int x = gap + static_cast<int>(i % cols) * (cell + gap),
                y = gap + static_cast<int>(i / cols) * (cell + gap);
            for (int yy = 0; yy < cell; ++yy)
                for (int xx = 0; xx < cell; ++xx)
                    sheet.At(x + xx, y + yy) = ((xx / 16 + yy / 16) % 2) ? Color{0.55f, 0.55f, 0.58f, 1}
                                                                         : Color{0.7f, 0.7f, 0.72f, 1};
            sheet.Draw(img.Resized(w, h), x + (cell - w) / 2, y + (cell - h) / 2);
        }
        std::filesystem::path file = out / (folder + "_sheet.png");
        std::filesystem::create_directories(file.parent_path());
        Png::Save(file.string(), sheet.ToTexture(folder));
    }
    return 0;
}
