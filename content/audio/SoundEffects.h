#pragma once
#include <vector>

// The game's sound effects, mono at 44.1 kHz, each levelled and faded so it starts and ends clean.
class SoundEffects {
public:
    using Samples = std::vector<float>;
    static Samples RollBall();       // a heavy ball rumbling down the boards, speeding up
    static Samples PinsFull();       // the ball into the front pins: a big wooden clatter
    static Samples PinsSmall();      // a glancing hit: a few knocks
    static Samples Applause();       // a crowd clapping
    static Samples HitClap();        // a short burst of claps
    static Samples DropBall();       // a ball dropped on wood
    static Samples Click();          // a soft tap
    static Samples Back();           // a falling two-note blip
    static Samples NoMoney();        // a low double buzz
    static Samples SmallCoin();      // one tiny coin tick
    static Samples Coins();          // coins pouring in
    static Samples CheckIn();        // a happy chime
    static Samples Matching();       // searching: quick ticks and a ping
    static Samples MatchSuccess();   // an opponent found: a bright "ta-da"
    static Samples Reward();         // a magic sparkle and a chord
    static Samples PassActivated();  // a rising whoosh into a big chord
    static Samples Win();            // a fanfare
    static Samples Lose();           // a sinking phrase
};
