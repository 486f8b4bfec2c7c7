/*
 * Checks the rich-text parser and the text layout built on it through their public calls. The
 * expected widths come from the font itself: a test measures a sample string, sizes the box from
 * the result and then counts the lines or places the glyphs. The layout tests use a fixture that
 * skips them when the font is absent, while the parser test needs no font and runs regardless.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

namespace {
TextRun MakeRun(const std::string& text, Rect box, TextAnchor align = TextAnchor::UpperLeft) {
    TextRun r;
    r.text = text;
    r.fontSize = 30;
    r.box = box;
    r.alignment = align;
    r.color = Color::white();
    return r;
}

// Gives the left edge of the text as placed. A layout without glyphs yields 1e9, so the alignment
// checks fail on it instead of mistaking it for text at x = 0.
float Left(const TextLayoutResult& l) {
    float x = 1e9f;
    for (const PlacedGlyph& g : l.glyphs) x = std::min(x, g.x);
    return x;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so the bodies can use the font
    // without asking again.
    void SetUp() override {
        if (!FontLibrary::Get().available())
            GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
};

TEST(RichTextTest, ParsesTagsAndShowsWhatItCannotParse) {
    TextSpan base;
    base.color = Color::white();
    base.size = 20;
    auto spans = RichText::Parse("a<color=#FF000080>b<b>c</b></color><size=40>d</size>", base);
    // Stops the test on a wrong count, because the checks below index up to spans[3].
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].text, "a");
    EXPECT_EQ(spans[1].text, "b");
    EXPECT_NEAR(spans[1].color.r, 1, 1e-6);
    EXPECT_NEAR(spans[1].color.g, 0, 1e-6);
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(spans[1].color.a, 128 / 255.0f, 1e-6);
    EXPECT_TRUE(spans[2].bold);
    // The bold tag opens inside the colour tag, so "c" is bold and keeps the colour around it.
    EXPECT_EQ(spans[2].color, spans[1].color);
    EXPECT_EQ(spans[3].size, 40);
    EXPECT_FALSE(spans[3].bold);

    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},  // bad colour: both tags stay
        {"</b>x", "</b>x"},                                        // closes nothing
        {"<u>x</u>", "<u>x</u>"},                                  // unknown tag
        {"<size=abc>x</size>", "<size=abc>x</size>"},
        {"<color=red>5 < 6</color>", "5 < 6"},
        {"<b>unclosed", "unclosed"},
        {"a <3 b", "a <3 b"},
    };
    // A tag that cannot be parsed stays visible as text, together with its closing tag. A valid
    // tag disappears even when it is left unclosed.
    for (const Case& c : cases) EXPECT_EQ(RichText::StripTags(c.text), c.shown) << c.text;
    // With false as the third argument the tags are not interpreted and come out as plain text.
    EXPECT_EQ(RichText::Parse("<b>x</b>", base, false).front().text, "<b>x</b>");

    Color c;
    EXPECT_TRUE(RichText::ParseColor("#00ff00", c));
    EXPECT_EQ(c, (Color{0, 1, 0, 1}));
    // Five digits are one short of a full colour, and the parse is refused.
    EXPECT_FALSE(RichText::ParseColor("#00ff0", c));
    EXPECT_FALSE(RichText::ParseColor("chartreuse-ish", c));
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsTooLongForALine) {
    // The box fits "hello world" with 5 units to spare, so "again" has to move to a second line.
    float word = TextLayout::Measure("hello world", 30, false, 0).x;
    auto two = TextLayout::Layout(MakeRun("hello world again", {0, 0, word + 5, 200}));
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_LE(two.size.x, word + 5);

    // Without a space to break at, the word is cut where the box ends: three W per line make 9 / 3
    // = 3 lines, and the nine glyphs show that no letter is lost at a cut.
    float narrow = TextLayout::Measure("WWW", 30, false, 0).x;
    auto broken = TextLayout::Layout(MakeRun("WWWWWWWWW", {0, 0, narrow + 1, 200}));
    EXPECT_EQ(broken.lineCount, 3);
    EXPECT_EQ(broken.glyphs.size(), 9u);

    // No wrapping: one long line; '\n' still breaks.
    TextRun run = MakeRun("hello world again\nnext", {0, 0, word + 5, 200});
    // The box is still too narrow for the first sentence, but without wrapping only the '\n'
    // starts a line, which gives 2.
    run.wrap = false;
    EXPECT_EQ(TextLayout::Layout(run).lineCount, 2);

    // Measure agrees with the layout and grows with the size.
    Vector2 m30 = TextLayout::Measure("Score 150", 30, false, 0),
            m60 = TextLayout::Measure("Score 150", 60, false, 0);
    EXPECT_NEAR(m60.x / m30.x, 2.0f, 0.1f);
    EXPECT_NEAR(m60.y / m30.y, 2.0f, 0.1f);
    EXPECT_EQ(TextLayout::Measure("", 30, false, 0).x, 0);
    // Tags take no room.
    EXPECT_FLOAT_EQ(TextLayout::Measure("<color=#ff0000>Score</color> 150", 30, true, 0).x, m30.x);
}

TEST_F(TextLayoutTest, AlignsInItsBox) {
    // The box runs from x = 100 to 500 and from y = 50 to 350, with y pointing up. The expected
    // positions below follow from these edges.
    Rect box{100, 50, 400, 300};
    float width = TextLayout::Measure("Spare", 30, false, 0).x;
    auto left = TextLayout::Layout(MakeRun("Spare", box, TextAnchor::UpperLeft));
    auto center = TextLayout::Layout(MakeRun("Spare", box, TextAnchor::MiddleCenter));
    auto right = TextLayout::Layout(MakeRun("Spare", box, TextAnchor::LowerRight));
    ASSERT_FALSE(left.glyphs.empty());
    EXPECT_NEAR(Left(left), 100, 3);
    // The space left over, 400 - width, is split evenly between both sides.
    EXPECT_NEAR(Left(center), 100 + (400 - width) / 2, 3);
    EXPECT_NEAR(Left(right), 500 - width, 3);
    // Baselines: near the top, the middle and the bottom of the box (y up).
    EXPECT_GT(left.glyphs[0].y, 300);
    EXPECT_LT(left.glyphs[0].y, 350);
    // The middle of the box is at y = 200 and the baseline lies about 0.3 of the font size below
    // it: 200 - 9 = 191, give or take 8.
    EXPECT_NEAR(center.glyphs[0].y, 200 - 30 * 0.3f, 8);
    EXPECT_GT(right.glyphs[0].y, 50);
    EXPECT_LT(right.glyphs[0].y, 70);
}

TEST_F(TextLayoutTest, GlyphsTakeTheirTagsColourFadedWithTheRun) {
    TextRun run = MakeRun("a<color=#00FF00>b</color>", {0, 0, 300, 100});
    // The run's alpha multiplies that of the tag: the green is opaque by itself and ends at 1 *
    // 0.5 = 0.5.
    run.color = {1, 1, 1, 0.5f};
    auto l = TextLayout::Layout(run);
    ASSERT_EQ(l.glyphs.size(), 2u);
    EXPECT_EQ(l.glyphs[0].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(l.glyphs[1].color, (Color{0, 1, 0, 0.5f}));
}

TEST_F(TextLayoutTest, NamesInScriptsWithoutSpacesWrapAndUseTheFallbackFont) {
    // Glyph index 0 is the font's "missing glyph", so it means that no installed font covers the
    // character.
    GlyphRef han = FontLibrary::Get().Lookup(U'好', false);
    if (han.index == 0) GTEST_SKIP() << "no CJK-capable font installed";
    EXPECT_NE(han.face, FontLibrary::Get().Lookup(U'a', false).face);
    // The box holds two characters and 2 units more. Six characters without a space must therefore
    // break into 3 lines.
    float one = TextLayout::Measure("你好", 30, false, 0).x;
    auto l = TextLayout::Layout(MakeRun("你好你好你好", {0, 0, one + 2, 300}));
    EXPECT_EQ(l.lineCount, 3);
}
}  // namespace
