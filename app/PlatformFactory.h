#pragma once
#include <memory>

#include "app/AppOptions.h"
#include "engine/platform/PlatformBackend.h"

// The one place that picks the machine backend for the options given.
std::unique_ptr<PlatformBackend> MakePlatformBackend(const AppOptions& options);
