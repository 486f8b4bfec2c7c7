#pragma once

// The screen (window) size in pixels. Headless runs keep the portrait reference size unless set.
struct Screen {
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;
    static inline int width = kReferenceWidth;
    static inline int height = kReferenceHeight;
    static void SetSize(int w, int h) {
        if (w > 0) width = w;
        if (h > 0) height = h;
    }
};
