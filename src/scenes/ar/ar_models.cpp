/*
 * Builds the objects that stand in the AR scenes from primitive shapes, sprites, text and small
 * computed textures. Part is the common brick: it makes one coloured shape, and the larger
 * builders group such shapes under a parent and add colliders where the object needs them. Animal
 * finishes by hanging a Label over itself, and FencedGround makes its four sides with Obstacle.
 * Positions are local to the parent passed in, with y = 0 as the floor and, on the barn, fridge
 * and robot, the front toward negative z.
 */
#include "scenes/ar/ar_models.h"

#include <cmath>

#include "ar/farm.h"
#include "ar/labels.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/physics/physics3d.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/engine/rendering/text_mesh.h"

namespace rubo::scenes::ar_models {

using namespace engine;

GameObject* Part(Transform* parent, const std::string& name, PrimitiveType type, Color color,
                 Vector3 position, Vector3 scale, Vector3 euler) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<MeshRenderer>(type, color);
    return go;
}

namespace {

SpriteRenderer* Picture(Transform* parent, const std::string& name, const std::string& picture,
                        Vector3 position, float width, int order) {
    auto sprite = Assets::LoadSprite(picture);
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    auto* sr = go->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    // Scales both axes by the same factor, so the picture gets the wanted width and keeps its
    // proportions: a sprite 2 units wide asked to be 1.5 wide gets 0.75. When the sprite did not
    // load, the division is skipped and the renderer is returned without a picture.
    if (sprite) {
        const float s = width / sprite->size().x;
        go->transform()->SetLocalScale({s, s, 1});
    }
    return sr;
}

TextMesh* Words(Transform* parent, const std::string& name, const std::string& text,
                Vector3 position, float size, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    auto* tm = go->AddComponent<TextMesh>(text);
    tm->characterSize = size;
    tm->color = Color{0.1f, 0.14f, 0.35f, 1};
    tm->bold = true;
    tm->sortingOrder = order;
    return tm;
}

// The clip paths start at the object that carries the Animator, the label's root, so renaming Face
// or FullInfos in Label means changing them here too. The state names are the constants of
// LookTowardsCamera, and no transitions are defined between the states.
std::shared_ptr<AnimatorController> FullInfosController() {
    auto show = std::make_shared<AnimationClip>(
        rubo::ar::LookTowardsCamera::ANIM_FULL_INFOS_DISPLAY, 0.25f);
    // The panel is built switched off, so it must be activated at time 0 for the growth from 0 to
    // 1 to be seen.
    show->Active("Face/FullInfos", {{0, true}});
    show->Scale("Face/FullInfos", {{0, 0.0f}, {0.25f, 1.0f}}, Interpolation::EaseInOut);
    auto hide =
        std::make_shared<AnimationClip>(rubo::ar::LookTowardsCamera::ANIM_FULL_INFOS_HIDE, 0.2f);
    hide->Scale("Face/FullInfos", {{0, 1.0f}, {0.2f, 0.0f}}, Interpolation::EaseInOut);
    // Deactivates only at 0.2, the end of the shrinking; any earlier and the panel would vanish in
    // mid-movement.
    hide->Active("Face/FullInfos", {{0.2f, false}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Closed");
    c->AddState(rubo::ar::LookTowardsCamera::ANIM_FULL_INFOS_DISPLAY, show);
    c->AddState(rubo::ar::LookTowardsCamera::ANIM_FULL_INFOS_HIDE, hide);
    return c;
}

}  // namespace

// Root turns to the camera and holds the logic, and Face carries what is seen. An empty picture
// name leaves the picture out. Tapping the plus sends a message to the root, while the details
// panel stays hidden until then.
GameObject* Label(Transform* parent, const std::string& name, const std::string& title,
                  const std::string& picture, const std::string& fullText, Vector3 position,
                  Transform* camera) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform()->SetLocalPosition(position);
    auto* look = root->AddComponent<rubo::ar::LookTowardsCamera>();
    look->camPos = camera;
    // LookAt turns the object's forward to the camera: the face is turned back toward it.
    GameObject* face = GameObject::Create("Face", root->transform());
    face->transform()->SetLocalEulerAngles({0, 180, 0});
    // With the face turned back, its positive z points away from the camera, so the card lies 0.01
    // behind the picture and title. The sorting orders follow the same stacking: card 10, picture
    // 11, words 12, plus 13.
    Picture(face->transform(), "Card", "ar_label", {0, 0, 0.01f}, 1.5f, 10);
    const bool withPicture = !picture.empty();
    if (withPicture) Picture(face->transform(), "Picture", picture, {0.5f, 0, 0}, 0.5f, 11);
    // The title moves 0.2 to the left to make room for the picture at 0.5, and is centred when
    // there is none.
    Words(face->transform(), "Title", title, {withPicture ? -0.2f : 0.0f, 0, 0}, 0.3f, 12);
    GameObject* full = GameObject::Create("FullInfos", face->transform());
    full->transform()->SetLocalPosition({0, -0.75f, 0});
    SpriteRenderer* back =
        Picture(full->transform(), "Back", "panel_white", {0, 0, 0.01f}, 2.8f, 10);
    // Replaces the even scale set by Picture: the background is stretched to 2.8 by 0.9 whatever
    // the sprite's proportions are.
    if (back->sprite) {
        const Vector2 native = back->sprite->size();
        back->transform()->SetLocalScale({2.8f / native.x, 0.9f / native.y, 1});
    }
    look->fullInfosTxt = Words(full->transform(), "Text", fullText, {0, 0, 0}, 0.16f, 12);
    full->SetActive(false);
    GameObject* plus = GameObject::Create("PlusBtn", face->transform());
    plus->transform()->SetLocalPosition({-0.9f, 0, 0});
    Picture(plus->transform(), "Picture", "ar_plus", {}, 0.35f, 13);
    // The collider sits on PlusBtn, which has no scale of its own, and not on the picture, whose
    // scale depends on the sprite. Its 0.4 diameter is a little wider than the 0.35 picture.
    plus->AddComponent<SphereCollider>(0.2f);
    auto* tap = plus->AddComponent<rubo::ar::Tap_Message>();
    tap->receiver = root;
    // The receiver is found by this text and not by a function pointer, so the compiler will not
    // notice if the name stops matching.
    tap->message = "ShowHideFullInfosPanel";
    look->plusBtn = plus;
    look->myAnim = root->AddComponent<Animator>(FullInfosController());
    return root;
}

// Every measure is a multiple of look.size, while the object's own scale stays 1. The label
// therefore only moves higher on a big animal and does not grow with it. The animal faces positive
// z, with the head in front and the tail behind.
GameObject* Animal(Transform* parent, const AnimalLook& look, Transform* camera) {
    const float s = look.size;
    GameObject* go = GameObject::Create(look.name, parent);
    go->transform()->SetLocalPosition({0, 0.05f, 0});
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // Without gravity and with height and rotation frozen, physics can only push the animal across
    // the floor and cannot tip it over.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation |
                         RigidbodyConstraints::FreezePositionY);
    // The box covers heights from 0.1 to 0.7 of the size. Together with the 0.05 lift, the
    // smallest animals (0.5) span 0.1 to 0.4 and the horse (1.0) spans 0.15 to 0.75, so both meet
    // a fence that reaches from 0 to 0.5.
    auto* box = go->AddComponent<BoxCollider>(Vector3{s * 0.5f, s * 0.6f, s});
    box->center = {0, s * 0.4f, 0};
    go->AddComponent<rubo::ar::AnimalMoving>();
    Transform* t = go->transform();
    Part(t, "Body", PrimitiveType::Cube, look.body, {0, s * 0.45f, 0},
         {s * 0.5f, s * 0.4f, s * 0.8f});
    Part(t, "Head", PrimitiveType::Sphere, look.head, {0, s * 0.7f, s * 0.5f},
         {s * 0.36f, s * 0.36f, s * 0.36f});
    for (int i = 0; i < 2; ++i) {
        const float x = (i == 0 ? -1.0f : 1.0f) * s * 0.09f;
        Part(t, std::string("Eye") + std::to_string(i), PrimitiveType::Sphere,
             Color{0.1f, 0.1f, 0.1f, 1}, {x, s * 0.76f, s * 0.66f},
             {s * 0.06f, s * 0.06f, s * 0.06f});
    }
    int leg = 0;
    for (float x : {-0.17f, 0.17f})
        for (float z : {-0.28f, 0.28f})
            Part(t, "Leg" + std::to_string(leg++), PrimitiveType::Cylinder, look.legs,
                 {x * s, s * 0.13f, z * s}, {s * 0.1f, s * 0.13f, s * 0.1f});
    Part(t, "Tail", PrimitiveType::Cylinder, look.legs, {0, s * 0.55f, -s * 0.45f},
         {s * 0.05f, s * 0.12f, s * 0.05f}, {-40, 0, 0});
    Label(t, "Label", look.name, look.picture, "", {0, s * 1.25f, 0}, camera);
    return go;
}

