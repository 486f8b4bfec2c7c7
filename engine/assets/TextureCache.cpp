/*
 * Keeps generated pictures on disk and reads them back in place of painting them. Use sets the
 * shared folder under a mutex; Fetch copies it and returns a deferred texture whose painter tries
 * Read first, then falls back to make and Write. A file holds the magic bytes, width, height and
 * key length as 32-bit numbers, then the key and the RGBA pixels. Read and Write must agree on
 * that order.
 */
#include "engine/assets/TextureCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/platform/DurableFile.h"

namespace {
namespace fs = std::filesystem;
// Exactly eight bytes with no terminator. A change of file layout needs a different value here, or
// old files would be read with the new layout.
constexpr char kMagic[8] = {'P', 'F', 'T', 'E', 'X', '0', '0', '1'};
// Bounds the allocation a damaged header can ask for: 16384 x 16384 x 4 bytes is 1 GiB.
constexpr uint32_t kMaxSide = 16384;

std::mutex& Lock() {
    static std::mutex m;
    return m;
}
std::string& Folder() {
    static std::string folder;
    return folder;
}

// One file per key, named by the key's hash; the key is stored inside to tell collisions apart.
std::string FileFor(const std::string& folder, const std::string& key) {
    // Mixes in one byte at a time, with unsigned 64-bit wraparound. Changing either constant
    // renames the files, so existing ones would no longer be found.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.tex", static_cast<unsigned long long>(h));
    return folder + "/" + name;
}

// Stored in the machine's own byte order, which GetU32 expects as well.
void PutU32(std::string& out, uint32_t v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
bool GetU32(std::ifstream& in, uint32_t& v) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v));
}

std::optional<Texture2D> Read(const std::string& file, const std::string& key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    char magic[sizeof kMagic];
    uint32_t w = 0, h = 0, keyLength = 0;
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return std::nullopt;
    if (!GetU32(in, w) || !GetU32(in, h) || !GetU32(in, keyLength)) return std::nullopt;
    // The key length must match before it sizes a string, and the sides are bounded before they
    // size the pixel buffer.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || keyLength != key.size()) return std::nullopt;
    std::string stored(keyLength, '\0');
    if (!in.read(stored.data(), keyLength) || stored != key) return std::nullopt;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size())))
        return std::nullopt;
    return Texture2D(static_cast<int>(w), static_cast<int>(h), std::move(pixels));
}

// Written through the durable write, so a reader never sees half a file. A picture that cannot be
// written is simply made again on the next start.
void Write(const std::string& folder, const std::string& file, const std::string& key, const Texture2D& tex) {
    std::error_code ec;
    // An error here is dropped, as is the one from the write below: failing to cache does not stop
    // the picture from being used.
    fs::create_directories(folder, ec);
    std::string bytes(kMagic, sizeof kMagic);
    // The 12 is three 32-bit numbers. A 10-byte key with a 2 x 2 picture needs 8 + 12 + 10 + 16 =
    // 46 bytes.
    bytes.reserve(sizeof kMagic + 12 + key.size() + tex.pixels().size());
    PutU32(bytes, static_cast<uint32_t>(tex.width()));
    PutU32(bytes, static_cast<uint32_t>(tex.height()));
    PutU32(bytes, static_cast<uint32_t>(key.size()));
    bytes += key;
    bytes.append(reinterpret_cast<const char*>(tex.pixels().data()), tex.pixels().size());
    std::string error;
    DurableFile::Write(file, bytes, DurableFile::kShared, error);
}
}  // namespace

void TextureCache::Use(const std::string& folder) {
    {
        std::lock_guard lock(Lock());
        Folder() = folder;
    }
    if (folder.empty()) return;
    const fs::path path(folder);
    const std::string name = path.filename().string();
    // For a folder "cache/tex-b" the prefix is "tex-", so a sibling "cache/tex-a" is removed and
    // "cache/art-a" stays. A name without a dash removes nothing.
    const size_t dash = name.rfind('-');
    if (dash == std::string::npos) return;
    const std::string prefix = name.substr(0, dash + 1);
    std::error_code ec;
    for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string other = it->path().filename().string();
        if (other != name && other.rfind(prefix, 0) == 0 && it->is_directory(ec)) {
            // A separate error code is used because ec ends the loop; one folder that cannot be
            // deleted should not stop the others from being tried.
            std::error_code removeError;
            fs::remove_all(it->path(), removeError);
        }
    }
}

bool TextureCache::enabled() {
    std::lock_guard lock(Lock());
    return !Folder().empty();
}

std::shared_ptr<Texture2D> TextureCache::Fetch(const std::string& key, std::function<Texture2D()> make,
                                               int knownWidth, int knownHeight) {
    // The folder is fixed at the time of the call, so a later Use does not affect textures already
    // fetched. The painter runs without this lock, so make may itself call Fetch.
    std::string folder;
    {
        std::lock_guard lock(Lock());
        folder = Folder();
    }
    return Texture2D::Deferred(
        [key, folder, make = std::move(make)]() -> Texture2D {
            if (folder.empty()) return make();
            const std::string file = FileFor(folder, key);
            if (auto cached = Read(file, key)) return std::move(*cached);
            Texture2D made = make();
            // Read refuses empty sizes and expects width x height x 4 bytes, so a picture that
            // breaks this is returned but not stored.
            if (made.width() > 0 && made.height() > 0 &&
                made.pixels().size() == static_cast<size_t>(made.width()) * made.height() * 4)
                Write(folder, file, key, made);
            return made;
        },
        knownWidth, knownHeight);
}
