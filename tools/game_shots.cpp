// Pictures of a single-player game as a player sees it, for looking at the game's art: the bot
// plays one game in a window on a fixed 1/60 s clock (so a seed always gives the same pictures),
// and the frame is written as OUTDIR/aim.png (the first ball waiting), roll.png (it rolls down
// the lane), pins.png (the pin-side view as the pins fall), strike.png or spare.png (the first
// tip word of the game), result.png (the result panel) and loading.png (the loading panel half
// way back to the lobby). Needs a display.
//   build/tools/game_shots OUTDIR [seed=N] [window=WxH] [first] [gutter] [ball=I] [pins=I] [lane=I]
// first stops after the first throw's pictures; gutter holds the right arrow key through the first
// throw, steering it into the gutter (gutter.png); ball, pins and lane put catalogue items on trial.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/BotInput.h"
#include "bowling/BallController.h"
#include "bowling/GameManage.h"
#include "content/AutoPlayer.h"
#include "content/DefaultSettings.h"
#include "core/GlobalVariable.h"
#include "engine/audio/Audio.h"
#include "engine/flow/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRenderer.h"
#include "startup/Loading.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr long kFrameBound = 36000;

struct Shots {
    std::string dir;
    SdlPlatform* window = nullptr;
    std::set<std::string> taken;

    void Take(const std::string& name) {
        if (!taken.insert(name).second) return;
        std::string path = dir + "/" + name + ".png";
        if (Screenshot::Capture(path, window->screenWidth(), window->screenHeight()))
            std::printf("%s\n", path.c_str());
    }
};

// The picture word on the screen, if one shows at full size.
std::string TipShown() {
    GameObject* tips = GameObject::Find("Tips");
    if (!tips || tips->transform()->localScale().x < 0.99f) return "";
    auto* image = tips->GetComponent<Image>();
    if (!image) return "";
    const std::string& name = image->sprite().name;
    if (name == "UI/Tips/strike") return "strike";
    if (name == "UI/Tips/sharp") return "spare";
    return "";
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [seed=N] [window=WxH] [first] [ball=I] [pins=I] [lane=I]\n",
                     argv[0]);
        return 2;
    }
    Shots shots;
    shots.dir = argv[1];
    uint64_t seed = 3;
    bool firstOnly = false;
    bool gutter = false;
    Trial trial;
    SdlPlatform::Options o;
    o.vsync = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string value = arg.substr(arg.find('=') + 1);
        bool ok = true;
        if (arg == "first")
            firstOnly = true;
        else if (arg == "gutter")
            gutter = true;
        else if (arg.rfind("seed=", 0) == 0)
            seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (arg.rfind("window=", 0) == 0)
            ok = std::sscanf(value.c_str(), "%dx%d", &o.width, &o.height) == 2;
        else if (arg.rfind("ball=", 0) == 0)
            trial.ballTrial = std::atoi(value.c_str());
        else if (arg.rfind("pins=", 0) == 0)
            trial.pinTrial = std::atoi(value.c_str());
        else if (arg.rfind("lane=", 0) == 0)
            trial.laneTrial = std::atoi(value.c_str());
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "game_shots: cannot read %s\n", arg.c_str());
            return 2;
        }
    }
    std::filesystem::create_directories(shots.dir);
    const std::string data = shots.dir + "/data";
    std::filesystem::remove_all(data);
    DataFolder::Ensure(data);
    Application::persistentDataPath = data;
    Random::InitState(seed);
    Settings::Init(data + "/settings.json", DefaultSettings());
    Debug::SetEcho(false);

    SdlPlatform window(o);
    if (!window.Init()) return 1;
    shots.window = &window;
    Application::isHeadless = false;
    int uiLayer = Overlay2D::Add([](DrawList2D& list) { UIRenderer::Build(list); });
    Screen::SetSize(window.screenWidth(), window.screenHeight());
    BotInput bot(window);
    Input::SetBackend(&bot);
    Audio::Open(false);
    AutoPlayer* player = AutoPlayer::StartGame(&bot.script);
    // Items on trial, as the lobby's free trial would set them for this game.
    GlobalVariable::trialInfo = trial;

    FrameLoop loop;
    long ballSeen = -1, switched = -1;
    bool steering = false;
    for (long frame = 0; frame < kFrameBound && !player->done() && !window.WantsQuit(); ++frame) {
        loop.RunFrame(kFrame);
        window.EndFrame();
        GameManage* game = GameManage::Instance;
        if (!game) continue;
        GameObject* ball = GameObject::FindWithTag("Ball");
        const float z = ball && ball->activeInHierarchy() ? ball->transform()->position().z : -100.0f;
        if (ball && ballSeen < 0) ballSeen = frame;
        // The first throw: waiting, rolling, at the pins.
        if (gutter && shots.taken.count("pins") == 0) {
            if (BallController::pushed && !steering) {
                bot.script.HoldKey(KeyCode::RightArrow);
                steering = true;
            }
            if (steering && z > -4.0f) shots.Take("gutter");
        }
        if (shots.taken.count("pins") == 0) {
            if (ballSeen >= 0 && frame == ballSeen + 40) shots.Take("aim");
            if (z > -1.0f) shots.Take("roll");
            if (z > GlobalVariable::bowlOutAreaDistance - 2.6f && switched < 0) switched = frame;
            if (switched >= 0 && frame == switched + 30) shots.Take("pins");
        }
        if (const std::string tip = TipShown();
            !tip.empty() && !shots.taken.count("strike") && !shots.taken.count("spare"))
            shots.Take(tip);
        if (game->result && game->result->activeInHierarchy()) shots.Take("result");
        if (game->loading && game->loading->isActiveAndEnabled() && game->loading->displayProgress >= 50)
            shots.Take("loading");
        if (firstOnly && shots.taken.count("pins")) break;
    }
    Runtime::Reset();
    Overlay2D::Remove(uiLayer);
    Audio::Close();
    return shots.taken.count(firstOnly ? "pins" : "result") ? 0 : 1;
}
