#pragma once
#include <optional>
#include <string>

// The few cryptographic pieces the service needs, all from OpenSSL.
class ServiceCrypto {
public:
    // `bytes` bytes from the system's secure generator, as lower-case hex; nullopt when the
    // generator fails (the caller must not fall back to anything weaker).
    static std::optional<std::string> RandomHex(size_t bytes);
    // SHA-256 of `text` as lower-case hex.
    static std::string Sha256Hex(const std::string& text);
    // Equality whose running time depends on neither text: both are hashed to a fixed length first,
    // then compared without an early exit.
    static bool ConstantTimeEquals(const std::string& a, const std::string& b);
    // Strict standard Base64 (with padding); nullopt for anything else.
    static std::optional<std::string> Base64Decode(const std::string& text);
};
