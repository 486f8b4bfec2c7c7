/*
 * Sends its call straight to the host installed through FunctionInterface.
 */
#include "host/NativeInterFace.h"

#include "host/FunctionInterface.h"

void NativeInterFace::LoginFacebook() {
    FunctionInterface::Host().Call("LogingFacebook", {});
}
