#pragma once
#include "engine/runtime/Component.h"

class Chamoionships;
class Competition;

// Asks before a running search is left, for the matchmaking screen and the championship alike.
class ExitMatchingDialog : public Component {
public:
    Competition* competition = nullptr;
    Chamoionships* championships = nullptr;

    // Confirmed: the search that is shown is left.
    void StopMatching();
    void Close();
};
