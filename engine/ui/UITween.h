#pragma once
#include <functional>
#include <string>

#include "engine/flow/Tween.h"

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;

// Tweens of UI values, on the engine's Tween (delay, ease, loops, callbacks chain as usual). Each is
// targeted at the widget's object, so it ends when the object is destroyed. Transform tweens
// (DOScale, DOLocalMove) work on widgets as they stand.
Tween DOAnchorPos(RectTransform* rt, Vector2 end, float duration);
Tween DOAnchorPosX(RectTransform* rt, float end, float duration);
Tween DOAnchorPosY(RectTransform* rt, float end, float duration);
Tween DOSizeDelta(RectTransform* rt, Vector2 end, float duration);
Tween DOFade(Graphic* g, float endAlpha, float duration);
Tween DOFade(CanvasGroup* g, float endAlpha, float duration);
Tween DOColor(Graphic* g, Color end, float duration);
Tween DOFillAmount(Image* img, float end, float duration);
// Types `end` over the text it had, one character at a time (markup tags count as none).
Tween DOText(Text* t, const std::string& end, float duration);
// Reveals `end` from the left while the characters not yet revealed show random ones from `chars`.
Tween DOScramble(Text* t, const std::string& end, float duration,
                 const std::string& chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
// Counts from `from` to `to`, showing whole numbers (in decimal, or through `format`).
Tween DOCounter(Text* t, int from, int to, float duration, std::function<std::string(int)> format = {});
