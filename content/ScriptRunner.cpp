/*
 * Plays a text script against the running interface. Parse turns the text into checked commands,
 * and Update works through them frame by frame, handing each to Run, which sends taps and keys to
 * the scripted input. The script moves on only while that input is idle and no wait is pending.
 * Dump and FindTappable walk the same tree of shown objects with the same test for what can be
 * tapped, so a path printed by a dump can be used in a tap. The commands and the input have to be
 * set before Update does anything.
 */
#include "content/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"

namespace {
constexpr int kNothingToTap = 3;

struct KeyName {
    const char* name;
    KeyCode key;
};
// Names are matched exactly, including case; "Back" and "Escape" give the same key.
constexpr KeyName kKeys[] = {{"Back", KeyCode::Escape},      {"Escape", KeyCode::Escape},
                             {"F12", KeyCode::F12},          {"Return", KeyCode::Return},
                             {"Space", KeyCode::Space},      {"Left", KeyCode::LeftArrow},
                             {"Right", KeyCode::RightArrow}, {"Up", KeyCode::UpArrow},
                             {"Down", KeyCode::DownArrow},   {"F11", KeyCode::F11}};

// Leaves `out` untouched when the name is unknown.
bool FindKey(const std::string& name, KeyCode& out) {
    for (const KeyName& k : kKeys)
        if (name == k.name) {
            out = k.key;
            return true;
        }
    return false;
}

// Climbs from the object to its root, putting each parent's name in front: "Get", "Shop/Get",
// "Canvas/Shop/Get".
std::string PathOf(const Transform* t) {
    std::string path = t->gameObject()->name;
    for (const Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
    return path;
}

// The tail must begin at a whole name. In "Shop/GetBall/Get" (16 characters) the tail "Get" is
// preceded by the slash at index 12 and matches, while "Ball/Get" is preceded by "t" and does not.
// The strict size test keeps that index from running below zero.
bool EndsWithPath(const std::string& path, const std::string& tail) {
    if (path == tail) return true;
    return path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
           path[path.size() - tail.size() - 1] == '/';
}

// A tap reaches it now: it handles clicks and, when it is a control, is interactable.
bool Tappable(const GameObject* o) {
    if (!o->GetComponent<IPointerClickHandler>()) return false;
    const auto* control = o->GetComponent<Selectable>();
    return !control || control->IsInteractable();
}

// Every active UI object of the loaded scenes, parents before children, in sibling order.
void ForEachShownUi(const std::function<void(GameObject*)>& visit) {
    // An inactive object ends the walk for its whole branch. One without a RectTransform is not
    // visited itself, but its children still are.
    std::function<void(Transform*)> walk = [&](Transform* t) {
        GameObject* o = t->gameObject();
        if (!o->activeInHierarchy()) return;
        if (o->GetComponent<RectTransform>()) visit(o);
        for (Transform* c : t->children()) walk(c);
    };
    // The walk starts at parentless objects only, since the others are reached through their
    // parents and would be visited twice.
    for (Scene* scene : SceneManager::loadedScenes())
        for (const auto& o : scene->objects())
            if (!o->transform()->parent()) walk(o->transform());
}

// A tap at its middle would reach it: nothing that catches the pointer lies over it there.
bool Reachable(GameObject* o) {
    auto* rt = o->GetComponent<RectTransform>();
    // The ray may land on a child such as a button's label, so the hit is resolved to the object
    // that handles its clicks before it is compared.
    GameObject* hit = rt ? UIRaycaster::Raycast(rt->ScreenCenter()) : nullptr;
    return hit && ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == o;
}

// Escapes line breaks, quotes and backslashes, so a text of several lines still takes one line of
// the dump.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}
}  // namespace

// Stops at the first bad line; `out` then holds the commands before it. A script with no commands
// is valid and gives an empty list.
bool ScriptRunner::Parse(const std::string& text, std::vector<Command>& out, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    out.clear();
    while (std::getline(lines, line)) {
        // Skipped lines count too, so the number in a message is the one an editor shows.
        ++number;
        // getline leaves the carriage return of a Windows line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start, line.find_last_not_of(" \t") - start + 1);
        const auto space = line.find_first_of(" \t");
        Command c;
        c.line = number;
        c.verb = line.substr(0, space);
        // The argument is the whole rest of the line, so paths and file names may contain spaces.
        // The trailing blanks are already gone, so something always follows the first blank.
        if (space != std::string::npos) c.argument = line.substr(line.find_first_not_of(" \t", space));
        const std::string where = "line " + std::to_string(number) + ": ";
        const bool needsArgument = c.verb == "tap" || c.verb == "wait" || c.verb == "key" || c.verb == "shot";
        if (c.verb != "dump" && c.verb != "quit" && !needsArgument) {
            error = where + "unknown command \"" + c.verb + "\"";
            return false;
        }
        // Equal in both wrong cases: an argument needed but empty, or not needed but given.
        if (needsArgument == c.argument.empty()) {
            error = where + c.verb + (needsArgument ? " needs an argument" : " takes no argument");
            return false;
        }
        if (c.verb == "wait") {
            const char* end = c.argument.data() + c.argument.size();
            auto [p, ec] = std::from_chars(c.argument.data(), end, c.seconds);
            // The number must use up the whole argument, so "1.5s" is refused. from_chars also
            // accepts "inf" and "nan", which would never end a wait properly, hence the finite
            // test.
            if (ec != std::errc() || p != end || !std::isfinite(c.seconds) || c.seconds < 0) {
                error = where + "wait needs a number of seconds, not \"" + c.argument + "\"";
                return false;
            }
        }
        KeyCode key;
        if (c.verb == "key" && !FindKey(c.argument, key)) {
            error = where + "no key named \"" + c.argument + "\"";
            return false;
        }
        out.push_back(c);
    }
    return true;
}

// Being covered by another object does not rule a match out here; only Dump tests for that.
GameObject* ScriptRunner::FindTappable(const std::string& path) {
    GameObject* found = nullptr;
    // The last match is drawn over the others.
    ForEachShownUi([&](GameObject* o) {
        if (Tappable(o) && EndsWithPath(PathOf(o->transform()), path)) found = o;
    });
    return found;
}

std::vector<std::string> ScriptRunner::Dump() {
    // Reachable aims at screen positions, which are right only once pending layout has been
    // applied.
    Canvas::UpdateAllLayouts();
    std::vector<std::string> lines;
    ForEachShownUi([&](GameObject* o) {
        std::string line = "ui " + PathOf(o->transform());
        if (Tappable(o) && Reachable(o)) line += " button";
        if (const auto* text = o->GetComponent<Text>(); text && text->isActiveAndEnabled())
            line += " " + Quoted(text->text());
        lines.push_back(line);
    });
    return lines;
}

// Commands that leave the input idle, such as "dump" and "shot", run one after another in the same
// frame; a wait or a gesture in progress ends the frame's batch.
void ScriptRunner::Update() {
    if (done_ || !input) return;
    // A tap or key still being played, or a wait, holds the script.
    if (!input->Idle()) return;
    if (waitUntil_ >= 0) {
        if (Time::unscaledTime < waitUntil_) return;
        waitUntil_ = -1;
    }
    while (!done_ && next_ < commands.size() && input->Idle() && waitUntil_ < 0) Run(commands[next_++]);
    // The last gesture or wait is played out before the script counts as done, so a closing "wait
    // 2" still lasts its two seconds.
    if (next_ >= commands.size() && input->Idle() && waitUntil_ < 0) done_ = true;
}

void ScriptRunner::Run(const Command& c) {
    if (c.verb == "tap") {
        Canvas::UpdateAllLayouts();
        GameObject* target = FindTappable(c.argument);
        if (!target) {
            failure_ = "line " + std::to_string(c.line) + ": nothing to tap at \"" + c.argument +
                       "\" (no active, interactable UI object whose path ends so)";
            exitStatus_ = kNothingToTap;
            done_ = true;
            return;
        }
        // Pressed and released, then one more frame for what the click set going.
        input->Tap(target->GetComponent<RectTransform>()->ScreenCenter()).NextFrame();
    } else if (c.verb == "wait") {
        // Measured in unscaled time, so a changed time scale does not stretch it. Even "wait 0"
        // holds the remaining commands until the next Update.
        waitUntil_ = Time::unscaledTime + c.seconds;
    } else if (c.verb == "key") {
        KeyCode key = KeyCode::None;
        // The result can be ignored because Parse has already refused unknown names.
        FindKey(c.argument, key);
        input->TapKey(key).NextFrame();
    } else if (c.verb == "dump") {
        for (const std::string& line : Dump())
            if (print) print(line);
    } else if (c.verb == "shot") {
        if (takeShot) takeShot(c.argument);
    } else if (c.verb == "quit") {
        // Commands after this one are not run, and the exit status stays as it was.
        done_ = true;
    }
}
