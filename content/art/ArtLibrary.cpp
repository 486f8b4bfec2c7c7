/*
 * Maps resource paths to the functions that paint them and serves them as textures and sprites.
 * Register installs two loaders per prefix: the texture loader looks the path up in the table and
 * hands its painter to TextureCache, while the sprite loader asks Resources for that texture and
 * wraps it with the entry's borders. The table is built on first use and does not change
 * afterwards, which lets the loaders keep pointers into it.
 */
#include "content/art/ArtLibrary.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "content/art/BallTextures.h"
#include "content/art/HintArt.h"
#include "content/art/IconArt.h"
#include "content/art/LaneTextures.h"
#include "content/art/PinTextures.h"
#include "content/art/UiArt.h"
#include "content/art/VersusArt.h"
#include "content/art/WordArt.h"
#include "engine/assets/PixelImage.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/platform/Debug.h"

namespace {
// One picture's recipe. The initialisers below fill it by position, so reordering the fields would
// silently change what they set.
struct Entry {
    std::function<PixelImage()> make;
    bool tiled = false;  // repeat-wrapped and mipmapped (3D surfaces); UI pictures clamp
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
    // The size, for pictures whose size is known without painting them.
    std::function<std::pair<int, int>()> size{};
};

// The painter's address serves as the key for WordArt::SizeOf, so this takes a plain function, not
// a capturing lambda. The size is worked out only when asked for.
Entry Worded(PixelImage (*paint)()) {
    Entry e{paint};
    e.size = [paint] { return WordArt::SizeOf(paint); };
    return e;
}

// For painters with a fixed size; the pair given must equal the size of the image the painter
// returns.
Entry Sized(PixelImage (*paint)(), std::pair<int, int> size) {
    Entry e{paint};
    e.size = [size] { return size; };
    return e;
}

// Paths in the order a person browsing them expects; looked up by exact path.
struct Table {
    std::vector<std::string> order;
    std::map<std::string, Entry> entries;
    // Add each path once: a second call replaces the entry but lists the path twice in order.
    void Add(const std::string& path, Entry e) {
        order.push_back(path);
        entries[path] = std::move(e);
    }
    // Returns null for an unknown path. The pointer stays valid because entries are not changed
    // after BuildTable.
    const Entry* Find(const std::string& path) const {
        auto it = entries.find(path);
        return it == entries.end() ? nullptr : &it->second;
    }
};

Table BuildTable() {
    Table t;
    auto n = [](int i) { return std::to_string(i); };
    // The index is captured by value because the painter runs long after the loop has ended. The
    // true marks a 3D surface that repeats and has mipmaps.
    for (int i = 1; i <= BallTextures::kCount; ++i)
        t.Add("Textures/BallTexture/ball" + n(i), {[i] { return BallTextures::Make(i); }, true});
    for (int i = 1; i <= PinTextures::kCount; ++i)
        t.Add("Textures/PinTexture/ping" + n(i), {[i] { return PinTextures::Make(i); }, true});
    for (int i = 1; i <= LaneTextures::kCount; ++i)
        t.Add("Textures/LaneTexture/dl_" + n(i), {[i] { return LaneTextures::Make(i); }, true});
    // Icons leave out the flag, so they clamp at their edges and have no mipmaps.
    for (int i = 1; i <= BallTextures::kCount; ++i)
        t.Add("Icon/Ball/" + n(i), {[i] { return IconArt::Ball(i); }});
    for (int i = 1; i <= PinTextures::kCount; ++i)
        t.Add("Icon/Pin/" + n(i), {[i] { return IconArt::Pin(i); }});
    for (int i = 1; i <= LaneTextures::kCount; ++i)
        t.Add("Icon/Lane/" + n(i), {[i] { return IconArt::Lane(i); }});
    t.Add("Icon/Coin", {[] { return IconArt::Coin(); }});
    t.Add("Icon/Gem", {[] { return IconArt::Gem(); }});
    t.Add("Icon/Exp", {[] { return IconArt::Exp(); }});
    for (int i = 1; i <= IconArt::kPackCount; ++i)
        t.Add("Icon/CoinPack/" + n(i), {[i] { return IconArt::CoinPack(i); }});
    for (int i = 1; i <= IconArt::kPackCount; ++i)
        t.Add("Icon/GemPack/" + n(i), {[i] { return IconArt::GemPack(i); }});
    // Avatars sit directly under "Icon/" with just their number, such as "Icon/3", unlike the
    // balls, pins and lanes, which have folders of their own.
    for (int i = 1; i <= IconArt::kAvatarCount; ++i)
        t.Add("Icon/" + n(i), {[i] { return IconArt::Avatar(i); }});
    t.Add("Icon/Default", {[] { return IconArt::DefaultAvatar(); }});
    t.Add("Icon/None", {[] { return IconArt::EmptyAvatar(); }});

    // Builds an entry with borders for stretchable pictures, in the order left, bottom, right,
    // top.
    auto sliced = [](std::function<PixelImage()> make, UiArt::Border b) {
        return Entry{std::move(make), false, b.l, b.b, b.r, b.t};
    };
    auto panel = [&](PixelImage (*paint)()) {
        Entry e = sliced(paint, UiArt::kPanelBorder);
        // Both panels share one fixed size, so it can be given without painting.
        e.size = [] { return UiArt::kPanelSize; };
        return e;
    };
    t.Add("UI/Panel", panel(UiArt::Panel));
    t.Add("UI/PanelDark", panel(UiArt::PanelDark));
    t.Add("UI/Ribbon", sliced(UiArt::Ribbon, UiArt::kRibbonBorder));
    t.Add("UI/Frame", sliced([] { return UiArt::Frame(false); }, UiArt::kFrameBorder));
    t.Add("UI/FrameSelected", sliced([] { return UiArt::Frame(true); }, UiArt::kFrameBorder));
    t.Add("UI/Slot", sliced(UiArt::Slot, UiArt::kFrameBorder));
    for (const char* c : {"Green", "Blue", "Orange", "Red", "Gray", "Purple", "Yellow"}) {
        // Each painter captures its own string, so it does not depend on the loop variable.
        std::string colour = c;
        t.Add("UI/Button/" + colour,
              sliced([colour] { return UiArt::Button(colour); }, UiArt::kButtonBorder));
        // Round buttons have no borders, unlike the plain buttons above.
        t.Add("UI/RoundButton/" + colour, {[colour] { return UiArt::RoundButton(colour); }});
    }
    t.Add("UI/Toggle/On", sliced([] { return UiArt::Toggle(true); }, UiArt::kToggleBorder));
    t.Add("UI/Toggle/Off", sliced([] { return UiArt::Toggle(false); }, UiArt::kToggleBorder));
    t.Add("UI/Toggle/Knob", {UiArt::ToggleKnob});
    t.Add("UI/Bar/Back", sliced(UiArt::BarBack, UiArt::kBarBorder));
    for (const char* c : {"Orange", "Green", "Blue"}) {
        std::string colour = c;
        t.Add("UI/Bar/Fill/" + colour,
              sliced([colour] { return UiArt::BarFill(colour); }, UiArt::kBarBorder));
    }
    t.Add("UI/Loading/Back", sliced(UiArt::LoadingBack, UiArt::kLoadingBorder));
    t.Add("UI/Loading/Fill", sliced(UiArt::LoadingFill, UiArt::kLoadingBorder));
    for (const char* g : {"Close", "Back", "Settings", "Pause", "Play", "Check", "Lock", "Plus", "Home",
                          "Music", "Sound", "Trophy", "Left", "Right", "Gift"}) {
        std::string name = g;
        t.Add("UI/Glyph/" + name, {[name] { return UiArt::Glyph(name); }});
    }
    t.Add("UI/Bottle/On", {UiArt::BottleOn});
    t.Add("UI/Bottle/Off", {UiArt::BottleOff});
    t.Add("UI/Glow", {UiArt::Glow});
    t.Add("UI/Sparkle", {UiArt::Sparkle});
    t.Add("UI/Shine", {UiArt::Shine});
    // Paths are matched exactly and need not resemble the painter's name: "UI/Tips/sharp" is
    // painted by WordArt::Spare. Renaming a path breaks whoever loads it.
    t.Add("UI/Tips/strike", Worded(WordArt::Strike));
    t.Add("UI/Tips/sharp", Worded(WordArt::Spare));
    t.Add("UI/Tips/letSharp", Worded(WordArt::TryForSpare));
    t.Add("UI/Tips/letGo", Worded(WordArt::LetsGo));
    t.Add("UI/Words/YourTurn", Worded(WordArt::YourTurn));
    t.Add("UI/Words/OppoTurn", Worded(WordArt::OpponentTurn));
    t.Add("UI/Words/YouWin", Worded(WordArt::YouWin));
    t.Add("UI/Words/YouLose", Worded(WordArt::YouLose));
    // No size is declared from here to the background, so MakeTexture passes 0 by 0 for these
    // pictures.
    t.Add("UI/VS", {WordArt::Versus});
    t.Add("UI/VS/V", {WordArt::VersusV});
    t.Add("UI/VS/S", {WordArt::VersusS});
    t.Add("UI/VS/Flash", {WordArt::VersusFlash});
    t.Add("UI/Logo", {WordArt::Logo});
    t.Add("UI/Splash", {WordArt::Splash});
    t.Add("UI/Background", {WordArt::Background});
    // Armatures::Build reads the width and height of these pictures to size its bones, so a
    // changed size also changes the hints on screen.
    t.Add("UI/Hint/Hand", Sized(HintArt::Hand, HintArt::kHandSize));
    t.Add("UI/Hint/SwipeArrow", Sized(HintArt::SwipeArrow, HintArt::kSwipeArrowSize));
    t.Add("UI/Hint/Phone", Sized(HintArt::Phone, HintArt::kPhoneSize));
    t.Add("UI/Hint/TiltArrow", Sized(HintArt::TiltArrow, HintArt::kTiltArrowSize));
    t.Add("UI/WorldMap", {VersusArt::WorldMap});
    t.Add("UI/Marker", {VersusArt::Marker});
    t.Add("UI/Ring", {VersusArt::Ring});
    return t;
}

const Table& TheTable() {
    // A local static is built on the first call, exactly once even if several threads arrive
    // together.
    static const Table table = BuildTable();
    return table;
}

std::shared_ptr<Texture2D> MakeTexture(const std::string& path) {
    const Entry* e = TheTable().Find(path);
    // An unknown path is logged and yields null, which MakeSprite passes on.
    if (!e) {
        Debug::LogWarning("ArtLibrary: no picture at " + path);
        return nullptr;
    }
    // Zero by zero stands for a size that is not known in advance.
    const auto [width, height] = e->size ? e->size() : std::pair{0, 0};
    // The painter is handed over as a callback. It may hold e because the entry lives in the
    // static table, and it keeps its own copy of the path.
    auto tex = TextureCache::Fetch(
        path, [e, path] { return e->make().ToTexture(path); }, width, height);
    tex->name = path;
    // Set after the fetch, from the entry, so wrapping and mipmaps follow the table and not the
    // cache.
    tex->repeat = e->tiled;
    tex->mipmaps = e->tiled;
    return tex;
}

std::shared_ptr<Sprite> MakeSprite(const std::string& path) {
    // Goes through Resources, so the texture loader must be registered for the same prefix, as
    // Register does.
    auto tex = Resources::Load<Texture2D>(path);
    if (!tex) return nullptr;
    // Dereferenced without a check: MakeTexture returns null for paths outside the table, and
    // those have already left above.
    const Entry& e = *TheTable().Find(path);
    // The sprite keeps its texture alive for as long as anyone holds the sprite. It covers the
    // whole texture (no rectangle), so making it does not paint the picture.
    auto* s = new Sprite;
    s->texture = tex.get();
    s->borderL = e.borderL;
    s->borderB = e.borderB;
    s->borderR = e.borderR;
    s->borderT = e.borderT;
    s->name = path;
    // The deleter's captured tex is what holds the texture; it is released only after the sprite
    // itself is deleted.
    return std::shared_ptr<Sprite>(s, [tex](Sprite* p) { delete p; });
}
}  // namespace

void ArtLibrary::Register() {
    static std::once_flag once;
    // Runs once however often Register is called, so callers can invoke it before each use.
    std::call_once(once, [] {
        // Every path in the table starts with one of these; an entry under a new top-level folder
        // needs its prefix added here.
        for (const char* prefix : {"Textures/", "Icon/", "UI/"}) {
            Resources::RegisterLoader<Texture2D>(prefix, MakeTexture);
            Resources::RegisterLoader<Sprite>(prefix, MakeSprite);
        }
    });
}

std::vector<std::string> ArtLibrary::Paths() {
    // Returns a copy in the order added. It builds the table if needed but paints nothing.
    return TheTable().order;
}
