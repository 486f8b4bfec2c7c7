#pragma once
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"

// Shows its object's picture in grey (by the usual luminance weights) or as it is.
class ImageGray : public Component {
public:
    bool IsGray = false;  // set in the layout
    // The grey weights of red, green and blue.
    static constexpr Vector3 _NowColor{0.299f, 0.587f, 0.114f};

    void Awake() override;

    bool IsGray1() const { return IsGray; }
    void SetIsGray1(bool isGray);

    // The grey of a colour by the weights above; alpha kept.
    static Color Gray(Color c);

private:
    void Refresh();
    const Texture2D* _Texture2D = nullptr;  // the picture's texture when the component was made
    std::shared_ptr<Texture2D> gray_;
};
