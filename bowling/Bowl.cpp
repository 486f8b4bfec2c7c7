/*
 * Counts a fallen pin through the shared pointer, if set.
 */
#include "bowling/Bowl.h"

void Bowl::AddToThrowCount() {
    if (tempScore) ++*tempScore;
}
