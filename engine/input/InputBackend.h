#pragma once

struct InputState;

// A source of input: the window's event pump, or a script. Poll is called once at the start of
// every frame, after the state's per-frame edges were cleared.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void Poll(InputState& state) = 0;
};
