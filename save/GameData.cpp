/*
 * Holds the save store's table and carries it to and from disk. Init fixes the path and clears
 * everything, Load parses the file into the table, the setters go through Put, and Save turns the
 * whole table back into text and replaces the file. The flags in State link the two ends: what
 * Load finds wrong with the file decides whether Save may replace it and whether the old file is
 * set aside or becomes the backup. The backup has its own table, read when an entry or a record
 * turns out to be damaged or the file is empty.
 */
#include "save/GameData.h"

#include <sys/stat.h>

#include <charconv>

#include "engine/platform/DamagedCopy.h"
#include "engine/platform/DurableFile.h"

namespace {
// Keeps plain 32-bit values out of a simple memory scan; it never reaches the file.
constexpr uint32_t kIntMask = 0x6D2B79F5u;
// A damaged file can hold millions of bad entries: the first ones are logged, the rest counted.
constexpr int kMaxLoggedErrors = 50;
constexpr size_t kMaxLoggedPiece = 200;
// Far beyond any save the game writes; a larger file is not read into memory.
constexpr size_t kMaxFileSize = size_t{256} << 20;

// The facts about the file that outlive a single call. Init resets them together, so a flag added
// here starts afresh with each Init.
struct StoreState {
    std::string folder;
    std::string fileName;
    bool isLoaded = false;
    bool hasChanged = false;
    bool unreadable = false;  // a file stands at the path that could not be read: never written
    bool damaged = false;     // the file on disk holds entries the loader could not read
    bool backupRead = false;
    bool lastSaveFailed = false;
    size_t lastFileSize = 0;
    int batches = 0;  // SaveBatch objects alive
};
StoreState& State() {
    static StoreState s;
    return s;
}

// Keeps log lines short: a 250-byte piece gives its first 200 bytes followed by "... (250 bytes)".
std::string Shorten(std::string_view text) {
    if (text.size() <= kMaxLoggedPiece) return std::string(text);
    return std::string(text.substr(0, kMaxLoggedPiece)) + "... (" + std::to_string(text.size()) + " bytes)";
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // The number must fill the whole text. "12a", an empty text and a value out of range for T all
    // fail, so a partly overwritten number is reported instead of being read as a smaller one.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Lower-cases ASCII letters of `a` only, so `b` has to be passed in lower case. It lets the loader
// accept the "True" and "False" that AppendEntry writes.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Writes the shortest text that reads back as exactly the same value, independent of the locale.
// 64 characters hold any of the number types stored here. The buffer has no terminating zero,
// hence the append by length.
template <class T>
void AppendNumber(std::string& out, T value) {
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, static_cast<size_t>(end - buf));
}

}  // namespace

Dictionary<GameData::Value>& GameData::mapGameData() {
    static Dictionary<Value> table;
    return table;
}

// Call this while no SaveBatch is alive, because the batch count starts again from 0 along with
// the other state.
void GameData::Init(const std::string& folder) {
    auto& s = State();
    s = StoreState{};
    // Without a folder nothing is read or written.
    s.folder = folder;
    if (!folder.empty()) s.fileName = folder + "/" + FILE_NAME;
    mapGameData().Clear();
    Backup().Clear();
}

Dictionary<GameData::Value>& GameData::Backup() {
    static Dictionary<Value> table;
    return table;
}

std::string GameData::backupFileName() {
    return State().fileName + ".bak";
}

bool GameData::lastSaveFailed() {
    return State().lastSaveFailed;
}

void GameData::MarkDamaged() {
    State().damaged = true;
}

Dictionary<GameData::Value>& GameData::LoadedBackup() {
    auto& s = State();
    if (!s.backupRead && !s.fileName.empty()) {
        // Set before the read, so a missing or unreadable backup is tried once per Init and then
        // counts as empty.
        s.backupRead = true;
        std::string text, error;
        if (DurableFile::Read(backupFileName(), text, error, kMaxFileSize) == DurableFile::ReadResult::Ok)
            LoadText(text, Backup(), false);
    }
    return Backup();
}

// The pointer leads into the backup table and holds until Init clears that table. Records in the
// backup stay as text, since parsed objects are put only into the live table.
const GameData::Text* GameData::BackupText(const std::string& key) {
    const Value* value = LoadedBackup().TryGetValue(key);
    return value ? std::get_if<Text>(value) : nullptr;
}

void GameData::RestoreMissingFromBackup() {
    for (const auto& [key, value] : LoadedBackup()) {
        // Add refuses a key that is already present, so entries that were read from the main file
        // win over their older backup copies.
        if (mapGameData().Add(key, value))
            Debug::LogError("GameData: " + key + " is taken from the backup " + backupFileName());
    }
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

// The changed flag stays set until the next Init, even after a save. Edits made inside a stored
// record object, which never pass through here, therefore still go out with a later Save(false).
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
    // The same mask is applied in GetInt, LoadEntry and AppendEntry; all four places have to agree
    // or integers come back scrambled.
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
// Looks for exactly the type of the default value. GetInt and GetString can't use it because their
// stored types, ScrambledInt and Text, differ from what they return.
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
    std::string text, error;
    const auto read = DurableFile::Read(s.fileName, text, error, kMaxFileSize);
    if (read == DurableFile::ReadResult::Missing) return;
    // Set ahead of the checks below, so an unreadable or empty file is also settled for this run
    // and a later Load does not try it again.
    s.isLoaded = true;
    Debug::Log("GameData: " + s.fileName);
    if (read == DurableFile::ReadResult::Unreadable) {
        s.unreadable = true;
        Debug::LogError("GameData: the save file " + s.fileName + " cannot be read (" + error +
                        "). It is left as it is; this run plays on without saving.");
        return;
    }
    // Only this process writes the folder (it holds the folder's lock): what an interrupted write
    // left behind can go.
    DurableFile::RemoveStaleTemporaries(s.fileName);
    s.lastFileSize = text.size();
    if (text.empty()) {
        // The game never writes an empty file: something emptied it.
        if (LoadedBackup().Count() > 0) {
            Debug::LogError("GameData: the save file " + s.fileName + " is empty");
            // Makes the next save set the empty file aside instead of copying it over the good
            // backup.
            s.damaged = true;
            RestoreMissingFromBackup();
        }
        return;
    }
    if (LoadText(text, mapGameData(), true) > 0) {
        s.damaged = true;
        RestoreMissingFromBackup();
    }
}