// Built on the first call and kept for the whole run, so references to the entries stay valid. The
// name serves both as the object's name and as the title on its label.
const std::vector<AnimalLook>& FarmAnimals() {
    static const std::vector<AnimalLook> animals = {
        {"بقرة",
         "ar_cow",
         {0.97f, 0.97f, 0.95f, 1},
         {0.95f, 0.8f, 0.78f, 1},
         {0.2f, 0.2f, 0.2f, 1},
         0.9f},
        {"خروف",
         "ar_sheep",
         {0.96f, 0.95f, 0.9f, 1},
         {0.3f, 0.28f, 0.28f, 1},
         {0.3f, 0.28f, 0.28f, 1},
         0.75f},
        {"دجاجة",
         "ar_chicken",
         {1, 0.98f, 0.95f, 1},
         {0.95f, 0.3f, 0.25f, 1},
         {1, 0.75f, 0.2f, 1},
         0.5f},
        {"حصان",
         "ar_horse",
         {0.6f, 0.38f, 0.2f, 1},
         {0.5f, 0.3f, 0.16f, 1},
         {0.25f, 0.16f, 0.1f, 1},
         1.0f},
        {"بطة", "ar_duck", {1, 0.93f, 0.35f, 1}, {1, 0.9f, 0.3f, 1}, {1, 0.6f, 0.1f, 1}, 0.5f},
    };
    return animals;
}

