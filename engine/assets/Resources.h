#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>

// Assets by path ("Textures/BallTexture/ball3", "Icon/7", "Ball3DEffect/Fire"). Nothing is read
// from disk: each path prefix has a loader that generates the asset in code. A loaded asset is
// cached and shared; Load returns null for a path no loader knows.
class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    // The loader with the longest matching prefix wins.
    template <class T>
    static void RegisterLoader(const std::string& prefix, Loader<T> loader) {
        std::lock_guard lock(mutex());
        loaders()[{std::type_index(typeid(T)), prefix}] =
            [loader](const std::string& p) -> std::shared_ptr<void> { return loader(p); };
    }

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        std::type_index type(typeid(T));
        std::function<std::shared_ptr<void>(const std::string&)> chosen;
        {
            std::lock_guard lock(mutex());
            auto it = cache().find({type, path});
            if (it != cache().end()) return std::static_pointer_cast<T>(it->second);
            size_t best = 0;
            for (auto& [key, fn] : loaders()) {
                if (key.first != type || path.compare(0, key.second.size(), key.second) != 0) continue;
                if (!chosen || key.second.size() > best) {
                    chosen = fn;
                    best = key.second.size();
                }
            }
        }
        if (!chosen) return nullptr;
        std::shared_ptr<void> made = chosen(path);
        if (!made) return nullptr;
        std::lock_guard lock(mutex());
        cache()[{type, path}] = made;
        return std::static_pointer_cast<T>(made);
    }

    // Drops cached assets (loaders stay).
    static void UnloadUnusedAssets() {
        std::lock_guard lock(mutex());
        cache().clear();
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::map<Key, std::function<std::shared_ptr<void>(const std::string&)>>& loaders() {
        static std::map<Key, std::function<std::shared_ptr<void>(const std::string&)>> l;
        return l;
    }
    static std::map<Key, std::shared_ptr<void>>& cache() {
        static std::map<Key, std::shared_ptr<void>> c;
        return c;
    }
};
