#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/JsonWriter.h"
#include "core/RecordFields.h"

// A map from text keys to values that enumerates its entries in the order they were added, with
// constant-time lookup. Saved as one JSON object with a member per entry, in that order, when TValue
// is a record (see RecordJson.h for reading it back).
template <class TValue>
class Dictionary {
public:
    static constexpr const char* TypeName = "Dictionary`2";
    using Entry = std::pair<std::string, TValue>;

    size_t Count() const { return entries_.size(); }
    bool ContainsKey(const std::string& key) const { return index_.count(key) != 0; }

    // Null when the key is absent.
    TValue* TryGetValue(const std::string& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const TValue* TryGetValue(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // Adds the key at the end when absent.
    TValue& operator[](const std::string& key) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (added) entries_.emplace_back(key, TValue{});
        return entries_[it->second].second;
    }

    // False, and nothing changes, when the key is already present.
    bool Add(const std::string& key, TValue value) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (added) entries_.emplace_back(key, std::move(value));
        return added;
    }

    bool Remove(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    void WriteJson(std::string& out) const {
        JsonWriter w(out);
        w.BeginObject();
        for (const auto& [key, value] : entries_) {
            w.Key(key);
            RecordFields::Write(value, out);
        }
        w.EndObject();
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};
