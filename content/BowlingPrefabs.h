#pragma once
#include <memory>

class Material;

// The pool templates of the single-player game: "Bowl" (the ball with its BallController),
// "BallShadow" (the blob under it) and "Bottle" (the rack root with BottleManage and the ten pins,
// each a Bowl numbered as the lateral table of the rack). Racks are built at the origin, unrotated.
void RegisterBowlingPrefabs();

// The materials every ball and every pin of a scene share, so a change of looks reaches them all.
std::shared_ptr<Material> SharedBallMaterial();
std::shared_ptr<Material> SharedPinMaterial();
