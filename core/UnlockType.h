#pragma once

// How a catalogue item is obtained; for a check-in money reward, the currency it pays.
enum class UnlockType { COINS = 0, GEMS = 1, CHECKIN = 2 };
