#pragma once

// One recorded throw: the pins it knocked down.
class Score {
public:
    explicit Score(int _value) : value(_value) {}
    int Value() const { return value; }

private:
    int value;
};