// The quad is turned 90 degrees to lie flat, just above the floor, and its low sorting order puts
// it behind the rest.
void FencedGround(Transform* parent, float side) {
    Part(parent, "Ground", PrimitiveType::Quad, Color{0.55f, 0.8f, 0.35f, 1}, {0, 0.02f, 0},
         {side, side, 1}, {90, 0, 0})
        ->GetComponent<MeshRenderer>()
        ->sortingOrder = -5;
    const Color wood{0.62f, 0.42f, 0.24f, 1};
    // For a side of 4, edge is 1.9 and length 3.9. The fences are 0.12 thick, so they fill 1.84 to
    // 1.96 and run to 1.95: neighbours overlap at the corners, which leaves no gap, and all stay
    // on the ground.
    const float edge = side / 2 - 0.1f, length = side - 0.1f;
    Obstacle(parent, "FenceNorth", {0, 0.25f, edge}, {length, 0.5f, 0.12f}, wood);
    Obstacle(parent, "FenceSouth", {0, 0.25f, -edge}, {length, 0.5f, 0.12f}, wood);
    Obstacle(parent, "FenceEast", {edge, 0.25f, 0}, {0.12f, 0.5f, length}, wood);
    Obstacle(parent, "FenceWest", {-edge, 0.25f, 0}, {0.12f, 0.5f, length}, wood);
}

// The tag marks the object for AnimalMoving. The collider is on the unscaled root, so size applies
// to it directly, while the rails and posts are children with scales of their own.
GameObject* Obstacle(Transform* parent, const std::string& name, Vector3 position, Vector3 size,
                     Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag(rubo::ar::AnimalMoving::OBSTACLE_TAG);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<BoxCollider>(size);
    // Rails and posts, so the fence reads as a fence.
    Part(go->transform(), "Rail", PrimitiveType::Cube, color, {0, 0.05f, 0},
         {size.x, size.y * 0.25f, size.z});
    Part(go->transform(), "Rail2", PrimitiveType::Cube, color, {0, -size.y * 0.25f, 0},
         {size.x, size.y * 0.25f, size.z});
    const float length = std::max(size.x, size.z);
    // One post for each full 0.6 of length, but at least two, which also keeps posts - 1 below
    // from being zero. A fence of 3.9 gives 6.5, cut to 6 posts, set 0.78 apart from end to end.
    const int posts = std::max(2, static_cast<int>(length / 0.6f));
    for (int i = 0; i < posts; ++i) {
        const float f = -0.5f + static_cast<float>(i) / (posts - 1);
        // The longer horizontal side decides the direction of the row; a square obstacle gets its
        // posts along z.
        Vector3 at = size.x > size.z ? Vector3{f * size.x, 0, 0} : Vector3{0, 0, f * size.z};
        Part(go->transform(), "Post" + std::to_string(i), PrimitiveType::Cube,
             Color{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1}, at, {0.08f, size.y, 0.08f});
    }
    return go;
}

