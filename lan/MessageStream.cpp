/*
 * Buffers reads and returns everything up to the last '|'.
 */
#include "lan/MessageStream.h"

std::string MessageStream::Feed(const char* bytes, size_t size) {
    if (overflowed_) return {};
    tail_.append(bytes, size);
    const size_t last = tail_.rfind('|');
    std::string complete;
    if (last != std::string::npos) {
        // With "A|B" buffered, "A|" is returned and "B" waits for more bytes.
        complete = tail_.substr(0, last + 1);
        tail_.erase(0, last + 1);
    }
    if (tail_.size() > kMaxMessage) {
        overflowed_ = true;
        tail_.clear();
        tail_.shrink_to_fit();
    }
    return complete;
}
