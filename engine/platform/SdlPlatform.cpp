#include "engine/platform/SdlPlatform.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>

#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"

namespace {
constexpr float kLongestFrame = 0.1f;  // a stall (a drag of the window) is not played as one long frame
constexpr int kFallbackRate = 60;
// While nothing on the screen changes: frames run at this rate, and the picture is drawn again at
// least this often anyway (so nothing the signature misses stays stale for long).
constexpr double kStillRate = 15.0;
constexpr double kStillRedraw = 2.0;
}  // namespace

SdlPlatform::SdlPlatform(Options options)
    : options_(std::move(options)), input_(std::make_unique<SdlInput>()) {}

// The renderer goes first, while its GL context still exists, and is unset as the active one
// before that so that nobody keeps a dangling pointer.
SdlPlatform::~SdlPlatform() {
    if (Renderer::active() == renderer_.get()) Renderer::SetActive(nullptr);
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

bool SdlPlatform::CreateWindowAndContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // One sample: the renderer multisamples the 3D in a target of its own (the 2D overlay gains
    // nothing from it).
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options_.width), std::max(1, options_.height), flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

bool SdlPlatform::Init() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("SDL: no video: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    if (!CreateWindowAndContext()) {
        Debug::LogError(std::string("SDL: no OpenGL ES 3.0 window: ") + SDL_GetError());
        return false;
    }
    vsync_ = options_.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode{};
    refreshRate_ =
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 ? mode.refresh_rate : 0;
    if (refreshRate_ <= 0) refreshRate_ = kFallbackRate;

    renderer_ = std::make_unique<GLRenderer>();
    // Multisampling is a nicety: without it the frame is still drawn.
    if (!renderer_->Init(options_.anisotropy, options_.msaa)) return false;
    Renderer::SetActive(renderer_.get());
    UpdateSizes();
    lastFrame_ = SDL_GetPerformanceCounter();
    Debug::Log(std::string("SDL: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
               std::to_string(pixelW_) + " x " + std::to_string(pixelH_) + (vsync_ ? ", vsync" : ""));
    return true;
}

void SdlPlatform::UpdateSizes() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    int fullW = 1;
    SDL_GL_GetDrawableSize(window_, &fullW, &pixelH_);
    // The game is a portrait screen: a window wider than tall shows it whole, 9 by 16, centred
    // between black bars. The game sees only that screen, and pointers are measured from its edge.
    pixelW_ = fullW;
    int barX = 0;
    if (fullW > pixelH_) {
        pixelW_ = std::max(1, pixelH_ * 9 / 16);
        barX = (fullW - pixelW_) / 2;
    }
    renderer_->SetPlacement(barX, fullW);
    input_->SetSizes(ww, wh, fullW, pixelH_, barX);
}

void SdlPlatform::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateSizes();
}

// Empties the whole event queue, then samples once. Window matters are handled here first, but
// each event still goes on to the input, F11 included.
void SdlPlatform::Poll(InputState& state) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    exposed_ = true;
                // A key let go while another window has the focus may not be reported here and
                // would seem held, so everything is released now.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->ReleaseAll(state);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            default:
                break;
        }
        input_->Handle(e, state);
    }
    input_->Sample(state);
}

// Examples at 60 Hz: a still screen gives 1/15 s, about 67 ms. With vsync and a target of 30 the
// floor is 0.98 / 30, about 32.7 ms, just short of two refreshes, so the swap catches the second
// one and does not slip to the third. With vsync and no target it is 1 / 75, about 13.3 ms, below
// the refresh time. Without vsync and no target it is 1 / 60.
double SdlPlatform::FrameFloor() const {
    if (still_) return 1.0 / kStillRate;
    int target = Application::targetFrameRate;
    // With vsync the swap paces, unless the game asks for fewer frames than the display shows;
    // the floor then only catches a driver that ignores vsync (a virtual display).
    if (vsync_)
        return target > 0 && target < refreshRate_ * 0.9
                   ? 0.98 / target
                   : 1.0 / (std::max(refreshRate_, kFallbackRate) * 1.25);
    return 1.0 / (target > 0 ? target : refreshRate_);
}

// Gamepads and sensors are welcome, not needed: they are looked for once the first picture is on
// the screen, which they would otherwise hold back.
void SdlPlatform::OpenInputDevices() {
    devicesOpened_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Debug::Log(std::string("SDL: no gamepads: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
        Debug::Log(std::string("SDL: no sensors: ") + SDL_GetError());
    input_->OpenDevices();
}

float SdlPlatform::NextFrameDelta() {
    if (lastDrawn_ != 0 && !devicesOpened_) OpenInputDevices();
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - lastFrame_) / freq;
    // Before the first picture there is no frame to pace against: the start-up is not slept out.
    double floor = lastDrawn_ == 0 ? 0.0 : FrameFloor();
    if (elapsed < floor) {
        SDL_Delay(static_cast<Uint32>((floor - elapsed) * 1000.0));
        now = SDL_GetPerformanceCounter();
        elapsed = static_cast<double>(now - lastFrame_) / freq;
    }
    lastFrame_ = now;
    return std::clamp(static_cast<float>(elapsed), 0.0f, kLongestFrame);
}

void SdlPlatform::EndFrame() {
    const std::optional<std::uint64_t> signature = renderer_->Signature(pixelW_, pixelH_);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double sinceDrawn = static_cast<double>(now - lastDrawn_) / SDL_GetPerformanceFrequency();
    // An empty signature never counts as still, so such a frame is always drawn; the first frame
    // is drawn too, as exposed_ starts true.
    still_ = signature && signature == lastSignature_ && !exposed_ && sinceDrawn < kStillRedraw;
    // Skipping the swap also skips the vsync wait, so the still rate in FrameFloor is what keeps
    // the loop from spinning. lastDrawn_ stays as it was, which lets the forced redraw come due.
    if (still_) return;
    lastSignature_ = signature;
    lastDrawn_ = now;
    exposed_ = false;
    renderer_->Render(pixelW_, pixelH_);
    SDL_GL_SwapWindow(window_);
}
