/*
 * Assembles the object tree of one drawing and hands back its manager with the references between
 * the objects already filled in. Under one root go three layer containers holding the dots, a
 * container for the pens and, when there is a picture for it, the hint hand. The pen is not placed
 * in the tree: it is prepared as a template and stored on the manager. Parents are set without
 * keeping the world placement, so the dots' coordinates count from the parent given by the caller.
 */
#include "minigames/elements/connect_dots_board.h"

#include <string>

namespace rubo {

using namespace engine;

namespace {

// The pen component comes last so that it can be given the body, picture and trail made before it.
// The trail's width is left out here because it differs per layer; the widths go to the manager
// instead.
Prefab Pen_Template(const Connect_Dots_Look& look) {
    Prefab p = Prefab::Create("Pen");
    GameObject* root = p.root();
    auto* rig = root->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    root->AddComponent<CircleCollider2D>()->radius = look.penRadius;
    // The wider area the finger presses: a trigger on a child, which reaches no dot.
    GameObject* press = GameObject::Create("PressArea");
    press->transform()->SetParent(root->transform(), false);
    auto* area = press->AddComponent<CircleCollider2D>();
    area->radius = look.pressRadius;
    area->isTrigger = true;
    press->AddComponent<FM_Connect_Dots_Press_Area>();
    auto* picture = root->AddComponent<SpriteRenderer>(look.pen);
    // Drawing order from back to front: mark 1, trail 2, pen 3, hint hand 4.
    picture->sortingOrder = 3;
    auto* trail = root->AddComponent<TrailRenderer>();
    trail->time = 1000;  // the drawing stays
    trail->startColor = trail->endColor = look.trail;
    trail->numCapVertices = 4;
    trail->sortingOrder = 2;
    auto* pen = root->AddComponent<FM_Connect_Dots_Arrow>();
    pen->myRig = rig;
    pen->myImg = picture;
    pen->myTrail = trail;
    pen->lastPointSprite = look.lastPoint;
    pen->checkedPointSprite = look.checkedPoint;
    return p;
}

}  // namespace

FM_Connect_Dots_Manager* Build_Connect_Dots(Transform* parent,
                                            const std::array<std::vector<Vector2>, 3>& layers,
                                            const Connect_Dots_Look& look) {
    GameObject* root = GameObject::Create("ConnectDots");
    root->transform()->SetParent(parent, false);
    auto* manager = root->AddComponent<FM_Connect_Dots_Manager>();
    // Pointers to the three separately named fields let one loop fill them. A layer without dots
    // still gets its container, so none of the three is left unset.
    Ref<Transform>* containers[] = {&manager->layer0Container, &manager->layer1Container,
                                    &manager->layer2Container};
    for (size_t k = 0; k < 3; ++k) {
        GameObject* layer = GameObject::Create("Layer" + std::to_string(k));
        layer->transform()->SetParent(root->transform(), false);
        *containers[k] = layer->transform();
        for (size_t i = 0; i < layers[k].size(); ++i) {
            GameObject* go = GameObject::Create("Dot" + std::to_string(i));
            go->transform()->SetParent(layer->transform(), false);
            go->transform()->SetLocalPosition({layers[k][i].x, layers[k][i].y, 0});
            auto* trigger = go->AddComponent<CircleCollider2D>();
            trigger->radius = look.dotRadius;
            trigger->isTrigger = true;
            auto* dot = go->AddComponent<FM_Connect_Dots_Dot>();
            dot->dotImg = go->AddComponent<SpriteRenderer>(look.dot);
            if (look.mark) {
                GameObject* mark = GameObject::Create("Mark");
                mark->transform()->SetParent(go->transform(), false);
                mark->AddComponent<SpriteRenderer>(look.mark)->sortingOrder = 1;
            }
        }
    }
    GameObject* pens = GameObject::Create("Pens");
    pens->transform()->SetParent(root->transform(), false);
    manager->arrowContainer = pens->transform();
    manager->arrowGO = Pen_Template(look);
    manager->arrowTrailSizes = look.trailWidths;
    // Without a hand picture the manager's fingerTutorial stays unset.
    if (look.hand) {
        GameObject* hand = GameObject::Create("HintHand");
        hand->transform()->SetParent(root->transform(), false);
        hand->AddComponent<SpriteRenderer>(look.hand)->sortingOrder = 4;
        manager->fingerTutorial = hand;
    }
    return manager;
}

}  // namespace rubo
