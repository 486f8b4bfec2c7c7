// The layout and the draw pass redo only what changed since the last frame. A change made deep in
// the tree after a frame that left everything laid out must show in the very next frame exactly as
// it shows when the same tree is built with the change already made.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/SceneFixture.h"

namespace {
// Three separate textures, so that a draw command using the wrong one can be told apart. They live
// at file scope because SameList compares textures by address: both trees of a case must point at
// the same objects.
Texture2D g_row(8, 8), g_icon(8, 8), g_other(8, 8);

// A dialog with a fading group, a list stacking rows (one hidden) and sized to them, a footer
// centring its buttons, a corner badge and a label sized to its text.
Transform* BuildDialog() {
    Canvas* canvas = UI::Canvas("Canvas");
    RectTransform* dialog = UI::Panel(canvas->transform, "Dialog", Placement::Center({800, 1200}));
    dialog->gameObject->AddComponent<CanvasGroup>();
    RectTransform* list = UI::Panel(dialog->transform, "List", Placement::At({0, 1}, {20, -20}, {700, 100}));
    // With the pivot on the upper edge, a new height from the fitter moves the lower edge and
    // leaves the top where it is.
    list->SetPivot({0, 1});
    auto* group = list->gameObject->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetPadding({5, 5, 8, 8});
    list->gameObject->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    // A backdrop stretched over the list, left out of its stacking.
    UI::Image(list->transform, "Back", UI::WholeSprite(&g_other), Placement::Fill(-4))
        ->gameObject->AddComponent<LayoutElement>()
        ->SetIgnoreLayout(true);
    for (int i = 0; i < 4; ++i) {
        Image* row = UI::Image(list->transform, "Row" + std::to_string(i), UI::WholeSprite(&g_row),
                               Placement::Center({600, 100}));
        // The list stacks its rows by this preferred height, not by the 100 in the placement. The
        // case "preferred height in a list" raises it to 150 for Row0, which must push the rows
        // below it down and make the list taller.
        row->gameObject->AddComponent<LayoutElement>()->SetPreferredHeight(100);
        UI::Label(row->transform, "Label", "Row " + std::to_string(i), 32, Placement::Fill(10));
        UI::Image(row->transform, "Icon", UI::WholeSprite(&g_icon),
                  Placement::At({1, 0.5f}, {-40, 0}, {50, 50}));
        // The last row starts hidden so that the case "shown" has something to switch on. It takes
        // no room in the stack until then.
        if (i == 3) row->gameObject->SetActive(false);
    }
    // A footer stretched across the dialog, centring its buttons.
    RectTransform* footer =
        UI::Panel(dialog->transform, "Footer", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 100}});
    auto* row = footer->gameObject->AddComponent<HorizontalLayoutGroup>();
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    row->SetSpacing(20);
    for (const char* name : {"Ok", "Cancel"})
        UI::Image(footer->transform, name, UI::WholeSprite(&g_row), Placement::Center({200, 80}));
    UI::Image(dialog->transform, "Badge", UI::WholeSprite(&g_icon),
              Placement::At({1, 1}, {-30, -30}, {60, 60}));
    Text* note =
        UI::Label(dialog->transform, "Note", "Note", 40, Placement::At({0.5f, 0}, {0, 60}, {10, 10}));
    // Without wrapping, the preferred width follows the text and its font size, so both fitted
    // directions replace the 10 x 10 the label was placed with.
    note->SetWrap(false);
    auto* fit = note->gameObject->AddComponent<ContentSizeFitter>();
    fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    return dialog->transform;
}

// The component T at a path below the dialog ("" for the dialog itself).
template <class T>
T* At(Transform* dialog, const std::string& path) {
    // The path has to name an object BuildDialog made, since the result of Find is used at once.
    // Renaming an object there means changing the paths in the cases too.
    return (path.empty() ? dialog : dialog->Find(path))->gameObject()->GetComponent<T>();
}

