/*
 * Turns random bytes and digests into lower-case hex, compares texts by their digests and decodes
 * Base64. The functions share no state, so they can be called in any order and from several
 * threads. Those that can fail return an empty optional, which the caller has to test before using
 * the value.
 */
#include "server/ServiceCrypto.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <vector>

namespace {
std::string Hex(const unsigned char* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    // High half first: the byte 0x4f becomes "4f".
    for (size_t i = 0; i < size; ++i) {
        out[2 * i] = digits[data[i] >> 4];
        out[2 * i + 1] = digits[data[i] & 15];
    }
    return out;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::optional<std::string> ServiceCrypto::RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    // RAND_bytes returns 1 on success; 0 and -1 both mean the buffer can't be used.
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) return std::nullopt;
    std::string out = Hex(buffer.data(), buffer.size());
    // Unlike a plain memset before a free, this wipe is not optimised away.
    OPENSSL_cleanse(buffer.data(), buffer.size());
    return out;
}

std::string ServiceCrypto::Sha256Hex(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return Hex(digest, sizeof digest);
}

bool ServiceCrypto::ConstantTimeEquals(const std::string& a, const std::string& b) {
    unsigned char da[SHA256_DIGEST_LENGTH];
    unsigned char db[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(a.data()), a.size(), da);
    SHA256(reinterpret_cast<const unsigned char*>(b.data()), b.size(), db);
    return CRYPTO_memcmp(da, db, sizeof da) == 0;
}

std::optional<std::string> ServiceCrypto::Base64Decode(const std::string& text) {
    // Empty text passes this test and decodes to an empty string, not to a failure.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding counts only as the third or fourth character of the last group. Elsewhere
            // '=' reaches Base64Value, which rejects it.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;  // data after padding
            v[k] = Base64Value(c);
            if (v[k] < 0) return std::nullopt;
        }
        // "TWE=" gives 19, 22, 4 and 0, so the triple is 0x4d6100. One padding character drops the
        // last byte and leaves "Ma".
        unsigned triple = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<char>(triple >> 16));
        if (padding < 2) out.push_back(static_cast<char>((triple >> 8) & 0xff));
        if (padding < 1) out.push_back(static_cast<char>(triple & 0xff));
    }
    return out;
}
