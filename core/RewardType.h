#pragma once

// What a daily check-in day rewards.
enum class RewardType { BALL = 0, PIN = 1, LANE = 2, MONEY = 3 };
