#include "content/art/ArtLibrary.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "content/art/BallTextures.h"
#include "content/art/IconArt.h"
#include "content/art/LaneTextures.h"
#include "content/art/PinTextures.h"
#include "engine/assets/PixelImage.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/platform/Debug.h"

namespace {
struct Entry {
    std::function<PixelImage()> make;
    bool tiled = false;  // repeat-wrapped and mipmapped (3D surfaces); UI pictures clamp
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
};

// Paths in the order a person browsing them expects; looked up by exact path.
struct Table {
    std::vector<std::string> order;
    std::map<std::string, Entry> entries;
    void Add(const std::string& path, Entry e) {
        order.push_back(path);
        entries[path] = std::move(e);
    }
    const Entry* Find(const std::string& path) const {
        auto it = entries.find(path);
        return it == entries.end() ? nullptr : &it->second;
    }
};

Table BuildTable() {
    Table t;
    auto n = [](int i) { return std::to_string(i); };
    for (int i = 1; i <= BallTextures::kCount; ++i)
        t.Add("Textures/BallTexture/ball" + n(i), {[i] { return BallTextures::Make(i); }, true});
    for (int i = 1; i <= PinTextures::kCount; ++i)
        t.Add("Textures/PinTexture/ping" + n(i), {[i] { return PinTextures::Make(i); }, true});
    for (int i = 1; i <= LaneTextures::kCount; ++i)
        t.Add("Textures/LaneTexture/dl_" + n(i), {[i] { return LaneTextures::Make(i); }, true});
    for (int i = 1; i <= BallTextures::kCount; ++i)
        t.Add("Icon/Ball/" + n(i), {[i] { return IconArt::Ball(i); }});
    for (int i = 1; i <= PinTextures::kCount; ++i)
        t.Add("Icon/Pin/" + n(i), {[i] { return IconArt::Pin(i); }});
    for (int i = 1; i <= LaneTextures::kCount; ++i)
        t.Add("Icon/Lane/" + n(i), {[i] { return IconArt::Lane(i); }});
    return t;
}

const Table& TheTable() {
    static const Table table = BuildTable();
    return table;
}

std::shared_ptr<Texture2D> MakeTexture(const std::string& path) {
    const Entry* e = TheTable().Find(path);
    if (!e) {
        Debug::LogWarning("ArtLibrary: no picture at " + path);
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(e->make().ToTexture(path));
    tex->repeat = e->tiled;
    tex->mipmaps = e->tiled;
    return tex;
}

std::shared_ptr<Sprite> MakeSprite(const std::string& path) {
    auto tex = Resources::Load<Texture2D>(path);
    if (!tex) return nullptr;
    const Entry& e = *TheTable().Find(path);
    // The sprite keeps its texture alive for as long as anyone holds the sprite.
    auto* s = new Sprite;
    s->texture = tex.get();
    s->w = static_cast<float>(tex->width);
    s->h = static_cast<float>(tex->height);
    s->borderL = e.borderL;
    s->borderB = e.borderB;
    s->borderR = e.borderR;
    s->borderT = e.borderT;
    s->name = path;
    return std::shared_ptr<Sprite>(s, [tex](Sprite* p) { delete p; });
}
}  // namespace

void ArtLibrary::Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char* prefix : {"Textures/", "Icon/", "UI/"}) {
            Resources::RegisterLoader<Texture2D>(prefix, MakeTexture);
            Resources::RegisterLoader<Sprite>(prefix, MakeSprite);
        }
    });
}

std::vector<std::string> ArtLibrary::Paths() {
    return TheTable().order;
}
