/*
 * Runs the `bowling` program from its command line to its exit status. Options are parsed and
 * checked against the starting scene first, then the data folder is locked, the settings and
 * platform are set up, and the first scene is loaded. A LAN bot, a script or another bot may then
 * drive the input through a shared `BotInput` while the frame loop runs to a quit, a finished
 * driver or the frame bound. Results are read from these components before the runtime is reset,
 * since they live on its objects, and are then folded into one exit status.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/AppOptions.h"
#include "app/BotInput.h"
#include "app/PlatformFactory.h"
#include "content/AutoPlayer.h"
#include "content/DefaultSettings.h"
#include "content/LanAutoPlayer.h"
#include "content/Scenes.h"
#include "content/ScriptRunner.h"
#include "content/Startup.h"
#include "content/VersusAutoPlayer.h"
#include "core/OutLog.h"
#include "core/SoundManage.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/Audio.h"
#include "engine/flow/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "host/DemoHost.h"
#include "host/FunctionInterface.h"
#include "save/GameData.h"

namespace {
// Returned for bad options, an unusable script and an unknown scene; failures of starting or of
// the run itself return 1 instead.
constexpr int kUsageExit = 2;
// A bot's game ends long before this many frames (about ten minutes of play); the bound makes sure
// a run can never hang.
constexpr long kAutoplayFrameBound = 36000;
// At 60 frames a virtual second, 8 allows at most 480 frames a real second.
constexpr double kLanPace = 8.0;

// Mixes two clocks into one seed. `value_or` evaluates its argument first, so this runs even with
// --seed given, and its result is then dropped.
uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Names this build of the program: its size and time of writing, so pictures cached by another
// build are never read.
std::string BuildStamp() {
    // The `error_code` overloads report failure instead of throwing, so a system without /proc
    // falls back to the version alone.
    std::error_code ec;
    const auto size = std::filesystem::file_size("/proc/self/exe", ec);
    const auto written = std::filesystem::last_write_time("/proc/self/exe", ec);
    if (ec) return Application::version();
    char stamp[64];
    // Both numbers are written in hexadecimal, so a size of 255 gives "ff". Two 64-bit values and
    // the dot need at most 33 characters, which fit the buffer with the ending zero.
    std::snprintf(stamp, sizeof stamp, "%jx.%jx", static_cast<uintmax_t>(size),
                  static_cast<uintmax_t>(written.time_since_epoch().count()));
    return Application::version() + "." + stamp;
}

// A scene name outweighs an index, and with neither the start is scene 0. So `--scene 1` matches
// index 1 here, while a run without --scene matches only index 0.
bool StartsIn(const AppOptions& o, int index, const char* name) {
    return o.sceneName.empty() ? o.sceneIndex.value_or(0) == index : o.sceneName == name;
}

// Uses the same precedence as `StartsIn`, which the two must keep in common. The scene is looked
// up before it is loaded, so an unknown one returns false with no load attempted.
bool LoadFirstScene(const AppOptions& o) {
    if (!o.sceneName.empty()) {
        if (!SceneManager::HasScene(o.sceneName)) return false;
        SceneManager::LoadScene(o.sceneName);
        return true;
    }
    int index = o.sceneIndex.value_or(0);
    if (!SceneManager::HasScene(index)) return false;
    SceneManager::LoadScene(index);
    return true;
}

bool ReadScript(const std::string& path, std::vector<ScriptRunner::Command>& commands) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // The text was taken straight from the stream's buffer, so this state tells of a failed open.
    // An empty file passes here and goes to the parser as empty text.
    if (!in) error = "cannot read the file";
    if (error.empty() && ScriptRunner::Parse(text.str(), commands, error)) return true;
    std::cerr << "bowling: --script " << path << ": " << error << "\n";
    return false;
}

// A machine without a sound device plays silently.
void OpenSoundDevice() {
    SoundManage* sound = SoundManage::Instance;
    // Asked before the device opens, so that music which began without one can be restarted on it.
    // A missing manager or music source counts as no music, which also keeps the call below off a
    // null pointer.
    const bool music = sound && sound->musicSource && sound->musicSource->isPlaying();
    Audio::Open(true);
    if (music) sound->RePlayBGM();
}
}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(argc, argv, options, error)) {
        std::cerr << "bowling: " << error << "\n" << AppOptions::Usage();
        return kUsageExit;
    }
    if (options.help) {
        std::cout << AppOptions::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "bowling " << Application::version() << "\n";
        return 0;
    }
    // These two flags sort the bots: LAN, versus, or, with neither set, the plain single-player
    // one.
    const bool lanBot = options.autoplayMode == "lan-host" || options.autoplayMode == "lan-join";
    const bool versusBot = options.autoplayMode == "versus" || options.autoplayMode == "championship";
    // Without --scene the start is scene 0, so this check passes by default once a room is named.
    if (lanBot && (options.room.empty() || !StartsIn(options, 0, "Lobby"))) {
        std::cerr << "bowling: --autoplay " << options.autoplayMode
                  << " starts in the lobby and needs --room NAME\n"
                  << AppOptions::Usage();
        return kUsageExit;
    }
    if (versusBot && !StartsIn(options, 0, "Lobby")) {
        std::cerr << "bowling: --autoplay " << options.autoplayMode << " starts in the lobby\n"
                  << AppOptions::Usage();
        return kUsageExit;
    }
    // The default start is scene 0, so a plain --autoplay is turned away unless the scene is given
    // too.
    if (options.autoplay && !lanBot && !versusBot && !StartsIn(options, 1, "Game")) {
        std::cerr << "bowling: --autoplay plays the single-player game: use it with --scene 1\n"
                  << AppOptions::Usage();
        return kUsageExit;
    }

    Random::InitState(options.seed.value_or(ClockSeed()));
    std::string dataDir = options.dataDir.empty() ? DataFolder::DefaultPath() : options.dataDir;
    DataFolder::Ensure(dataDir);
    // One game per data folder: a second copy would write over the first one's progress.
    if (std::string lockError; !DataFolder::Lock(dataDir, lockError)) {
        std::cerr << "bowling: " << lockError << "; only one copy can run on it at a time\n";
        return 1;
    }
    // Reached only with the lock held: a refused copy has returned before the log and the settings
    // are set up.
    Application::persistentDataPath = dataDir;
    // The log file copy of the platform log, before anything else logs.
    GameObject* logHolder = GameObject::Create("OutLog");
    GameObject::DontDestroyOnLoad(logHolder);
    OutLog* outLog = logHolder->AddComponent<OutLog>();
    Settings::Init(dataDir + "/settings.json", DefaultSettings());
    // Applied after the defaults and in command-line order. A warning is printed but does not stop
    // the run.
    for (const std::string& kv : options.sets) {
        std::string warning;
        Settings::ApplyOverride(kv, &warning);
        if (!warning.empty()) std::cerr << "bowling: --set " << warning << "\n";
    }

    std::unique_ptr<PlatformBackend> platform = MakePlatformBackend(options);
    if (!platform->Init()) {
        std::cerr << "bowling: the " << platform->name() << " backend could not start\n";
        return 1;
    }
    Application::isHeadless = platform->headless();
    NullRenderer nullRenderer;
    // A renderer already active after the platform's `Init` is kept. The null one lives on this
    // stack frame, so it is deactivated before `main` returns.
    if (!Renderer::active()) Renderer::SetActive(&nullRenderer);
    Screen::SetSize(platform->screenWidth(), platform->screenHeight());
    std::vector<ScriptRunner::Command> script;
    // Parsed before any scene is registered, so a bad script ends the run early.
    if (!options.script.empty() && !ReadScript(options.script, script)) return kUsageExit;
    if (options.today) Calendar::SetToday(options.today);
    // Holds a reference to the platform, so it is declared after it and destroyed before it.
    std::unique_ptr<BotInput> botInput;
    if (options.autoplay || !options.script.empty()) botInput = std::make_unique<BotInput>(*platform);
    Input::SetBackend(botInput ? static_cast<InputBackend*>(botInput.get()) : platform.get());
    // Windowed runs keep the generated pictures between starts; headless runs play silently.
    if (!platform->headless())
        TextureCache::Use(DataFolder::CachePath() + "/art-" + BuildStamp());
    else
        Audio::Open(false);

    if (options.host == "demo") FunctionInterface::SetHost(std::make_unique<DemoHost>());
    RegisterGameScenes();
    InitGame();
    // Runs after `InitGame` and before the scene loads, for a start that skips the lobby.
    if (!StartsIn(options, 0, "Lobby")) StartOutsideLobby();
    if (!LoadFirstScene(options)) {
        std::cerr << "bowling: no such scene\n" << AppOptions::Usage();
        Runtime::Reset();
        Audio::Close();
        return kUsageExit;
    }
    // The bot playing the run, if any: whether it is done, and the exit status it asks for.
    std::function<bool()> botDone;
    // Stays at 0 unless the versus bot replaces it; the single-player bot sets only `botDone`.
    std::function<int()> botStatus = [] { return 0; };
    ScriptRunner* runner = nullptr;
    std::string shotFile;
    LanAutoPlayer* lan = nullptr;
    // The LAN bot is tried first, then a script, then the other bots, so one driver at most writes
    // to the input. With both a script and a plain --autoplay, the script plays.
    if (botInput && lanBot) {
        GameObject* holder = GameObject::Create("LanAutoPlayer");
        GameObject::DontDestroyOnLoad(holder);
        lan = holder->AddComponent<LanAutoPlayer>();
        lan->input = &botInput->script;
        lan->host = options.autoplayMode == "lan-host";
        lan->room = options.room;
        // `std::endl` flushes each line at once, so a reader of a pipe sees it while the match is
        // still running.
        lan->print = [](const std::string& line) { std::cout << line << std::endl; };
    } else if (!options.script.empty()) {
        GameObject* holder = GameObject::Create("ScriptRunner");
        GameObject::DontDestroyOnLoad(holder);
        runner = holder->AddComponent<ScriptRunner>();
        runner->commands = script;
        runner->input = &botInput->script;
        runner->print = [](const std::string& line) { std::cout << line << "\n"; };
        // Only notes the file name; the loop takes the picture after the frame. A second request
        // within one frame replaces the first.
        runner->takeShot = [&shotFile](const std::string& file) { shotFile = file; };
    } else if (botInput) {
        GameObject* holder = GameObject::Create("AutoPlayer");
        GameObject::DontDestroyOnLoad(holder);
        auto print = [](const std::string& line) { std::cout << line << "\n"; };
        if (versusBot) {
            auto* bot = holder->AddComponent<VersusAutoPlayer>();
            bot->input = &botInput->script;
            bot->print = print;
            bot->venue = options.venue;
            bot->championship = options.autoplayMode == "championship";
            botDone = [bot] { return bot->done(); };
            botStatus = [bot] { return bot->exitStatus(); };
        } else {
            auto* bot = holder->AddComponent<AutoPlayer>();
            bot->input = &botInput->script;
            bot->print = print;
            botDone = [bot] { return bot->done(); };
        }
    }
    // False for the LAN bot and for scripts, which leave `botDone` empty and are followed through
    // `lan` and `runner`.
    const bool bot = static_cast<bool>(botDone);

    FrameLoop loop;
    // -1: no bound.
    const long bound =
        options.frames.value_or(!bot && !lan                             ? -1
                                : options.autoplayMode == "championship" ? 4 * kAutoplayFrameBound
                                                                         : kAutoplayFrameBound);
    // Two headless copies playing each other keep their virtual clocks near each other's: each
    // runs at most kLanPace virtual seconds a real second.
    const auto started = std::chrono::steady_clock::now();
    // Declared outside the loop because the count is printed after it.
    long frame = 0;
    for (; bound < 0 || frame < bound; ++frame) {
        // Tested before each frame, so a driver that finishes in one frame stops the loop before
        // the next, and a bound of 0 runs none.
        if (platform->WantsQuit() || Application::quitRequested() || (bot && botDone()) ||
            (lan && lan->done()) || (runner && runner->done()))
            break;
        // The target time counts from the start, not from the last frame: frame 960 waits for
        // second 2. A run that is behind does not sleep until it has caught up.
        if (lan && platform->headless())
            std::this_thread::sleep_until(started + std::chrono::duration<double>(frame / 60.0 / kLanPace));
        // The sound device (and the mixer library, loaded with it) opens once the first frame is on
        // the screen, which it would otherwise hold back; music that began meanwhile starts over on it.
        if (frame == 1 && !platform->headless()) OpenSoundDevice();
        loop.RunFrame(platform->NextFrameDelta());
        if (!shotFile.empty()) {
            if (platform->headless())
                std::cerr << "bowling: shot " << shotFile << ": screenshots need a window\n";
            else
                Screenshot::Capture(shotFile, platform->screenWidth(), platform->screenHeight());
            shotFile.clear();
        }
        platform->EndFrame();
        // Repeated every frame, so a changed window size reaches the next one.
        Screen::SetSize(platform->screenWidth(), platform->screenHeight());
    }
    // Asked again because the bot may have finished in the very last frame the bound allowed.
    bool botFinished = !bot || botDone();
    // Read while the bot still exists: the runtime is reset before the program returns.
    const int botExit = bot ? botStatus() : 0;
    if (!botFinished) std::cerr << "bowling: the bot's game did not end within " << bound << " frames\n";
    if (lan && !lan->done())
        std::cerr << "bowling: the LAN match did not end within " << bound
                  << " frames (no other player in room \"" << options.room << "\"?)\n";
    // `bot` is false in a LAN run, so the value above was true by default; the match's own result
    // takes its place.
    if (lan) botFinished = lan->done() && !lan->failed();
    const int scriptStatus = runner ? runner->exitStatus() : 0;
    if (scriptStatus != 0)
        std::cerr << "bowling: --script " << options.script << ": " << runner->failure() << "\n";
    // A scripted run must not pass for a good one when what it played is not on the disk.
    const bool saved = (!bot && !runner) || !GameData::lastSaveFailed();
    if (!saved) std::cerr << "bowling: the game's progress could not be saved\n";
    // No further frame will update the log component, so it gets a last call by hand before the
    // reset.
    outLog->Update();
    // With the fixed headless frame, frames over wall time tells how much faster than real time
    // the game ran.
    if (bot) std::cout << "frames: " << frame << "\n";
    std::cout.flush();
    // Without --screenshot this is true and nothing is captured. The capture needs the scene and
    // renderer, so it comes before the reset.
    bool shot = options.screenshot.empty() ||
                Screenshot::Capture(options.screenshot, platform->screenWidth(), platform->screenHeight());
    Runtime::Reset();
    if (Renderer::active() == &nullRenderer) Renderer::SetActive(nullptr);
    Audio::Close();
    // A script's status wins over the rest: a status of 3 together with a failed save returns 3.
    // The bot's own status counts only when nothing else went wrong.
    if (scriptStatus != 0) return scriptStatus;
    if (!shot || !botFinished || !saved) return 1;
    return botExit;
}
