#pragma once

#include "engine/math/Vector.h"

class GameObject;
class Transform;

// The lane and its surroundings as static boxes under one root named "Venue": approach floor,
// lane, pin deck, both rounded gutters ("GutterLeft", "GutterRight", strips along the curve) with their outer
// walls, side kickbacks, pit floor, back wall and an unseen catch floor below everything. Each part is a
// child with a BoxCollider centred on it, so MeshBuilder::Box(collider size) draws it. Also sets the gravity
// of the scene's physics.
GameObject* BuildVenue(Transform* parent = nullptr);

// Point i (0 to VenueLayout::kGutterSegments) of a gutter's half circle, from its lip on the -x side
// to the one on the +x side, relative to the channel's centre line at the lane's height.
Vector3 GutterPoint(int i);
