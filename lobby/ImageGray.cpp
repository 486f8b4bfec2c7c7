/*
 * Swaps the picture between the texture remembered in Awake and a grey copy of it, according to
 * IsGray.
 */
#include "lobby/ImageGray.h"

#include "engine/ui/Image.h"
#include "engine/ui/UI.h"

// Pure red (1, 0, 0) becomes 0.299 in all three channels.
Color ImageGray::Gray(Color c) {
    const float g = _NowColor.x * c.r + _NowColor.y * c.g + _NowColor.z * c.b;
    return {g, g, g, c.a};
}

void ImageGray::Awake() {
    if (auto* image = GetComponent<Image>()) _Texture2D = image->sprite().texture;
    Refresh();
}

void ImageGray::SetIsGray1(bool isGray) {
    IsGray = isGray;
    Refresh();
}

void ImageGray::Refresh() {
    auto* image = GetComponent<Image>();
    if (!image || !_Texture2D) return;
    if (!IsGray) {
        image->SetSprite(UI::WholeSprite(_Texture2D));
        return;
    }
    // Made on the first use and kept, as the remembered texture is set only in Awake. The member
    // also keeps the copy alive for the sprite, which is built from a plain pointer.
    if (!gray_) {
        gray_ = std::make_shared<Texture2D>(_Texture2D->width(), _Texture2D->height());
        gray_->name = _Texture2D->name + " (grey)";
        gray_->mipmaps = false;
        for (int y = 0; y < gray_->height(); ++y)
            for (int x = 0; x < gray_->width(); ++x) gray_->SetPixel(x, y, Gray(_Texture2D->GetPixel(x, y)));
    }
    image->SetSprite(UI::WholeSprite(gray_.get()));
}