GameObject* Tree(Transform* parent, const std::string& name, Vector3 position) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag(rubo::ar::AnimalMoving::OBSTACLE_TAG);
    go->transform()->SetLocalPosition(position);
    // The box is narrower than the crown, which is 0.75 wide and so overhangs it by 0.125 on
    // either side.
    auto* box = go->AddComponent<BoxCollider>(Vector3{0.5f, 1.2f, 0.5f});
    box->center = {0, 0.6f, 0};
    Part(go->transform(), "Trunk", PrimitiveType::Cylinder, Color{0.45f, 0.3f, 0.16f, 1},
         {0, 0.35f, 0}, {0.16f, 0.35f, 0.16f});
    Part(go->transform(), "Crown", PrimitiveType::Sphere, Color{0.26f, 0.63f, 0.28f, 1},
         {0, 0.95f, 0}, {0.75f, 0.75f, 0.75f});
    return go;
}

GameObject* Barn(Transform* parent, Vector3 position) {
    GameObject* go = GameObject::Create("Barn", parent);
    go->SetTag(rubo::ar::AnimalMoving::OBSTACLE_TAG);
    go->transform()->SetLocalPosition(position);
    auto* box = go->AddComponent<BoxCollider>(Vector3{1.0f, 1.0f, 0.8f});
    box->center = {0, 0.5f, 0};
    Part(go->transform(), "Walls", PrimitiveType::Cube, Color{0.8f, 0.18f, 0.16f, 1}, {0, 0.4f, 0},
         {1.0f, 0.8f, 0.8f});
    // A cube turned by 45 degrees makes the gable: its diagonal is about 1.06, so it spans heights
    // from 0.32 to 1.38 and the lower part disappears into the walls. Its depth of 0.82 puts its
    // front at -0.41, just behind the door's front at -0.42.
    Part(go->transform(), "Roof", PrimitiveType::Cube, Color{0.35f, 0.22f, 0.15f, 1}, {0, 0.85f, 0},
         {0.75f, 0.75f, 0.82f}, {0, 0, 45});
    Part(go->transform(), "Door", PrimitiveType::Cube, Color{0.96f, 0.92f, 0.85f, 1},
         {0, 0.25f, -0.41f}, {0.35f, 0.5f, 0.02f});
    return go;
}

