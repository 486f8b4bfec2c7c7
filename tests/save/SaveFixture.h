#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/GlobalVariable.h"
#include "engine/platform/Debug.h"
#include "engine/platform/DurableFile.h"
#include "save/GameData.h"

// A fresh data folder per test, the store pointed at it, the global state at its start values and
// the log captured.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pinfall-save-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        GameData::Init(folder);
        GlobalVariable::ResetToStartValues();
        Debug::SetEcho(false);
        listener = Debug::AddListener(
            [this](const std::string& m, const std::string&, LogType) { log.push_back(m); });
    }
    void TearDown() override {
        DurableFile::SetFaultHook({});
        Debug::RemoveListener(listener);
        Debug::SetEcho(true);
        std::filesystem::remove_all(folder);
    }

    // A new run of the program on the same folder: the store forgets its table and reads the file.
    void Restart() {
        GameData::Init(folder);
        GlobalVariable::ResetToStartValues();
        GameData::Load();
    }

    std::string path() const { return folder + "/GameData.txt"; }
    std::string ReadSaveFile() const {
        std::ifstream in(path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void WriteSaveFile(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }

    // The copies of damaged save files kept in the folder.
    std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().filename().string().rfind("GameData.txt.damaged-", 0) == 0)
                found.push_back(e.path().string());
        return found;
    }
    static std::string ReadFile(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    bool Logged(const std::string& part) const {
        for (const auto& m : log)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    static std::string Entry(const std::string& type, const std::string& key, const std::string& value) {
        return type + " _|_ " + key + " _|_ " + value + "\n_|_\n";
    }

    std::string folder;
    std::vector<std::string> log;
    int listener = 0;
};
