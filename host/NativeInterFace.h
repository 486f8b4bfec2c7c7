#pragma once

// One more host call, kept apart from FunctionInterface.
class NativeInterFace {
public:
    static void LoginFacebook();
};
