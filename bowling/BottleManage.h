#pragma once
#include "bowling/Rack.h"

// The single-player rack's root (the pool template "Bottle").
class BottleManage : public Rack {};
