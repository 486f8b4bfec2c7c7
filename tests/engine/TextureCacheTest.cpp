#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/TextureCache.h"

namespace {
namespace fs = std::filesystem;

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: ctest runs tests side by side.
        root = fs::temp_directory_path() /
               ("pinfall-texture-cache-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        TextureCache::Use("");
        fs::remove_all(root);
    }
    // A small picture that tells how many times it was made.
    Texture2D Make() {
        ++made;
        Texture2D t(3, 2);
        for (int x = 0; x < 3; ++x) t.SetPixel(x, 1, {x / 2.0f, 0.5f, 1, 1});
        return t;
    }
    // Fetched and looked at, so that it is read or made.
    std::shared_ptr<Texture2D> Fetch(const std::string& key) {
        auto tex = TextureCache::Fetch(key, [this] { return Make(); });
        tex->pixels();
        return tex;
    }

    fs::path root;
    int made = 0;
};
}  // namespace

TEST_F(TextureCacheTest, PicturesAreMadeOnceAndDamagedFilesMadeAgain) {
    TextureCache::Use((root / "art-1").string());
    auto first = Fetch("UI/Panel");
    auto again = Fetch("UI/Panel");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(again->width(), 3);
    EXPECT_EQ(again->height(), 2);
    EXPECT_EQ(again->pixels(), first->pixels());
    Fetch("UI/Other");
    EXPECT_EQ(made, 2);

    // A file cut short or overwritten with something else is not a picture.
    for (const fs::directory_entry& e : fs::directory_iterator(root / "art-1")) fs::resize_file(e.path(), 20);
    EXPECT_EQ(Fetch("UI/Panel")->pixels(), first->pixels());
    EXPECT_EQ(made, 3);
    for (const fs::directory_entry& e : fs::directory_iterator(root / "art-1"))
        std::ofstream(e.path()) << "garbage";
    EXPECT_EQ(Fetch("UI/Panel")->pixels(), first->pixels());
    EXPECT_EQ(made, 4);
}

TEST_F(TextureCacheTest, OffMakesEveryTimeAndANewBuildDropsTheOldPictures) {
    // A picture nobody looks at is never made.
    auto unseen = TextureCache::Fetch("UI/Panel", [this] { return Make(); });
    EXPECT_FALSE(unseen->painted());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(unseen->width(), 3);
    EXPECT_EQ(made, 1);
    made = 0;

    Fetch("UI/Panel");
    Fetch("UI/Panel");
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(fs::is_empty(root));

    TextureCache::Use((root / "art-old").string());
    Fetch("UI/Panel");
    fs::create_directories(root / "settings");
    TextureCache::Use((root / "art-new").string());
    EXPECT_FALSE(fs::exists(root / "art-old"));
    EXPECT_TRUE(fs::exists(root / "settings"));
    Fetch("UI/Panel");
    EXPECT_EQ(made, 4);
}
