#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/Dictionary.h"
#include "core/RecordFields.h"
#include "engine/platform/Debug.h"
#include "save/RecordJson.h"

// The key-value save store: one in-memory table of typed values, mirrored into "GameData.txt" in the
// data folder. Each entry of the file is the value's type name, the key and the value text joined by
// SEPARATOR_KEYVALUE and ended by SEPARATOR_ITEM. Records are kept as the objects their owners
// handed in and written as one-line JSON. Main thread only.
class GameData {
public:
    static constexpr std::string_view SEPARATOR_ITEM = "\n_|_\n";
    static constexpr std::string_view SEPARATOR_KEYVALUE = " _|_ ";
    static constexpr const char* FILE_NAME = "GameData.txt";

    // Fixes the file path for this run (folder + "/GameData.txt") and starts with an empty table. An
    // empty folder keeps the store in memory only (saves are logged and skipped).
    static void Init(const std::string& folder);
    static const std::string& fileName();
    static bool isLoaded();
    static bool hasChanged();
    // Whether the last save that was due did not reach the disk (failed, or refused because the
    // file could not be read at start).
    static bool lastSaveFailed();
    // The previous good save, kept beside the file ("GameData.txt.bak").
    static std::string backupFileName();

    // Reads the file once per run; a missing file leaves the store unloaded so a later call retries.
    // A file that exists but cannot be read (a directory, a FIFO, a permission or I/O error) is
    // never taken for a first run: it is left alone and this run plays in memory, saving nothing.
    // Entries the loader cannot read are taken from the backup where it holds them.
    static void Load();
    // Writes the whole table when a value was set in this run or `force` is true. The file is
    // replaced durably: a failed or interrupted save leaves the previous file as it was. The file
    // being replaced becomes the backup, or, when it held entries the loader could not read, is
    // kept as "GameData.txt.damaged-<time>". A failed save is logged as an error.
    static void Save(bool force);
    // While one is alive, saves that are due (not forced) wait, and its end makes them one save:
    // for a run of changes that belong together, each of which would otherwise replace the file.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

    static bool HasKey(const std::string& key);
    static void Remove(const std::string& key);

    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetBool(const std::string& key, bool value);
    static void SetString(const std::string& key, const std::string& value);
    static void Set(const std::string& key, int32_t value) { SetInt(key, value); }
    static void Set(const std::string& key, int64_t value);
    static void Set(const std::string& key, float value) { SetFloat(key, value); }
    static void Set(const std::string& key, double value);
    static void Set(const std::string& key, bool value) { SetBool(key, value); }
    static void Set(const std::string& key, const std::string& value) { SetString(key, value); }
    static void Set(const std::string& key, const char* value) { SetString(key, value); }
    // Stores the record object itself; a later change to it reaches the file with the next save.
    template <class R>
    static void Set(const std::string& key, std::shared_ptr<R> record);

    // A typed getter never converts: a key holding another type yields the default.
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static int64_t GetInt64(const std::string& key, int64_t defaultValue);
    static double GetDouble(const std::string& key, double defaultValue);
    // The stored record itself. A record still held as text from the file is read on first use and
    // replaces the text; text that does not read as R logs "GetObj Error:" and yields the default.
    template <class R>
    static std::shared_ptr<R> Get(const std::string& key, std::shared_ptr<R> defaultValue);

private:
    struct RecordType {
        const char* name;
        void (*write)(const void* record, std::string& out);
    };
    template <class R>
    static const RecordType& RecordTypeOf() {
        static const RecordType type{R::TypeName, [](const void* record, std::string& out) {
                                         const R& r = *static_cast<const R*>(record);
                                         if constexpr (requires { r.WriteJson(out); })
                                             r.WriteJson(out);
                                         else
                                             RecordFields::Write(r, out);
                                     }};
        return type;
    }

    // A 32-bit int is held XOR-ed with a build constant and unscrambled on every read and save.
    struct ScrambledInt {
        uint32_t bits;
    };
    // Plain text; `typeName` keeps the file's type name of a record not yet read, so that it is
    // written back under the same name.
    struct Text {
        std::string text;
        std::string typeName;
    };
    struct Record {
        std::shared_ptr<void> object;
        const RecordType* type;
    };
    using Value = std::variant<ScrambledInt, int64_t, float, double, bool, Text, Record>;

    // The live table, in the order keys were first added.
    static Dictionary<Value>& mapGameData();
    static Value* Find(const std::string& key);
    static void Put(const std::string& key, Value value);
    // Replaces a value without marking the store changed (a record read from its text).
    static void Replace(const std::string& key, Value value);
    static void AppendEntry(std::string& out, const std::string& key, const Value& value);
    // Fills `table` from file text; the number of entries dropped. `log` reports each one.
    static int LoadText(std::string_view text, Dictionary<Value>& table, bool log);
    // False, with the reason in `error`, when the entry is dropped.
    static bool LoadEntry(std::string_view piece, Dictionary<Value>& table, std::string& error);
    // The file on disk holds something the loader could not read: it is kept aside before the
    // next save replaces it.
    static void MarkDamaged();
    // The text the backup holds under `key` (read on first use); null when it holds none.
    static const Text* BackupText(const std::string& key);
    static Dictionary<Value>& Backup();
    static Dictionary<Value>& LoadedBackup();
    // Adds every entry of the backup whose key the table lacks.
    static void RestoreMissingFromBackup();
};

template <class R>
void GameData::Set(const std::string& key, std::shared_ptr<R> record) {
    if (!record) {
        Debug::LogWarning("GameData: no record to store under " + key);
        return;
    }
    Put(key, Record{std::static_pointer_cast<void>(std::move(record)), &RecordTypeOf<R>()});
}

template <class R>
std::shared_ptr<R> GameData::Get(const std::string& key, std::shared_ptr<R> defaultValue) {
    Value* value = Find(key);
    if (!value) return defaultValue;
    if (auto* record = std::get_if<Record>(value)) {
        if (record->type == &RecordTypeOf<R>()) return std::static_pointer_cast<R>(record->object);
        Debug::LogError(std::string("GetObj Error:") + key + " holds a " + record->type->name + ", not a " +
                        R::TypeName);
        return defaultValue;
    }
    auto* text = std::get_if<Text>(value);
    if (!text) {
        Debug::LogError("GetObj Error:" + key + " holds a plain value, not a " + R::TypeName);
        return defaultValue;
    }
    auto object = std::make_shared<R>();
    std::string error, damaged;
    if (!RecordJson::Read(text->text, *object, error, damaged)) {
        Debug::LogError("GetObj Error:" + key + ": " + error);
        MarkDamaged();
        const Text* kept = BackupText(key);
        object = std::make_shared<R>();
        if (!kept || !RecordJson::Read(kept->text, *object, error, damaged)) return defaultValue;
        Debug::LogError("GameData: " + key + " is taken from the backup " + backupFileName());
    }
    if (!damaged.empty()) {
        Debug::LogError("GameData: " + key + ": " + damaged + "; those members take their defaults");
        MarkDamaged();
    }
    Replace(key, Record{object, &RecordTypeOf<R>()});
    return object;
}
