/*
 * Each function wraps a getter and a setter of one widget value in a Tween. The text tweens
 * instead run a plain 0 to 1 progress through Progress and rebuild the whole string at each step
 * from pieces cut by Pieces. The lambdas hold raw widget pointers, so every tween is targeted at
 * the widget's object.
 */
#include "engine/ui/UITween.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/flow/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace {
// Length of the markup tag (<b>, <i>, <color=..>, <size=..> or their closings) at s[i]; 0 if none.
size_t TagLengthAt(const std::string& s, size_t i) {
    if (s[i] != '<') return 0;
    size_t close = s.find('>', i);
    if (close == std::string::npos) return 0;
    // For "<color=red>" t is "color=red" and the length returned is 11, both brackets included.
    // Matching is case sensitive, and an unknown tag counts as ordinary characters.
    std::string t = s.substr(i + 1, close - i - 1);
    static const char* const kTags[] = {"b", "/b", "i", "/i", "/color", "/size"};
    bool known = t.rfind("color=", 0) == 0 || t.rfind("size=", 0) == 0;
    for (const char* k : kTags) known = known || t == k;
    return known ? close - i + 1 : 0;
}

// A text split into characters, each a markup tag glued to the character after it (trailing tags
// stay with the last), so cutting between pieces never breaks a tag.
std::vector<std::string> Pieces(const std::string& s, bool richText) {
    std::vector<std::string> out;
    std::string pending;
    // With rich text on, "a<b>b</b>" gives two pieces, "a" and "<b>b</b>": the opening tag waits
    // in pending for the next character, and the closing one is added to the last piece.
    for (size_t i = 0; i < s.size();) {
        if (size_t tag = richText ? TagLengthAt(s, i) : 0) {
            pending += s.substr(i, tag);
            i += tag;
            continue;
        }
        size_t len = Utf8::CharLength(s, i);
        out.push_back(pending + s.substr(i, len));
        pending.clear();
        i += len;
    }
    if (!pending.empty()) {
        // A text made of tags alone still yields one piece, so its markup is not lost.
        if (out.empty())
            out.push_back(pending);
        else
            out.back() += pending;
    }
    return out;
}

std::string Join(const std::vector<std::string>& pieces, size_t from, size_t to) {
    std::string s;
    // A from past the end gives an empty string, which DOText needs when the new text is longer
    // than the old one.
    for (size_t i = from; i < to && i < pieces.size(); ++i) s += pieces[i];
    return s;
}

size_t Revealed(float p, size_t count) {
    // Half of 5 pieces is 2.5, which rounds to 3. The clamp keeps an ease that overshoots 0..1
    // from giving a negative or too large count.
    return std::min(count, static_cast<size_t>(std::lround(Mathf::Clamp01(p) * static_cast<float>(count))));
}

// A 0..1 progress tween that calls show(p); the start is taken when it begins.
Tween Progress(Component* c, float duration, std::function<void()> begin, std::function<void(float)> show) {
    return Tween::To(
               [begin] {
                   // The getter doubles as the start hook: it runs begin, then reports 0 as the
                   // starting progress.
                   begin();
                   return 0.0f;
               },
               std::move(show), 1.0f, duration)
        .SetTarget(c->gameObject);
}
}  // namespace

Tween DOAnchorPos(RectTransform* rt, Vector2 end, float duration) {
    return Tween::To([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
                     end, duration)
        .SetTarget(rt->gameObject);
}

Tween DOAnchorPosX(RectTransform* rt, float end, float duration) {
    return Tween::To([rt] { return rt->anchoredPosition().x; },
                     [rt](float v) {
                         // The other axis is read afresh at each step, so an X and a Y tween can
                         // run on one widget together.
                         rt->SetAnchoredPosition({v, rt->anchoredPosition().y});
                     },
                     end, duration)
        .SetTarget(rt->gameObject);
}

Tween DOAnchorPosY(RectTransform* rt, float end, float duration) {
    return Tween::To([rt] { return rt->anchoredPosition().y; },
                     [rt](float v) {
                         rt->SetAnchoredPosition({rt->anchoredPosition().x, v});
                     },
                     end, duration)
        .SetTarget(rt->gameObject);
}

Tween DOSizeDelta(RectTransform* rt, Vector2 end, float duration) {
    return Tween::To([rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); }, end,
                     duration)
        .SetTarget(rt->gameObject);
}

Tween DOFade(Graphic* g, float endAlpha, float duration) {
    return Tween::To([g] { return g->color().a; },
                     [g](float a) {
                         // The colour is read again at each step and only its alpha replaced, so a
                         // change of hue made meanwhile is kept.
                         Color c = g->color();
                         c.a = a;
                         g->SetColor(c);
                     },
                     endAlpha, duration)
        .SetTarget(g->gameObject);
}

Tween DOFade(CanvasGroup* g, float endAlpha, float duration) {
    return Tween::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(g->gameObject);
}

Tween DOColor(Graphic* g, Color end, float duration) {
    return Tween::To([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, duration)
        .SetTarget(g->gameObject);
}

// The end value is limited to 0..1 before the tween is made, so an end of 1.5 fills to 1.
Tween DOFillAmount(Image* img, float end, float duration) {
    return Tween::To([img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); },
                     Mathf::Clamp01(end), duration)
        .SetTarget(img->gameObject);
}

Tween DOText(Text* t, const std::string& end, float duration) {
    auto target = std::make_shared<std::vector<std::string>>(Pieces(end, t->richText()));
    // Shared, because the begin lambda fills this vector and the step lambda reads it. The target
    // is split at once, the old text only when the tween begins.
    auto start = std::make_shared<std::vector<std::string>>();
    return Progress(
        t, duration, [t, start] { *start = Pieces(t->text(), t->richText()); },
        [t, target, start](float p) {
            size_t k = Revealed(p, target->size());
            // Going from "abcd" to "WXYZ", a progress of 0.5 gives k = 2 and shows "WXcd".
            t->SetText(Join(*target, 0, k) + Join(*start, k, start->size()));
        });
}

Tween DOScramble(Text* t, const std::string& end, float duration, const std::string& chars) {
    auto target = std::make_shared<std::vector<std::string>>(Pieces(end, t->richText()));
    // Split with markup off, so a '<' in chars is a character like any other, and multi-byte
    // characters stay whole.
    auto pool = std::make_shared<std::vector<std::string>>(Pieces(chars, false));
    return Progress(
        t, duration, [] {},
        [t, target, pool](float p) {
            size_t k = Revealed(p, target->size());
            std::string s = Join(*target, 0, k);
            // Each hidden piece shows one random character without its tags. With an empty pool
            // the hidden part is left out and the text simply grows.
            for (size_t i = k; i < target->size() && !pool->empty(); ++i)
                s += (*pool)[static_cast<size_t>(Random::Range(0, static_cast<int>(pool->size())))];
            t->SetText(s);
        });
}

Tween DOCounter(Text* t, int from, int to, float duration, std::function<std::string(int)> format) {
    return Progress(
        t, duration, [] {},
        [t, from, to, format](float p) {
            // In double: balances run past the 24 bits a float holds exactly.
            int v = static_cast<int>(std::llround(from + (static_cast<double>(to) - from) * p));
            // From 10 to 20, a progress of 0.25 gives 12.5, shown as 13. Progress is not clamped
            // here, so an overshooting ease counts past the end for a moment.
            t->SetText(format ? format(v) : std::to_string(v));
        });
}
