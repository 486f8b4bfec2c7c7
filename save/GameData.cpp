#include "save/GameData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

namespace {
// Keeps plain 32-bit values out of a simple memory scan; it never reaches the file.
constexpr uint32_t kIntMask = 0x6D2B79F5u;
// A damaged file can hold millions of bad entries: the first ones are logged, the rest counted.
constexpr int kMaxLoggedErrors = 50;
constexpr size_t kMaxLoggedPiece = 200;

struct StoreState {
    std::string folder;
    std::string fileName;
    bool isLoaded = false;
    bool hasChanged = false;
    size_t lastFileSize = 0;
};
StoreState& State() {
    static StoreState s;
    return s;
}

std::string Shorten(std::string_view text) {
    if (text.size() <= kMaxLoggedPiece) return std::string(text);
    return std::string(text.substr(0, kMaxLoggedPiece)) + "... (" + std::to_string(text.size()) + " bytes)";
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

template <class T>
void AppendNumber(std::string& out, T value) {
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, static_cast<size_t>(end - buf));
}

// Whole-file read with POSIX calls so that a directory or unreadable path is reported, not thrown.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);  // a file that shrank while being read loads what was there
    ::close(fd);
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

Dictionary<GameData::Value>& GameData::mapGameData() {
    static Dictionary<Value> table;
    return table;
}

void GameData::Init(const std::string& folder) {
    auto& s = State();
    s = StoreState{};
    // Without a folder nothing is read or written.
    s.folder = folder;
    if (!folder.empty()) s.fileName = folder + "/" + FILE_NAME;
    mapGameData().Clear();
}

const std::string& GameData::fileName() {
    return State().fileName;
}
bool GameData::isLoaded() {
    return State().isLoaded;
}
bool GameData::hasChanged() {
    return State().hasChanged;
}

GameData::Value* GameData::Find(const std::string& key) {
    return mapGameData().TryGetValue(key);
}

void GameData::Put(const std::string& key, Value value) {
    mapGameData()[key] = std::move(value);
    State().hasChanged = true;
}

void GameData::Replace(const std::string& key, Value value) {
    mapGameData()[key] = std::move(value);
}

bool GameData::HasKey(const std::string& key) {
    return mapGameData().ContainsKey(key);
}
void GameData::Remove(const std::string& key) {
    mapGameData().Remove(key);
}

void GameData::SetInt(const std::string& key, int32_t value) {
    Put(key, ScrambledInt{static_cast<uint32_t>(value) ^ kIntMask});
}
void GameData::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void GameData::SetBool(const std::string& key, bool value) {
    Put(key, value);
}
void GameData::SetString(const std::string& key, const std::string& value) {
    Put(key, Text{value, {}});
}
void GameData::Set(const std::string& key, int64_t value) {
    Put(key, value);
}
void GameData::Set(const std::string& key, double value) {
    Put(key, value);
}

namespace {
template <class T, class V>
T Held(V* value, T defaultValue) {
    if (!value) return defaultValue;
    const T* held = std::get_if<T>(value);
    return held ? *held : defaultValue;
}
}  // namespace

int32_t GameData::GetInt(const std::string& key, int32_t defaultValue) {
    const Value* value = Find(key);
    const auto* held = value ? std::get_if<ScrambledInt>(value) : nullptr;
    return held ? static_cast<int32_t>(held->bits ^ kIntMask) : defaultValue;
}
float GameData::GetFloat(const std::string& key, float defaultValue) {
    return Held(Find(key), defaultValue);
}
bool GameData::GetBool(const std::string& key, bool defaultValue) {
    return Held(Find(key), defaultValue);
}
int64_t GameData::GetInt64(const std::string& key, int64_t defaultValue) {
    return Held(Find(key), defaultValue);
}
double GameData::GetDouble(const std::string& key, double defaultValue) {
    return Held(Find(key), defaultValue);
}
std::string GameData::GetString(const std::string& key, const std::string& defaultValue) {
    const Value* value = Find(key);
    const auto* held = value ? std::get_if<Text>(value) : nullptr;
    return held ? held->text : defaultValue;
}

void GameData::Load() {
    auto& s = State();
    if (s.isLoaded || s.fileName.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(s.fileName, ec)) return;
    s.isLoaded = true;
    Debug::Log("GameData: " + s.fileName);
    std::string text, error;
    if (!ReadWholeFile(s.fileName, text, error)) {
        Debug::LogWarning("GameData: cannot read " + s.fileName + ": " + error);
        return;
    }
    s.lastFileSize = text.size();
    if (text.empty()) return;
    LoadText(text);
}

void GameData::LoadText(std::string_view text) {
    mapGameData().Clear();
    int dropped = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(SEPARATOR_ITEM, pos);
        bool complete = end != std::string_view::npos;
        if (!complete) end = text.size();
        std::string_view piece = text.substr(pos, end - pos);
        pos = complete ? end + SEPARATOR_ITEM.size() : text.size();
        if (piece.empty()) continue;
        std::string error;
        if (!complete)
            error = "Deserialize() Error: " + Shorten(piece) + " is cut off at the end of the file.";
        else if (LoadEntry(piece, error))
            continue;
        if (++dropped <= kMaxLoggedErrors) Debug::LogError(error);
    }
    if (dropped > kMaxLoggedErrors)
        Debug::LogError("GameData: " + std::to_string(dropped - kMaxLoggedErrors) +
                        " more damaged entries were dropped");
}

