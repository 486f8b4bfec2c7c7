/*
 * Increments side 1's counter on turn index 1, otherwise side 2's.
 */
#include "versus/VSPlayerBowl.h"

#include "core/GlobalVariable.h"

void VSPlayerBowl::AddToThrowCount() {
    int* count = GlobalVariable::VSPlayeBattleIndex == 1 ? player1TempScore : player2TempSocre;
    if (count) ++*count;
}
