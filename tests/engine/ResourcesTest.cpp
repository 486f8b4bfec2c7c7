/*
 * Checks how a path picks its loader and that a loaded asset is kept, using two overlapping
 * prefixes that build textures of different widths.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"

TEST(Resources, LongestPrefixLoaderWinsAndAssetsAreCached) {
    int calls = 0;
    Resources::RegisterLoader<Texture2D>("Test/", [&](const std::string&) {
        ++calls;
        return std::make_shared<Texture2D>(1, 1);
    });
    Resources::RegisterLoader<Texture2D>("Test/Big/", [&](const std::string&) {
        ++calls;
        return std::make_shared<Texture2D>(8, 8);
    });
    EXPECT_EQ(Resources::Load<Texture2D>("Test/Big/a")->width(), 8);
    EXPECT_EQ(Resources::Load<Texture2D>("Test/a")->width(), 1);
    // Both paths were loaded above, so these two loads come from the cache and the counter stays
    // at 2.
    EXPECT_EQ(Resources::Load<Texture2D>("Test/Big/a"), Resources::Load<Texture2D>("Test/Big/a"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Resources::Load<Texture2D>("Unknown/x"), nullptr);
}
