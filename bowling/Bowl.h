#pragma once
#include "bowling/RackPin.h"

// A pin of the single-player rack: a fallen pin adds 1 to the single-player controller's count of
// the throw in progress.
class Bowl : public RackPin {
public:
    // The controller's count of pins knocked down by the current throw; the controller points it at
    // its own counter while it runs. Nothing is counted while it is null.
    static inline int* tempScore = nullptr;

protected:
    void AddToThrowCount() override;
};
