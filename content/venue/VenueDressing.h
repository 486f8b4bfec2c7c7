#pragma once
#include <memory>

class GameObject;
class Material;

// The material of the lane's playing surface, shared by every scene's lane so that the looks
// manager's lane texture reaches it (its main texture and tiling are set there).
std::shared_ptr<Material> SharedLaneMaterial();

// What a player sees of the hall, over the physical venue that BuildVenue made: draws its parts
// (the lane surface, gutters, kickbacks, pit and back wall) and builds, under the same root and
// without physics, the neighbouring lanes with their racks, the masking unit over the pins, the
// floor, walls and ceiling lamps. Also sets the hall's ambient light and fog.
void DressVenue(GameObject* venue);
