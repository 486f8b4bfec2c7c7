#include "content/Startup.h"

#include "content/art/ArtLibrary.h"
#include "content/audio/SoundLibrary.h"
#include "content/effects/BallEffects.h"
#include "core/GlobalVariable.h"
#include "engine/platform/Application.h"
#include "save/GameData.h"
#include "startup/DataInit.h"

void InitGame() {
    // The game's process-wide start values and the save file's location are set here, before any
    // scene exists.
    GlobalVariable::ResetToStartValues();
    GameData::Init(Application::persistentDataPath);
    ArtLibrary::Register();
    BallEffects::Register();
    SoundLibrary::Register();
}

void StartOutsideLobby() {
    GameData::Load();
    DataInit::ScreenScale();
    DataInit::Init();
}
