#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/EventsManage.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/runtime/Component.h"

class Player;

// The ball, the pins and the lane of a game scene wear the textures of chosen (or tried) items.
// This puts those textures into the scene's three shared materials, so every ball, pin and lane
// object changes at once, and switches them on ChangeMaterials. The single-player/versus and LAN
// components are faces of it that differ only in the parameters of Faces.
class EquipmentLooks : public Component {
public:
    // The shader slot the ball and pin textures go in; the lane uses its main texture.
    static constexpr const char* kTextureSlot = "_node_9046";

    // Catalogue indexes (0 to 19) of one bowler's ball, pin set and lane.
    struct Looks {
        int ball = 0;
        int pin = 0;
        int lane = 0;
        bool operator==(const Looks&) const = default;
    };

    std::shared_ptr<Material> ballMaterial;
    std::shared_ptr<Material> pinMaterial;
    std::shared_ptr<Material> laneMaterial;
    std::shared_ptr<Texture2D> ballTexture;
    std::shared_ptr<Texture2D> pinTexture;
    std::shared_ptr<Texture2D> laneTexture;
    std::string ballPath = "Textures/BallTexture/";
    std::string pinPath = "Textures/PinTexture/";
    std::string lanePath = "Textures/LaneTexture/";

    // The local player's looks: each item on trial before the owned one.
    static Looks LocalLooks();
    // A bowler's chosen items, with no trial; item 0 of each kind for no bowler.
    static Looks LooksOf(const Player* player);
    // Lanes whose picture shows the whole lane (drawn once, with no lane shadow over it); the
    // others are wood grains repeated three times along the lane.
    static bool IsWholeLanePicture(int laneIndex);
    static Vector2 LaneTiling(int laneIndex);

    // Loads the textures of items ball + 1, pin + 1 and lane + 1 into the materials. A texture
    // that does not load (an index out of the catalogue) is logged and leaves its material as it was.
    void ApplyLooks(const Looks& looks);

    // `localPayload` applies the local player's looks, anything else the opponent's.
    void ChangeMaterials(const EventData& data);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    struct Faces {
        std::string localPayload;   // the ChangeMaterials text naming the local player
        bool applyAtStart = false;  // apply the local looks when the scene starts
        std::function<const Player*()> opponent;
    };
    explicit EquipmentLooks(Faces faces) : faces_(std::move(faces)) {}

private:
    std::shared_ptr<Texture2D> LoadTexture(const std::string& path);
    Faces faces_;
};
