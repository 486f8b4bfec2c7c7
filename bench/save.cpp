// The save store with a full table: every key the game writes, the 60 item keys and a battle-pass
// reward map of 1000 levels. Save and load against a bare write of the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GlobalVariable.h"
#include "engine/platform/Debug.h"
#include "save/GameData.h"
#include "save/GameDataManger.h"

namespace {
// PINFALL_BENCH_DIR picks the file system (for example /dev/shm to leave the disk out).
std::string Folder() {
    static std::string folder = [] {
        const char* base = std::getenv("PINFALL_BENCH_DIR");
        std::string pattern = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
                              "pinfall-bench-XXXXXX";
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}

void FillFullTable() {
    Debug::SetEcho(false);
    GameData::Init(Folder());
    GlobalVariable::ResetToStartValues();
    GlobalVariable::currentPlayer = std::make_shared<Player>("Bench Bowler", "1234567890", nullptr, 42,
                                                             123456, 900, 2000000, 3, 7, 5, 1, 3);
    GameDataManger::SetPlayerInfo();
    GlobalVariable::currentBattlePass = std::make_shared<BattlePass>(true, 1000, 12);
    GameDataManger::SetBattlePass();
    auto rewards = std::make_shared<BattlePassRewardList>();
    for (int level = 1; level <= 1000; ++level)
        rewards->Add(std::to_string(level), BattlePassReward(level, 1 + level % 2));
    GameDataManger::SetBattlePassStatus(rewards);
    for (int i = 0; i < 20; ++i) {
        GameDataManger::SetBallStatus(i, std::make_shared<BallModel>(i % 2));
        GameDataManger::SetPinStatus(i, std::make_shared<PinModel>(i % 2));
        GameDataManger::SetLaneStatus(i, std::make_shared<LaneModel>(i % 2));
    }
    GlobalVariable::currentLoginDays = 7;
    GameDataManger::SetCheckInDay();
    GameDataManger::SetLoginDays();
    GameDataManger::SetMusicStatus();
    GameDataManger::SetSoundStatus();
    GameDataManger::SetADStatus();
    GameDataManger::SetBuyPrice(29.97f);
    GameData::SetBool("FIRST_RUN", false);
    GameData::Save(true);
}

std::string SavedBytes() {
    std::ifstream in(GameData::fileName(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_SaveFullTable(benchmark::State& state) {
    FillFullTable();
    for (auto _ : state) GameData::Save(true);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SavedBytes().size()));
}
BENCHMARK(BM_SaveFullTable)->Unit(benchmark::kMicrosecond);

// Bare replacements of the file with the same bytes, from the plainest up to the save's own disk
// protocol: 0 stdio write, flush and rename; 1 the file also flushed to the disk before the
// rename; 2 the folder flushed after it as well.
void BM_BareReplace(benchmark::State& state) {
    FillFullTable();
    const std::string bytes = SavedBytes();
    const std::string path = Folder() + "/bare.txt", tmp = path + ".tmp";
    const int64_t durability = state.range(0);
    for (auto _ : state) {
        if (durability == 0) {
            FILE* f = std::fopen(tmp.c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fflush(f);
            std::fclose(f);
        } else {
            int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
            ::fsync(fd);
            ::close(fd);
        }
        std::rename(tmp.c_str(), path.c_str());
        if (durability == 2) {
            int dir = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(dir);
            ::close(dir);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BareReplace)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A start-up: read the file and turn every record into its object.
void BM_LoadFullTable(benchmark::State& state) {
    FillFullTable();
    for (auto _ : state) {
        GameData::Init(Folder());
        GameData::Load();
        benchmark::DoNotOptimize(GameDataManger::GetPlayerInfo());
        benchmark::DoNotOptimize(GameDataManger::GetBattlePass());
        benchmark::DoNotOptimize(GameDataManger::GetBattlePassStatus());
        for (int i = 0; i < 20; ++i) {
            benchmark::DoNotOptimize(GameDataManger::GetBallStatus(i));
            benchmark::DoNotOptimize(GameDataManger::GetPinStatus(i));
            benchmark::DoNotOptimize(GameDataManger::GetLaneStatus(i));
        }
    }
}
BENCHMARK(BM_LoadFullTable)->Unit(benchmark::kMicrosecond);
}  // namespace
