// Feeds arbitrary bytes to the match stream's reader and dispatcher, as the socket thread would
// see them split into reads, in every role, and to the room announcement reader as one datagram.
// Whatever comes, nothing crashes, and the match hand-over never holds an index outside its range.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/GlobalVariable.h"
#include "engine/flow/Loom.h"
#include "engine/platform/Debug.h"
#include "lan/GameMgr.h"
#include "lan/MatchHandover.h"
#include "lan/MessageStream.h"
#include "lan/RoomAnnouncement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        Debug::SetEcho(false);
        GlobalVariable::ResetToStartValues();
        return true;
    }();
    (void)once;
    if (size == 0) return 0;
    auto& mgr = GameMgr::GetInstance();
    mgr.Reset();
    mgr.SetPlayType(static_cast<PlayType>(data[0] % 3));
    auto& handover = MatchHandover::GetInstance();
    handover.Open();

    // The first byte also picks the read size, so messages are cut at every place.
    const size_t step = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t n = size - 1;
    MessageStream stream;
    for (size_t i = 0; i < n; i += step) {
        const std::string text = stream.Feed(bytes + i, std::min(step, n - i));
        if (stream.Overflowed()) break;
        if (!text.empty() && !mgr.ProcessSyncMsg(text)) break;
    }
    const auto taken = handover.Take();
    for (const auto& s : taken.scores)
        if (s.pins < 0 || s.pins > 10 || (s.playerIndex != 1 && s.playerIndex != 2)) std::abort();
    for (int pin : taken.downBottles)
        if (pin < 0 || pin > 9) std::abort();
    if (taken.bottleDownArray)
        for (int pin : *taken.bottleDownArray)
            if (pin < 0 || pin > 9) std::abort();
    const int turn = GlobalVariable::lanPlayerCurrnetIndex;
    if (turn != 0 && turn != 1 && turn != 2) std::abort();
    handover.Close();
    Loom::Drain();

    (void)RoomAnnouncement::Read(bytes, n);
    return 0;
}