int GameData::LoadText(std::string_view text, Dictionary<Value>& table, bool log) {
    // Once the file is read, it replaces whatever was in the table, including values set before
    // Load.
    table.Clear();
    int dropped = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(SEPARATOR_ITEM, pos);
        // An entry counts only when its closing separator is there. Text after the last separator
        // is dropped even if it looks whole, since its value may have been cut short.
        bool complete = end != std::string_view::npos;
        if (!complete) end = text.size();
        std::string_view piece = text.substr(pos, end - pos);
        pos = complete ? end + SEPARATOR_ITEM.size() : text.size();
        if (piece.empty()) continue;
        std::string error;
        if (!complete)
            error = "Deserialize() Error: " + Shorten(piece) + " is cut off at the end of the file.";
        else if (LoadEntry(piece, table, error))
            continue;
        if (++dropped <= kMaxLoggedErrors && log) Debug::LogError(error);
    }
    // With 53 bad entries, 50 are logged one by one and this line reports 3 more. The returned
    // count covers all 53.
    if (dropped > kMaxLoggedErrors && log)
        Debug::LogError("GameData: " + std::to_string(dropped - kMaxLoggedErrors) +
                        " more damaged entries were dropped");
    return dropped;
}

bool GameData::LoadEntry(std::string_view piece, Dictionary<Value>& table, std::string& error) {
    // The three fields; any further separator only counts towards the reported number of parts.
    std::string_view fields[3];
    size_t parts = 1, start = 0;
    // For "Int32 _|_ coins _|_ 5" the loop stores "Int32" and "coins" and leaves `parts` at 3 with
    // `start` at the "5", which is taken as the last field below. One more separator would make
    // `parts` 4, and the entry is rejected.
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
        // An unknown type name is taken for a record and kept as text beside that name. Get parses
        // it on first use; a record nobody asks for is written back unchanged.
        value = Text{std::string(text), type == "String" ? std::string() : std::string(type)};
    }
    if (!parsed) {
        error = "Deserialize() Error: the value " + Shorten(text) + " of key " + Shorten(key) +
                " is not a valid " + Shorten(type) + ".";
        return false;
    }
    // Of two entries with the same key the first one stays, and the second counts as dropped.
    if (!table.Add(key, std::move(value))) {
        error = "Deserialize() Error: An item with the same key has already been added. Key: " + Shorten(key);
        return false;
    }
    return true;
}

// The mirror of LoadEntry: a type name written here must be one that LoadEntry recognizes, or the
// value comes back as Text and its typed getter yields the default.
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
                // Serializes the object as it is at this moment, not as it was when it was set.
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
    // A forced save goes through even while a batch is open.
    if (s.batches > 0 && !force) return;
    if (s.fileName.empty()) {
        Debug::LogWarning("GameData: no data folder set; nothing saved");
        return;
    }
    // Assumes failure up front, so each early return below leaves the flag set; only the end of a
    // completed write clears it.
    s.lastSaveFailed = true;
    if (s.unreadable) {
        Debug::LogError("GameData: not saved: the save file " + s.fileName +
                        " could not be read at start and is left as it is");
        return;
    }
    std::string text;
    text.reserve(s.lastFileSize + 256);
    for (const auto& [key, value] : mapGameData()) AppendEntry(text, key, value);

    // The file about to be replaced: kept aside when damaged, else the backup of the last good save.
    struct stat st {};
    // A first save finds nothing at the path and skips both ways of keeping the old file.
    const bool onDisk = ::lstat(s.fileName.c_str(), &st) == 0;
    std::string error;
    if (onDisk && s.damaged) {
        if (!DamagedCopy::Keep(s.fileName, "entries were lost or restored from the backup")) {
            // Replacing the file now would destroy the only copy of the entries the loader could
            // not read, so the save is given up.
            Debug::LogError("GameData: not saved, so that " + s.fileName + " is not lost");
            return;
        }
    } else if (onDisk && !DurableFile::Keep(s.fileName, backupFileName(), error)) {
        // A missing backup does not stop the save: the current values matter more than the older
        // copy.
        Debug::LogWarning("GameData: no backup of " + s.fileName + " (" + error + ")");
    }
    if (!DurableFile::Write(s.fileName, text, DurableFile::kPrivate, error)) {
        Debug::LogError("GameData: could not save " + s.fileName + " (" + error +
                        "); the previous file is kept");
        return;
    }
    // Cleared only after the write succeeded. After a failed write the damaged file is still in
    // place, and the next save has to set it aside again.
    s.damaged = false;
    s.lastSaveFailed = false;
    s.lastFileSize = text.size();
    // The file now holds this table: a later Load (a run that began without a file) must not read
    // it back over values set since, such as the first-run flag.
    s.isLoaded = true;
}

GameData::SaveBatch::SaveBatch() {
    ++State().batches;
}

GameData::SaveBatch::~SaveBatch() {
    // Batches nest: with two alive, the end of the inner one brings the count to 1 and saves
    // nothing, and the end of the outer one saves once if any value was set.
    if (--State().batches == 0) Save(false);
}
