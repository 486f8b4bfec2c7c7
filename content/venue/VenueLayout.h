#pragma once
#include <array>

#include "engine/math/Vector.h"
#include "engine/physics/ShapeStore.h"

// Sizes and physical constants of the venue. One world unit is 48 inches (1.2192 m), so the pins'
// 12-inch spacing is 0.25; everything else keeps real bowling proportions at that scale. The lane
// runs along +z, y is up, x to the bowler's right.
struct VenueLayout {
    static constexpr float kUnitMetres = 1.2192f;
    // Real gravity in these units.
    static constexpr float kGravity = 9.81f / kUnitMetres;

    // Where the throw happens.
    static constexpr Vector3 kBallStart{0.0f, 0.2f, -9.2f};
    static constexpr float kCameraSwitchZ = 7.0f;
    static constexpr float kOutOfAreaZ = 9.6f;

    // The playing surface: approach, lane and pin deck share one height, just under the ball
    // shadow's 0.0302.
    static constexpr float kLaneTop = 0.03f;
    static constexpr float kFoulLineZ = -9.0f;
    static constexpr float kLaneHalfWidth = 0.432f;  // 41.5 in
    static constexpr float kGutterWidth = 0.21f;     // 10 in
    // Each gutter is a rounded channel, a half circle across its width with its centre at the lane's
    // height: a pin cannot stand in it (its centre of mass sits higher than the curve's radius), and
    // a ball (a little narrower than the channel) that drops in rides along the bottom with its centre
    // below the lane edge, so steering presses it against the curve instead of lifting it out.
    static constexpr float kGutterRadius = kGutterWidth * 0.5f;
    static constexpr float kGutterDepth = kGutterRadius;
    // Flat strips the channel's collider is made of; an odd number, so a ball rests on the middle one.
    static constexpr int kGutterSegments = 9;
    static constexpr float kGutterX = kLaneHalfWidth + kGutterWidth * 0.5f;  // centre line of each gutter
    static constexpr float kGutterOuterX = kLaneHalfWidth + kGutterWidth;

    // The rack. The head pin stands far enough past the camera switch that the pin-side camera
    // at (-1.14, 0.9, 6.38) sees the whole rack in a portrait view.
    static constexpr float kHeadPinZ = 7.7f;
    static constexpr float kPinSpacing = 0.25f;  // 12 in, across a row
    static constexpr float kRowDepth = 0.2165f;  // 10.39 in, between rows
    static constexpr float kDeckStartZ = kHeadPinZ - 0.25f;
    // The pit starts three inches behind the back row, as on a real deck.
    static constexpr float kPitEdgeZ = kHeadPinZ + 3.0f * kRowDepth + 0.0625f;
    // The pit floor falls away towards the back wall, steeply enough that no pin stands on it.
    static constexpr float kPitDepth = 0.3f;
    static constexpr float kPitFloorTop = kLaneTop - kPitDepth;
    static constexpr float kPitSlopeDegrees = 15.0f;
    // Far enough back that pins lying in the pit never hold a ball short of kOutOfAreaZ.
    static constexpr float kBackWallZ = 10.4f;
    static constexpr float kKickbackStartZ = kHeadPinZ - 0.5f;
    static constexpr float kKickbackHeight = 0.6f;
    // Under everything, so nothing falls for ever.
    static constexpr float kCatchFloorTop = -1.0f;

    // Rack root: on the deck at the head pin. Pin rest positions are relative to it.
    static constexpr Vector3 kRackPosition{0.0f, kLaneTop, kHeadPinZ};
    // Lateral position of each pin by index: head pin, then the rows from the bowler's left.
    static constexpr std::array<float, 10> kPinX{0.0f,  -0.125f, 0.125f,  -0.25f, 0.0f,
                                                 0.25f, -0.375f, -0.125f, 0.125f, 0.375f};
    static constexpr std::array<int, 10> kPinRow{0, 1, 1, 2, 2, 2, 3, 3, 3, 3};

    // Pin: 15 in tall, 3 lb 5 oz; its origin is its centre of mass, 5.8 in above the base.
    static constexpr float kPinHeight = 0.3125f;
    static constexpr float kPinMass = 1.5f;
    static constexpr float kPinCenterHeight = 0.1213f;
    // Standing on its outline, collision margin included, so a new rack starts at rest.
    static constexpr float kPinRestHeight = kPinCenterHeight + ShapeStore::kMargin;
    // Ball: 8.5 in across, 15 lb: about 4.5 times a pin.
    static constexpr float kBallRadius = 0.0885f;
    static constexpr float kBallMass = 6.75f;

    static constexpr Vector3 PinRestPosition(int index) {
        return {kPinX[index], kPinRestHeight, float(kPinRow[index]) * kRowDepth};
    }
};