bool GameData::LoadEntry(std::string_view piece, std::string& error) {
    // The three fields; any further separator only counts towards the reported number of parts.
    std::string_view fields[3];
    size_t parts = 1, start = 0;
    for (size_t at; (at = piece.find(SEPARATOR_KEYVALUE, start)) != std::string_view::npos;) {
        if (parts <= 3) fields[parts - 1] = piece.substr(start, at - start);
        start = at + SEPARATOR_KEYVALUE.size();
        ++parts;
    }
    if (parts != 3) {
        error = "Deserialize() Error: " + Shorten(piece) + " has " + std::to_string(parts) + " element(s).";
        return false;
    }
    fields[2] = piece.substr(start);
    std::string_view type = fields[0], text = fields[2];
    std::string key(fields[1]);

    Value value;
    bool parsed = true;
    if (type == "Int32") {
        int32_t v = 0;
        parsed = ParseNumber(text, v);
        value = ScrambledInt{static_cast<uint32_t>(v) ^ kIntMask};
    } else if (type == "Int64") {
        int64_t v = 0;
        parsed = ParseNumber(text, v);
        value = v;
    } else if (type == "Single") {
        float v = 0;
        parsed = ParseNumber(text, v);
        value = v;
    } else if (type == "Double") {
        double v = 0;
        parsed = ParseNumber(text, v);
        value = v;
    } else if (type == "Boolean") {
        bool t = EqualsIgnoringCase(text, "true");
        parsed = t || EqualsIgnoringCase(text, "false");
        value = t;
    } else {
        value = Text{std::string(text), type == "String" ? std::string() : std::string(type)};
    }
    if (!parsed) {
        error = "Deserialize() Error: the value " + Shorten(text) + " of key " + Shorten(key) +
                " is not a valid " + Shorten(type) + ".";
        return false;
    }
    if (!mapGameData().Add(key, std::move(value))) {
        error = "Deserialize() Error: An item with the same key has already been added. Key: " + Shorten(key);
        return false;
    }
    return true;
}

void GameData::AppendEntry(std::string& out, const std::string& key, const Value& value) {
    auto begin = [&](std::string_view type) {
        out += type;
        out += SEPARATOR_KEYVALUE;
        out += key;
        out += SEPARATOR_KEYVALUE;
    };
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, ScrambledInt>) {
                begin("Int32");
                AppendNumber(out, static_cast<int32_t>(v.bits ^ kIntMask));
            } else if constexpr (std::is_same_v<T, bool>) {
                begin("Boolean");
                out += v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, Text>) {
                begin(v.typeName.empty() ? std::string_view("String") : std::string_view(v.typeName));
                out += v.text;
            } else if constexpr (std::is_same_v<T, Record>) {
                begin(v.type->name);
                v.type->write(v.object.get(), out);
            } else {
                begin(std::is_same_v<T, int64_t> ? "Int64" : std::is_same_v<T, float> ? "Single" : "Double");
                AppendNumber(out, v);
            }
        },
        value);
    out += SEPARATOR_ITEM;
}

void GameData::Save(bool force) {
    auto& s = State();
    if (!s.hasChanged && !force) return;
    if (s.fileName.empty()) {
        Debug::LogWarning("GameData: no data folder set; nothing saved");
        return;
    }
    std::string text;
    text.reserve(s.lastFileSize + 256);
    for (const auto& [key, value] : mapGameData()) AppendEntry(text, key, value);
    if (WriteFileAtomically(text)) s.lastFileSize = text.size();
}

// Writes a fresh file beside the old one, flushes it to the disk and renames it over the old one,
// then flushes the folder so that the rename itself survives a power cut.
bool GameData::WriteFileAtomically(const std::string& text) {
    auto& s = State();
    std::string tmp = s.fileName + ".tmp";
    auto fail = [&](const char* step, int fd) {
        std::string reason = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        Debug::LogWarning("GameData: could not save " + s.fileName + " (" + step + ": " + reason +
                          "); the previous file is kept");
        return false;
    };
    // A temporary left by an interrupted save is stale; O_EXCL also refuses to follow a link.
    ::unlink(tmp.c_str());
    auto create = [&tmp] { return ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); };
    int fd = create();
    if (fd < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(s.folder, ec);
        fd = create();
    }
    if (fd < 0) return fail("create", -1);
    if (!WriteAll(fd, text)) return fail("write", fd);
    if (::fsync(fd) != 0) return fail("flush", fd);
    if (::close(fd) != 0) return fail("close", -1);
    if (::rename(tmp.c_str(), s.fileName.c_str()) != 0) return fail("rename", -1);
    if (int dir = ::open(s.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
