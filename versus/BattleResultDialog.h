#pragma once
#include <memory>
#include <string>

#include "engine/runtime/Component.h"

class Battle;
class Player;

// The result of a finished versus game, shown in the lobby: the prize and the ball's bonus for a
// win, the lane's consolation for a loss, the experience and the pin set's bonus; confirming pays
// them through the money tips, once.
class BattleResultDialog : public Component {
public:
    // The rows; each has a child "Value" for its amount.
    GameObject* coins = nullptr;
    GameObject* coinsBuff = nullptr;
    GameObject* coinsLose = nullptr;
    GameObject* exp = nullptr;
    GameObject* expBuff = nullptr;
    int rewardCoins = 0;
    int expValue = 0;

    static constexpr int kWinExp = 50;
    static constexpr int kLoseExp = 20;

    // What a battle pays the player, row by row (a row absent is 0 and hidden).
    struct Reward {
        bool won = false;
        int prize = 0;        // the venue's prize, on a win
        int ballBonus = 0;    // the chosen ball's share of the prize, on a win
        int consolation = 0;  // the chosen lane's share of half the prize, on a loss
        int exp = 0;          // 50 for a win, 20 for a loss
        int pinBonus = 0;     // the chosen pin set's share of that experience
        bool ballRow = false, loseRow = false, pinRow = false;
        int Coins() const { return won ? prize + ballBonus : consolation; }
        int Exp() const { return exp + pinBonus; }
    };
    // The money tip paying `coins` and `exp`: "CAEA|coins|exp", or "EA|exp" when no coins are paid.
    static std::string MoneyTip(int coins, int exp);
    // The reward rule; item 0 of each kind, or an index outside the catalogue, gives no bonus.
    static Reward Compute(const Battle& battle, const Player& player);
    // Whole numbers by rounding half to even.
    static int Whole(double value);

    // Computes and shows the reward; runs every time the dialog opens.
    void Init();
    // The confirm button: closes the dialog and pays; a second press pays nothing.
    void Ok();

    void OnEnable() override;

private:
    bool paid_ = true;
    // The battle last paid: the dialog opened again for it pays nothing.
    static inline std::weak_ptr<Battle> paidBattle_;
};
