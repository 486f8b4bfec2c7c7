#include "content/Startup.h"

void InitGame() {
    // The game's process-wide start values and the save file's location are set here, before any
    // scene exists.
}
