#pragma once
#include <cstddef>
#include <string>

// Cuts the bytes of the match stream into whole messages. Reads may split or merge messages
// anywhere, a multi-byte character included: the unterminated tail of a read is kept and put in
// front of the next one. A tail longer than any message we send is not a message: the stream is
// then given up, so a peer that never writes the terminator cannot grow our memory.
class MessageStream {
public:
    static constexpr size_t kMaxMessage = 64 * 1024;

    // Adds one read; returns the text of every message it completed, terminators included ("" when
    // none), ready for GameMgr::ProcessSyncMsg.
    std::string Feed(const char* bytes, size_t size);
    bool Overflowed() const { return overflowed_; }
    size_t Pending() const { return tail_.size(); }

private:
    std::string tail_;
    bool overflowed_ = false;
};
