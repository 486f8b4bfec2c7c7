/*
 * Gates a pin's counting on isBottleActivity and the turn, then adds it to the side's count and to
 * downBottleList, which the controller sends later.
 */
#include "lan/MultiPlayerBowl.h"

#include "core/GlobalVariable.h"
#include "lan/MultiPlayerManage.h"

bool MultiPlayerBowl::CountingAllowed() const {
    return MultiPlayerManage::Instance && MultiPlayerManage::Instance->isBottleActivity;
}

void MultiPlayerBowl::AddToThrowCount() {
    MultiPlayerManage* game = MultiPlayerManage::Instance;
    if (!game || !game->IsMyTurn()) return;
    if (GlobalVariable::lanPlayerCurrnetIndex == 1)
        ++game->serverTempSocre;
    else
        ++game->clientTempScore;
    GlobalVariable::downBottleList.push_back(index);
}
