#pragma once

class GameObject;
class Transform;

// The ball: named "Bowl", tagged "Ball", with a kinematic rigid body (it waits at the foul line
// until released) and a sphere collider, at VenueLayout::kBallStart unless placed elsewhere.
GameObject* BuildBall(Transform* parent = nullptr);
