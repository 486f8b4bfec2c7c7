#include <gtest/gtest.h>

#include "content/art/ArtLibrary.h"
#include "content/venue/Venue.h"
#include "content/venue/VenueDressing.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/SceneFixture.h"

namespace {
class VenueDressingTest : public SceneFixture {};
}  // namespace

// The looks manager textures the shared lane material; the lane in play must be drawn with it, and
// every part of the physical venue that a player can see must be drawn at all.
TEST_F(VenueDressingTest, DrawsThePhysicalVenueWithTheSharedLane) {
    ArtLibrary::Register();
    GameObject* venue = BuildVenue();
    DressVenue(venue);
    Transform* root = venue->transform();
    auto* lane = root->FindChild("LaneSurface")->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(lane->sharedMaterial, SharedLaneMaterial());
    for (const char* part :
         {"GutterLeft", "GutterRight", "GutterWallLeft", "GutterWallRight", "Pit", "BackWall"}) {
        Transform* t = root->FindChild(part);
        ASSERT_NE(t, nullptr) << part;
        EXPECT_NE(t->gameObject()->GetComponent<MeshRenderer>(), nullptr) << part;
    }
}
