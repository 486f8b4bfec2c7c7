#pragma once
#include <string>

// The easing curves the game animates with (the default is OutQuad).
enum class Ease { Linear, InQuad, OutQuad, InCubic, OutCubic, InOutCirc, OutBounce };

// Maps t in [0, 1] to the eased fraction; 0 -> 0 and 1 -> 1 for every curve.
float Evaluate(Ease ease, float t);
// "OutQuad" -> Ease::OutQuad; false for an unknown name.
bool EaseFromName(const std::string& name, Ease& out);