// Uses no random numbers, so the same arguments give the same picture. The phase grows by bands *
// pi over the 64 rows, so bands counts half waves: with 4, each is 16 rows high, and at x = 0,
// before the noise, row 8 is pure b and row 24 pure a.
std::shared_ptr<Texture2D> PlanetTexture(const std::string& name, Color a, Color b, int bands) {
    constexpr int n = 64;
    auto t = std::make_shared<Texture2D>(n, n);
    t->name = name;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The inner sine shifts the rows by up to 2 along x, which makes the stripes wavy.
            const float wave = std::sin((y + 2.0f * std::sin(x * 0.3f)) * bands * 3.14159f / n);
            const float noise = 0.06f * std::sin(x * 1.7f + y * 2.3f);
            t->SetPixel(x, y, Color::Lerp(a, b, 0.5f + 0.5f * wave + noise));
        }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> EarthTexture() {
    constexpr int n = 64;
    auto t = std::make_shared<Texture2D>(n, n);
    t->name = "ar_earth";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The sum lies between -1.4 and 1.4, and values above 0.45 become land. At x = 7, y =
            // 19 it is about 1.3, so that pixel is green.
            const float land =
                std::sin(x * 0.21f) * std::cos(y * 0.33f) + 0.4f * std::sin(x * 0.5f + y * 0.2f);
            Color c = land > 0.45f ? Color{0.3f, 0.65f, 0.3f, 1} : Color{0.15f, 0.45f, 0.85f, 1};
            // Comes after the land test so that the ice wins: the first five and the last five
            // rows are white whatever lies there.
            if (y < 5 || y >= n - 5) c = Color::white();
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

// The returned object is the cube alone. The seam, handles and feet hang on a sibling under the
// same parent, so moving or hiding the whole fridge has to be done through that parent.
GameObject* Fridge(Transform* parent, Vector3 position) {
    const Color white{0.93f, 0.96f, 1, 1}, grey{0.55f, 0.6f, 0.66f, 1};
    GameObject* go =
        Part(parent, "Fridge", PrimitiveType::Cube, white, position, {1.3f, 2.4f, 1.1f});
    // Replaces the position given to Part: lifted by 1.25, the 2.4 high cube spans 0.05 to 2.45
    // and rests on the feet.
    go->transform()->SetLocalPosition(position + Vector3{0, 1.25f, 0});
    go->AddComponent<BoxCollider>();
    // The parts sit outside the unit cube's scale: they hang on a holder with no scale.
    GameObject* holder = GameObject::Create("Details", parent);
    holder->transform()->SetLocalPosition(position);
    Part(holder->transform(), "Seam", PrimitiveType::Cube, grey, {0, 1.75f, -0.56f},
         {1.25f, 0.03f, 0.02f});
    Part(holder->transform(), "HandleTop", PrimitiveType::Cube, grey, {0.5f, 2.05f, -0.6f},
         {0.06f, 0.35f, 0.06f});
    Part(holder->transform(), "HandleBottom", PrimitiveType::Cube, grey, {0.5f, 1.3f, -0.6f},
         {0.06f, 0.5f, 0.06f});
    for (float x : {-0.5f, 0.5f})
        Part(holder->transform(), x < 0 ? "FootL" : "FootR", PrimitiveType::Cylinder, grey,
             {x, 0.03f, -0.4f}, {0.12f, 0.03f, 0.12f});
    return go;
}

// The origin is on the floor between the feet. The heights stack up from there: legs to 0.76, body
// from 0.75 to 1.85, head from 1.9 to 2.7. No collider is added here.
GameObject* Robot(Transform* parent, Vector3 position) {
    const Color blue{0.31f, 0.76f, 0.97f, 1}, dark{0.15f, 0.2f, 0.25f, 1},
        red{0.94f, 0.33f, 0.31f, 1};
    GameObject* go = GameObject::Create("Robot", parent);
    go->transform()->SetLocalPosition(position);
    Transform* t = go->transform();
    Part(t, "Body", PrimitiveType::Cube, blue, {0, 1.3f, 0}, {1.0f, 1.1f, 0.7f});
    Part(t, "Heart", PrimitiveType::Sphere, red, {0, 1.35f, -0.36f}, {0.22f, 0.22f, 0.08f});
    Part(t, "Head", PrimitiveType::Cube, blue, {0, 2.3f, 0}, {1.0f, 0.8f, 0.8f});
    GameObject* face = GameObject::Create("Face", t);
    // Placed 0.01 in front of the head, whose front is at -0.4, so the two surfaces do not fight
    // for the same depth.
    face->transform()->SetLocalPosition({0, 2.3f, -0.41f});
    face->transform()->SetLocalScale({0.85f, 0.7f, 1});
    auto* faceRend = face->AddComponent<MeshRenderer>(PrimitiveType::Quad);
    // If the sprite is missing, the quad stays in place without a texture.
    if (auto sprite = Assets::LoadSprite("rubo_face")) faceRend->texture = sprite->texture();
    faceRend->shading = Shading::Unlit;
    Part(t, "Antenna", PrimitiveType::Cylinder, dark, {0, 2.85f, 0}, {0.05f, 0.15f, 0.05f});
    Part(t, "AntennaLight", PrimitiveType::Sphere, red, {0, 3.05f, 0}, {0.18f, 0.18f, 0.18f});
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.62f : 0.62f;
        GameObject* arm = GameObject::Create(side == 0 ? "LeftArm" : "RightArm", t);
        // The arm's origin is at the shoulder and its shapes hang below it, so turning this object
        // swings the whole arm with its hand.
        arm->transform()->SetLocalPosition({x, 1.75f, 0});
        Part(arm->transform(), "Arm", PrimitiveType::Cylinder, blue, {0, -0.4f, 0},
             {0.2f, 0.4f, 0.2f});
        Part(arm->transform(), "Hand", PrimitiveType::Sphere, dark, {0, -0.85f, 0},
             {0.25f, 0.25f, 0.25f});
        Part(t, side == 0 ? "LeftLeg" : "RightLeg", PrimitiveType::Cylinder, dark,
             {x * 0.5f, 0.38f, 0}, {0.25f, 0.38f, 0.25f});
    }
    return go;
}

}  // namespace rubo::scenes::ar_models