// Used for the failure message. A quad drawn first reads "triangles 0+6;", and the positions and
// alphas of all vertices follow after the last command. Textures, texture coordinates and the red,
// green and blue parts are not printed, so lists that differ only in those read the same.
std::string Describe(const DrawList2D& l) {
    std::string out;
    for (const DrawCmd2D& c : l.commands) {
        out += c.kind == DrawCmd2D::Kind::Text ? "text \"" + c.text.text + "\"" : "triangles";
        out += " " + std::to_string(c.firstIndex) + "+" + std::to_string(c.indexCount) + ";";
    }
    for (const Vertex2D& v : l.vertices)
        out += " (" + std::to_string(v.pos.x) + "," + std::to_string(v.pos.y) + " a" +
               std::to_string(v.color.a) + ")";
    return out;
}

// Floats are compared exactly: both trees should go through the same arithmetic, so even a tiny
// difference means some value was not recomputed. A field added to TextRun takes part only once it
// is added here.
bool SameRun(const TextRun& a, const TextRun& b) {
    return a.text == b.text && a.fontSize == b.fontSize && a.box == b.box && a.alignment == b.alignment &&
           a.color == b.color && a.richText == b.richText && a.bold == b.bold && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing;
}

// Order matters as well as content: the same quads in another order are a different picture, which
// is what the case "sibling order" relies on.
bool SameList(const DrawList2D& a, const DrawList2D& b) {
    // The sizes are compared first because the loops below index b with the bounds of a.
    if (a.indices != b.indices || a.vertices.size() != b.vertices.size() ||
        a.commands.size() != b.commands.size())
        return false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const Vertex2D &u = a.vertices[i], &v = b.vertices[i];
        if (!(u.pos == v.pos) || !(u.uv == v.uv) || !(u.color == v.color)) return false;
    }
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const DrawCmd2D &c = a.commands[i], &d = b.commands[i];
        if (c.kind != d.kind || c.texture != d.texture || c.firstIndex != d.firstIndex ||
            c.indexCount != d.indexCount || !SameRun(c.text, d.text) || c.clipped != d.clipped ||
            !(c.clip == d.clip))
            return false;
    }
    return true;
}

class ChangeAfterCleanFrameTest : public SceneFixture {};
}  // namespace

