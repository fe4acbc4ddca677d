// What the AR camera shows behind the content. With the scripted tracker: a drawn table top,
// with each target's printed picture lying on it while the target is in view; the digit keys
// 1 to 9 put the first nine targets in view (tracked) and take them away (no pose). With the
// webcam: the camera feed (webcam_tracker.h).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/object.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "platform/kits/ar/trackable.h"

namespace kits::ar {

class ArCameraView : public engine::Behaviour {
public:
    // Half the side of the square table, in world units.
    float tableHalfSize = 16.0f;
    int tableTiles = 8;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // The wooden table's picture (tiles across the table).
    static std::shared_ptr<engine::Texture2D> TableTexture();
    // The printed card of `target` (null while it has none).
    engine::GameObject* CardOf(const TrackableBehaviour* target) const;

private:
    struct Card {
        engine::Ref<TrackableBehaviour> target;
        engine::Ref<engine::GameObject> card;
    };
    void SyncCards();
    engine::Ref<engine::GameObject> table_;
    std::vector<Card> cards_;
    bool webcam_ = false;
};

}  // namespace kits::ar
