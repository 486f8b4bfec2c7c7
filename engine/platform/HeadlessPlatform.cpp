/*
 * Reports the shared Screen size, read afresh on each call.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/platform/Screen.h"

int HeadlessPlatform::screenWidth() const {
    return Screen::width;
}
int HeadlessPlatform::screenHeight() const {
    return Screen::height;
}
