#include "app/PlatformFactory.h"

#include "engine/platform/HeadlessPlatform.h"

std::unique_ptr<PlatformBackend> MakePlatformBackend(const AppOptions& options) {
    // The window backend takes over here when --headless is not given.
    (void)options;
    return std::make_unique<HeadlessPlatform>();
}
