#pragma once
#include "bowling/BallRoll.h"

// The single-player ball (the pool template "Bowl").
class BallController : public BallRoll {};
