#include "platform/kits/ar/ar_camera_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/assets/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/kits/ar/ar_tracker.h"
#include "platform/kits/ar/webcam_tracker.h"

namespace kits::ar {

using namespace engine;

namespace {
// Drawn below everything placed on the table.
constexpr int kTableOrder = -20;
// Above the table's order, so a card is drawn over the tile it lies on.
constexpr int kCardOrder = -10;

// A flat quad lying on the table (facing up), at the origin of `parent`.
GameObject* FlatQuad(const std::string& name, Transform* parent, float side,
                     std::shared_ptr<Texture2D> texture, int order) {
    // The quad stands upright in its own x-y plane, so a quarter turn about x lays it down; x and
    // y of the scale are then its two sides on the table.
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalEulerAngles({90, 0, 0});
    go->transform()->SetLocalScale({side, side, 1});
    auto* rend = go->AddComponent<MeshRenderer>(PrimitiveType::Quad);
    rend->texture = std::move(texture);
    rend->sortingOrder = order;
    return go;
}
}  // namespace

std::shared_ptr<Texture2D> ArCameraView::TableTexture() {
    // Built on the first call and shared from then on, so all tiles use one texture.
    static std::shared_ptr<Texture2D> tex = [] {
        constexpr int n = 128;
        auto t = std::make_shared<Texture2D>(n, n);
        t->name = "ar_table_top";
        t->wrapMode = TextureWrapMode::Repeat;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Four planks with a darker seam and a wavy grain.
                const int plank = y / 32;
                // The first row of each 32-row plank is its seam: rows 0, 32, 64 and 96.
                const bool seam = y % 32 == 0;
                const float grain =
                    0.5f + 0.5f * std::sin(x * 0.35f + std::sin(y * 0.9f + plank * 2.1f) * 2.0f);
                // Grain runs from 0 to 1, so even planks range from 0.86 to 0.96 and odd ones from
                // 0.82 to 0.92, both well above the seam's 0.55.
                const float shade = seam ? 0.55f : 0.86f + 0.1f * grain - 0.04f * (plank % 2);
                t->SetPixel(x, y, Color{0.72f * shade, 0.5f * shade, 0.3f * shade, 1});
            }
        t->Apply();
        return t;
    }();
    return tex;
}

void ArCameraView::Awake() {
    if (ArTracker::requestedWebcam() >= 0) {
        webcam_ = StartWebcamFeed(GetComponent<Camera>(), ArTracker::requestedWebcam());
        if (!webcam_) Debug::Log("ar: no webcam feed; targets are shown with the keys 1 to 9");
    }
    // Records what really started, not what was asked for: a camera that fails to open leaves the
    // tracker scripted.
    ArTracker::SetSource(webcam_ ? Source::Webcam : Source::Scripted);
    if (webcam_) return;
    // Tiles, so those behind the camera's near plane drop out alone and the rest still draws.
    GameObject* table = GameObject::Create("TableTop");
    const int tiles = tableTiles;
    // With the defaults a side is 16 * 2 / 8 = 4, and the tile centres run from -14 to 14 on both
    // axes.
    const float side = tableHalfSize * 2 / tiles;
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j) {
            GameObject* tile = FlatQuad("Tile" + std::to_string(i * tiles + j), table->transform(),
                                        side, TableTexture(), kTableOrder);
            tile->transform()->SetLocalPosition(
                {-tableHalfSize + (i + 0.5f) * side, 0, -tableHalfSize + (j + 0.5f) * side});
            tile->GetComponent<MeshRenderer>()->shading = Shading::Unlit;
        }
    table_ = table;
}

void ArCameraView::Update() {
    if (webcam_) return;
    const auto& targets = ArTracker::Targets();
    // Digits follow the order in which targets were enabled, so a target's digit can shift when an
    // earlier one is disabled. One key is handled per frame, the lowest digit pressed.
    for (int i = 0; i < 9 && i < static_cast<int>(targets.size()); ++i) {
        const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i);
        if (!Input::GetKeyDown(key)) continue;
        TrackableBehaviour* t = targets[static_cast<size_t>(i)];
        // The status goes by name, so targets that share this name all take the new status chosen
        // from this one.
        ArTracker::SetStatus(t->TrackableName,
                             IsFound(t->CurrentStatus()) ? Status::NO_POSE : Status::TRACKED);
        break;  // the list may have changed
    }
}

void ArCameraView::LateUpdate() {
    if (!webcam_) SyncCards();
}

GameObject* ArCameraView::CardOf(const TrackableBehaviour* target) const {
    for (const Card& c : cards_)
        if (c.target.get() == target) return c.card.get();
    return nullptr;
}

void ArCameraView::SyncCards() {
    // Runs first because the loop below dereferences each target. Cards have no parent and would
    // not go away with their target, so they are destroyed here.
    std::erase_if(cards_, [](Card& c) {
        if (c.target && c.target->isActiveAndEnabled()) return false;
        if (c.card) Destroy(c.card.get());
        return true;
    });
    for (TrackableBehaviour* t : ArTracker::Targets()) {
        if (CardOf(t)) continue;
        // Stays null when the picture does not load; the card is still made, without a texture.
        std::shared_ptr<Texture2D> picture;
        if (auto sprite = Assets::LoadSprite(t->pictureName)) picture = sprite->texture();
        GameObject* card = FlatQuad("PrintedCard_" + t->TrackableName, nullptr, t->printedSize,
                                    picture, kCardOrder);
        card->GetComponent<MeshRenderer>()->shading = Shading::Unlit;
        cards_.push_back({t, card});
    }
    for (Card& c : cards_) {
        if (!c.card) continue;
        Transform* at = c.target->transform();
        Vector3 p = at->position();
        // Follows the target in x and z only, just above the table plane so the two surfaces do
        // not coincide.
        c.card->transform()->SetPosition({p.x, 0.01f, p.z});
        // Only the turn about the vertical axis is taken over; a tilted target still has a flat
        // card.
        c.card->transform()->SetEulerAngles({90, at->eulerAngles().y, 0});
        c.card->transform()->SetLocalScale({c.target->printedSize, c.target->printedSize, 1});
        // A LIMITED target keeps its card in view, although IsFound() is false for it.
        c.card->GetComponent<MeshRenderer>()->SetEnabled(c.target->CurrentStatus() !=
                                                         Status::NO_POSE);
    }
}

}  // namespace kits::ar
