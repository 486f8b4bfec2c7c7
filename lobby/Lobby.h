#pragma once
#include <string>

#include "engine/runtime/Component.h"

class Loading;

// The lobby's navigation. Leaving for a game goes through the loading panel.
class Lobby : public Component {
public:
    GameObject* lobby = nullptr;  // the main panel
    Loading* loading = nullptr;

    // The main panel's controls, by button name: "Personal" starts a single-player game.
    void BtnClick(const std::string& btnName);
    void PlaySinglePlayer();
    // Loads the scene of that build index through the loading panel.
    void ChangeScene(int index);
};
