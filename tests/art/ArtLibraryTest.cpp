#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "content/art/ArtLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/platform/Debug.h"

namespace {
std::shared_ptr<Texture2D> Load(const std::string& path) {
    ArtLibrary::Register();
    return Resources::Load<Texture2D>(path);
}

// Mean absolute difference (0..255) between two rows, or two columns, of a texture.
double RowDiff(const Texture2D& t, int a, int b) {
    double sum = 0;
    for (int x = 0; x < t.width(); ++x)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(t.pixels()[(static_cast<size_t>(a) * t.width() + x) * 4 + c] -
                            t.pixels()[(static_cast<size_t>(b) * t.width() + x) * 4 + c]);
    return sum / (t.width() * 3);
}
double ColumnDiff(const Texture2D& t, int a, int b) {
    double sum = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(t.pixels()[(static_cast<size_t>(y) * t.width() + a) * 4 + c] -
                            t.pixels()[(static_cast<size_t>(y) * t.width() + b) * 4 + c]);
    return sum / (t.height() * 3);
}
}  // namespace

TEST(ArtLibrary, EveryEquipmentMapLoadsAtItsSize) {
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        auto ball = Load("Textures/BallTexture/ball" + std::to_string(n));
        auto pin = Load("Textures/PinTexture/ping" + std::to_string(n));
        auto lane = Load("Textures/LaneTexture/dl_" + std::to_string(n));
        ASSERT_TRUE(ball && pin && lane);
        EXPECT_EQ(ball->width(), 2 * ball->height());
        EXPECT_EQ(ball->width(), 512);
        EXPECT_EQ(pin->width(), 256);
        EXPECT_EQ(pin->height(), 512);
        // Lanes drawn with tiling (1, 1) are whole-lane pictures, the others one third of a lane.
        bool whole = n == 10 || n == 13 || n == 19 || n == 20;
        EXPECT_EQ(lane->width(), 256);
        EXPECT_EQ(lane->height(), whole ? 2048 : 1024);
        for (auto* t : {ball.get(), pin.get(), lane.get()}) {
            EXPECT_TRUE(t->repeat);
            EXPECT_EQ(t->pixels().size(), static_cast<size_t>(t->width()) * t->height() * 4);
        }
    }
}

TEST(ArtLibrary, ShopIconsAndPicturesAreServedForEveryItem) {
    std::vector<std::string> paths = ArtLibrary::Paths();
    std::set<std::string> all(paths.begin(), paths.end());
    EXPECT_EQ(all.size(), paths.size()) << "a path is listed twice";
    for (int n = 1; n <= 20; ++n)
        for (const char* kind : {"Icon/Ball/", "Icon/Pin/", "Icon/Lane/"})
            EXPECT_TRUE(all.count(kind + std::to_string(n))) << kind << n;
    for (int k = 1; k <= 15; ++k) EXPECT_TRUE(all.count("Icon/" + std::to_string(k))) << k;
    for (const char* p :
         {"Icon/Coin", "Icon/Gem", "UI/Tips/strike", "UI/Tips/sharp", "UI/Tips/letSharp", "UI/Tips/letGo",
          "UI/Hint/Hand", "UI/Hint/Phone", "UI/Bottle/On", "UI/Bottle/Off", "UI/VS", "UI/Logo"})
        EXPECT_TRUE(all.count(p)) << p;
    auto icon = Load("Icon/Lane/13");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width(), 256);
    EXPECT_FALSE(icon->repeat);
}

TEST(ArtLibrary, PicturesAreTheSameBytesEachTimeTheyAreMade) {
    // One of each family: noise on a sphere, a turned pin, both kinds of lane, a shaded icon,
    // text drawn through FreeType, and a hand-drawn picture.
    for (const char* path :
         {"Textures/BallTexture/ball8", "Textures/PinTexture/ping19", "Textures/LaneTexture/dl_9",
          "Textures/LaneTexture/dl_13", "Icon/Ball/3", "UI/Tips/strike", "Icon/7"}) {
        SCOPED_TRACE(path);
        std::vector<uint8_t> first = Load(path)->pixels();
        Resources::UnloadUnusedAssets();
        EXPECT_EQ(Load(path)->pixels(), first);
    }
}

// Some pictures tell their size before they are painted (the game lays out tips and hints by it,
// and a headless run paints nothing); the size told must be the size painted.
TEST(ArtLibrary, PicturesToldInAdvanceAreTheSizeTold) {
    ArtLibrary::Register();
    Resources::UnloadUnusedAssets();
    int told = 0;
    for (const std::string& path : ArtLibrary::Paths()) {
        if (path.rfind("UI/", 0) != 0) continue;
        auto tex = Load(path);
        const std::pair size(tex->width(), tex->height());
        if (tex->painted()) continue;
        ++told;
        tex->pixels();
        EXPECT_EQ(size, std::pair(tex->width(), tex->height())) << path;
    }
    EXPECT_GE(told, 12);  // the tips, the turn and result words and the hint pictures
}

TEST(ArtLibrary, RepeatingMapsJoinWithoutASeam) {
    // Across the wrap the colour steps no more than between neighbouring texels inside the map.
    // (Maps with flowing patterns only: on tiles and chequers every edge is a step.)
    for (int n : {1, 4, 8, 12, 14}) {
        auto lane = Load("Textures/LaneTexture/dl_" + std::to_string(n));
        double seam = RowDiff(*lane, 0, lane->height() - 1), inside = RowDiff(*lane, 1, 2);
        EXPECT_LE(seam, 3 * inside + 2) << "lane " << n;
    }
    for (int n : {3, 11, 14, 17}) {
        auto ball = Load("Textures/BallTexture/ball" + std::to_string(n));
        EXPECT_LE(ColumnDiff(*ball, 0, ball->width() - 1), 3 * ColumnDiff(*ball, 1, 2) + 2) << "ball " << n;
    }
    for (int n : {3, 11, 14, 18}) {
        auto pin = Load("Textures/PinTexture/ping" + std::to_string(n));
        EXPECT_LE(ColumnDiff(*pin, 0, pin->width() - 1), 3 * ColumnDiff(*pin, 1, 2) + 2) << "pin " << n;
    }
}

TEST(ArtLibrary, SpritesShareTheTextureAndCarryTheirBorders) {
    ArtLibrary::Register();
    auto button = Resources::Load<Sprite>("UI/Button/Green");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->texture, Load("UI/Button/Green").get());
    EXPECT_GT(button->borderL, 0);
    EXPECT_GT(button->borderT, 0);
    EXPECT_EQ(button->w, 0) << "covers the whole texture";
    auto coin = Resources::Load<Sprite>("Icon/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->borderL, 0);
}

TEST(ArtLibrary, UnknownPathsLoadNothing) {
    Debug::SetEcho(false);
    for (const char* path : {"Textures/BallTexture/ball21", "Textures/BallTexture/ball0",
                             "Textures/LaneTexture/dl_x", "Icon/16", "Icon/Ball/1/extra", "UI/Nothing"})
        EXPECT_EQ(Load(path), nullptr) << path;
    Debug::SetEcho(true);
}
