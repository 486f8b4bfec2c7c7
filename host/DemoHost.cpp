/*
 * Stands in for the host platform: Call takes a method by name and either answers at once through
 * its return value or opens a DemoHostPanel whose answer comes later through HostBridge. A panel
 * ends by a button click or by its countdown, and both go through Finish. DemoHostPanel::current
 * tracks the open screen, so that opening another one can remove it.
 */
#include "host/DemoHost.h"

#include <functional>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace {
constexpr Color kShade{0, 0, 0, 0.8f};
constexpr Color kBox{0.12f, 0.14f, 0.24f, 1};
constexpr Color kYes{0.2f, 0.62f, 0.3f, 1};
constexpr Color kNo{0.62f, 0.22f, 0.22f, 1};

// The demo host's screens: one at a time, over everything, kept across scene loads. An answer
// is delivered from here, on the main thread, in a later frame than the call that asked for it.
class DemoHostPanel : public Component {
public:
    static inline DemoHostPanel* current = nullptr;

    std::function<void()> onTimeUp;
    float remaining = -1;  // counting down while not negative
    Text* clock = nullptr;

    void OnDestroy() override {
        // Another panel may already have taken this place when the old one is destroyed, so only
        // its own entry is cleared.
        if (current == this) current = nullptr;
    }
    void Update() override {
        if (remaining < 0) return;
        // Unscaled time keeps the countdown running while the game's time scale is zero.
        remaining -= Time::unscaledDeltaTime;
        // Rounds up for display: 2.3 seconds left shows 3, and 0.4 shows 1.
        if (clock) clock->SetText(std::to_string(static_cast<int>(remaining) + 1));
        if (remaining <= 0) {
            // Back to the idle value first, so a further Update cannot give the answer twice.
            remaining = -1;
            Finish(onTimeUp);
        }
    }
    // Closes the screen, then gives the answer.
    void Finish(std::function<void()> answer) {
        // The answer is taken by value, since its source belongs to the panel being destroyed. It
        // runs last, with current already cleared, so it may open a new panel without that one
        // being closed or forgotten here.
        GameObject::Destroy(gameObject);
        if (current == this) current = nullptr;
        if (answer) answer();
    }
};

DemoHostPanel* OpenPanel(const std::string& name) {
    if (DemoHostPanel::current) GameObject::Destroy(DemoHostPanel::current->gameObject);
    Canvas* canvas = UI::Canvas("DemoHost", 1000, 0.5f);
    GameObject::DontDestroyOnLoad(canvas->gameObject);
    // The shade must be the canvas's first child: Box finds it with GetChild(0) and puts the
    // screen's content under it.
    UI::Image(canvas->transform, name, {}, Placement::Fill(), kShade);
    auto* panel = canvas->gameObject->AddComponent<DemoHostPanel>();
    DemoHostPanel::current = panel;
    return panel;
}

Transform* Box(DemoHostPanel* panel, const std::string& name, Vector2 size) {
    return UI::Image(panel->transform->GetChild(0), name, {}, Placement::Center(size), kBox)->transform;
}

void AddButton(Transform* box, const std::string& name, const std::string& text, Color color, float x,
               std::function<void()> onClick) {
    Button* b = UI::Button(box, name, {}, text, Placement::At({0.5f, 0}, {x, 50}, {360, 130}), 48);
    b->GetComponent<Image>()->SetColor(color);
    b->onClick.AddListener(std::move(onClick));
}

void Deliver(const std::string& answer, const std::string& msg) {
    Debug::Log("DemoHost: answers " + answer + "(" + msg + ")");
    HostBridge::Deliver(answer, msg);
}

void ShowVideo() {
    DemoHostPanel* panel = OpenPanel("Advert");
    Transform* box = Box(panel, "Box", {900, 900});
    UI::Label(box, "Title", "Advert", 72, Placement::At({0.5f, 1}, {0, -60}, {800, 100}));
    UI::Label(box, "Note", "A demo advert: watch it to the end for the reward.", 40,
              Placement::At({0.5f, 1}, {0, -190}, {800, 120}));
    panel->clock = UI::Label(box, "Clock", "", 160, Placement::Center({400, 220}, {0, 20}));
    // Setting remaining starts the countdown; letting it run out answers "Ok", while the button
    // below answers "Closed".
    panel->remaining = DemoHost::kVideoSeconds;
    panel->onTimeUp = [] { Deliver("VideoRewardResult", "Ok"); };
    AddButton(box, "Close", "Skip", kNo, 0,
              [panel] { panel->Finish([] { Deliver("VideoRewardResult", "Closed"); }); });
}

void ShowPayment(const std::string& product, const std::string& price) {
    DemoHostPanel* panel = OpenPanel("Payment");
    Transform* box = Box(panel, "Box", {900, 820});
    UI::Label(box, "Title", "Demo purchase", 64, Placement::At({0.5f, 1}, {0, -60}, {800, 100}));
    UI::Label(box, "Product", product + "   $ " + price, 44, Placement::At({0.5f, 1}, {0, -190}, {800, 80}));
    UI::Label(box, "Note", "This is a demonstration: no money is charged.", 44,
              Placement::At({0.5f, 1}, {0, -300}, {800, 140}));
    // The two buttons are 360 wide and sit 400 apart, which leaves a gap of 40. Both answers carry
    // the product, so the receiver knows which purchase succeeded or failed.
    AddButton(box, "Buy", "Buy", kYes, 200,
              [panel, product] { panel->Finish([product] { Deliver("PurchaseSuccess", product); }); });
    AddButton(box, "Cancel", "Cancel", kNo, -200,
              [panel, product] { panel->Finish([product] { Deliver("PurchaseFailed", product); }); });
}

// The login has nothing to show: it answers in the next frame.
void AnswerLogin() {
    DemoHostPanel* panel = OpenPanel("Login");
    // Zero is not negative, so the next Update counts it as running, takes it to zero or below and
    // delivers the profile. No clock is set, so none is drawn.
    panel->remaining = 0;
    panel->onTimeUp = [] { Deliver("FacebookLoginResult", DemoHost::DemoProfile()); };
}

std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : ", ") + a;
    return text;
}
}  // namespace

std::string DemoHost::DemoProfile() {
    // The id and the name are joined by '|', by default "10000000000001|Demo Player", and both can
    // be changed in the settings.
    return Settings::GetString("host.demoFacebookId", "10000000000001") + "|" +
           Settings::GetString("host.demoName", "Demo Player");
}

std::string DemoHost::Call(const std::string& method, const std::vector<std::string>& args) {
    Debug::Log("DemoHost: " + method + "(" + Joined(args) + ")");
    if (method == "showVideo") {
        ShowVideo();
    } else if (method == "pay") {
        // Missing arguments become empty strings, so the screen still opens without a product or
        // price.
        ShowPayment(args.empty() ? "" : args[0], args.size() > 1 ? args[1] : "");
    } else if (method == "isLogin") {
        AnswerLogin();
    } else if (method == "Back") {
        Application::Quit();
    } else if (method == "videoAdIsReady" || method == "moreAdIsReady") {
        // Readiness is answered directly, with no panel and no later delivery.
        return "true";
    }
    // An empty string is returned for the methods that answer later, and also for a method not
    // known here.
    return {};
}
