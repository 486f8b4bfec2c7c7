#pragma once

class GameObject;
class Transform;

// The lane and its surroundings as static boxes under one root named "Venue": approach floor,
// lane, pin deck, both gutters with their outer walls, side kickbacks, pit floor, back wall and
// an unseen catch floor below everything. Each part is a child with a BoxCollider centred on it,
// so MeshBuilder::Box(collider size) draws it. Also sets the gravity of the scene's physics.
GameObject* BuildVenue(Transform* parent = nullptr);
