#pragma once
#include <array>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/math/Vector.h"

class GameObject;
class Transform;

// The pin's outline as (radius, height) points from the base up, in world units, with the
// height measured from the pin's centre of mass (its object origin). The visual mesh and the
// physics outline are both turned from it.
const std::vector<Vector2>& PinProfile();
// The visual pin, uv laid out for the pin maps: u around, v by height from crown (0) to base (1).
Mesh PinMesh(int segments = 24);

// One physical pin named "Pin<index>", tagged "Bowl", with its rigid body and lathe collider,
// standing at its rest position under parent.
GameObject* BuildPin(int index, Transform* parent);
// The ten pins in index order under parent (the rack root, placed at VenueLayout::kRackPosition
// or built at the origin and moved there).
std::array<GameObject*, 10> BuildPinRack(Transform* parent);