TEST_F(ChangeAfterCleanFrameTest, ADeepChangeShowsInTheNextFrameAsInAFreshTree) {
    struct Case {
        const char* name;
        // Gets the dialog's transform, not the canvas, so paths begin below "Dialog".
        std::function<void(Transform*)> change;
        std::function<void(Transform*)> fresh = nullptr;  // the same change on a fresh tree, when it differs
    };
    // Each entry touches the tree in one way: through text, rectangles, layout settings, the
    // hierarchy, or looks alone. The same function runs on a tree that has been drawn and on one
    // that has not, so it must not depend on a finished layout.
    const Case cases[] = {
        {"text", [](Transform* d) { At<Text>(d, "List/Row1/Label")->SetText("Changed"); }},
        {"font size of a fitted text", [](Transform* d) { At<Text>(d, "Note")->SetFontSize(64); }},
        {"text of a fitted text", [](Transform* d) { At<Text>(d, "Note")->SetText("A longer note"); }},
        {"size",
         [](Transform* d) {
             // The icon goes from 50 x 50 to 80 x 30 three levels below the canvas child. The
             // rows' heights come from their LayoutElement, so the stack itself stays as it was.
             At<RectTransform>(d, "List/Row2/Icon")->SetSizeDelta({80, 30});
         }},
        {"preferred height in a list",
         [](Transform* d) { At<LayoutElement>(d, "List/Row0")->SetPreferredHeight(150); }},
        {"hidden", [](Transform* d) { d->Find("List/Row0")->gameObject()->SetActive(false); }},
        {"shown", [](Transform* d) { d->Find("List/Row3")->gameObject()->SetActive(true); }},
        {"anchor",
         [](Transform* d) {
             // Both anchors move together and stay a single point, so the badge keeps its 60 x 60
             // size while its reference corner goes from the dialog's upper right to its lower
             // left.
             auto* badge = At<RectTransform>(d, "Badge");
             badge->SetAnchorMin({0, 0});
             badge->SetAnchorMax({0, 0});
         }},
        {"pivot",
         [](Transform* d) {
             At<RectTransform>(d, "Badge")->SetPivot({0, 0});
         }},
        {"scale of a parent",
         [](Transform* d) {
             // The rectangles of the label and icon do not change here, yet their place and size
             // on screen do, so the change has to reach children nobody touched.
             d->Find("List/Row1")->SetLocalScale({1.5f, 1.5f, 1});
         }},
        {"size of a parent",
         [](Transform* d) {
             // The dialog goes from 800 x 1200 to 900 x 1000. Whatever hangs on its edges must
             // follow: the stretched footer gets 100 wider and recentres its buttons, and the
             // badge moves with the corner.
             At<RectTransform>(d, "")->SetSizeDelta({900, 1000});
         }},
        {"sibling order", [](Transform* d) { d->Find("List/Row2")->SetAsFirstSibling(); }},
        {"new parent", [](Transform* d) { d->Find("Badge")->SetParent(d->Find("List/Row1"), false); }},
        {"padding",
         [](Transform* d) {
             At<VerticalLayoutGroup>(d, "List")->SetPadding({40, 0, 30, 0});
         }},
        {"colour",
         [](Transform* d) {
             // A change of looks alone: no rectangle moves, so the vertices must be refreshed
             // without the help of a layout change.
             At<Image>(d, "List/Row2/Icon")->SetColor({1, 0, 0, 1});
         }},
        {"sprite",
         [](Transform* d) { At<Image>(d, "List/Row1/Icon")->SetSprite(UI::WholeSprite(&g_other)); }},
        {"fill",
         [](Transform* d) {
             auto* icon = At<Image>(d, "List/Row0/Icon");
             icon->SetType(Image::Type::Filled);
             icon->SetFillAmount(0.3f);
         }},
        {"group added",
         [](Transform* d) {
             // The component arrives after the row was drawn without one. Its alpha has to fade
             // the row's image and also the label and icon below it.
             d->Find("List/Row1")->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.4f);
         }},
        {"group alpha", [](Transform* d) { At<CanvasGroup>(d, "")->SetAlpha(0.5f); }},
        {"new child",
         [](Transform* d) { UI::Label(d->Find("List/Row1"), "Extra", "Extra", 20, Placement::Fill()); }},
    };
    // A move through the Transform is taken in by a pass that placed the object before; a fresh
    // tree gets the same move through the anchored position.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({"moved through the Transform",
                   [](Transform* d) {
                       // Adds (7, 9) to where the layout put the badge. In the fresh tree the
                       // anchored position goes from (-30, -30) to (-23, -21), which must give the
                       // same picture.
                       Transform* badge = d->Find("Badge");
                       badge->SetLocalPosition(badge->localPosition() + Vector3{7, 9, 0});
                   },
                   [](Transform* d) {
                       auto* badge = At<RectTransform>(d, "Badge");
                       badge->SetAnchoredPosition(badge->anchoredPosition() + Vector2{7, 9});
                   }});
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        DrawList2D changed, fresh;
        // The fixture resets only around the whole test, so each tree needs its own reset.
        // Otherwise the dialogs of earlier cases would still be in the scene and be drawn too.
        Runtime::Reset();
        Transform* dialog = BuildDialog();
        // Both the frame and the Build after it are needed before the change: together they leave
        // layout and drawing with nothing pending. Without them the change would meet a tree that
        // is computed in full anyway, and the test would prove nothing.
        Step();
        UIRenderer::Build(changed);  // the clean frame
        c.change(dialog);
        Step();
        // Build replaces what the list held, so the clean frame's commands do not linger in the
        // comparison.
        UIRenderer::Build(changed);

        Runtime::Reset();
        // The reset ended the first tree, so the pointer must be taken anew before the change is
        // applied.
        dialog = BuildDialog();
        (c.fresh ? c.fresh : c.change)(dialog);
        // The first frame this tree sees already includes the change, which makes its list the
        // reference.
        Step();
        UIRenderer::Build(fresh);
        EXPECT_TRUE(SameList(changed, fresh))
            << "after the change: " << Describe(changed) << "\nfresh: " << Describe(fresh);
    }
}
