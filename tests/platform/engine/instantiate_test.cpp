/*
 * Copies object trees and checks that each copy stands alone: its own field values, references
 * redirected into the copied tree, and its own wake-up. Templates come as active objects, inactive
 * objects and prefabs, since that decides when Awake runs. The last two tests work out by hand
 * where transforms and anchored rectangles land under a parent, the geometry that a copy placed
 * under a new parent depends on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/engine_fixture.h"

using namespace engine;

namespace {

struct Card : Behaviour {
    int value = 0;
    std::vector<int> history;
    Ref<GameObject> face;   // inside the template
    Ref<GameObject> board;  // outside the template
    Ref<Card> self;
    // Copied like the other fields, so a copy starts from its template's count and adds its own
    // wake-up.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

class InstantiateTest : public rubo_test::EngineTest {};

TEST_F(InstantiateTest, CopyIsIndependentAndReferencesPointIntoTheCopy) {
    GameObject* board = GameObject::Create("Board");
    GameObject* tmpl = GameObject::Create("Card");
    GameObject* face = GameObject::Create("Face", tmpl->transform());
    face->SetTag("Face");
    tmpl->transform()->SetLocalPosition({1, 2, 3});
    auto* card = tmpl->AddComponent<Card>();
    card->value = 7;
    card->history = {1, 2};
    card->face = face;
    card->board = board;
    card->self = card;

    GameObject* copy = Instantiate(tmpl, board->transform());
    ASSERT_NE(copy, nullptr);
    auto* c2 = copy->GetComponent<Card>();
    ASSERT_NE(c2, nullptr);
    EXPECT_NE(c2, card);
    EXPECT_EQ(c2->value, 7);
    EXPECT_EQ(c2->history, (std::vector<int>{1, 2}));
    // The template's face was its own child, so the copy must point at the Face below itself;
    // board lies outside the tree and keeps its target.
    EXPECT_EQ(c2->face.get(), copy->transform()->Find("Face")->gameObject());
    EXPECT_NE(c2->face.get(), face);
    EXPECT_EQ(c2->face->tag(), "Face");
    EXPECT_EQ(c2->board.get(), board) << "references outside the copied tree stay";
    EXPECT_EQ(c2->self.get(), c2);
    EXPECT_EQ(copy->transform()->parent(), board->transform());
    EXPECT_EQ(copy->transform()->localPosition(), (Vector3{1, 2, 3}));
    // The template woke once when the component was added, so it has 1 and the copy 2.
    EXPECT_EQ(c2->awakes, card->awakes + 1) << "fields are copied, then the copy wakes";
    EXPECT_FALSE(c2->started()) << "Start waits for the next frame";

    c2->value = 9;
    c2->history.push_back(3);
    EXPECT_EQ(card->value, 7);
    EXPECT_EQ(card->history.size(), 2u);
    // With the template gone after this frame, a reference still tied to its Face would be empty.
    Destroy(tmpl);
    driver.Frame();
    EXPECT_TRUE(c2->face);
    EXPECT_TRUE(c2->started());
}

TEST_F(InstantiateTest, PrefabsStaySilentAndCopiesWakeWithPose) {
    Prefab fruit = Prefab::Create("Fruit");
    auto* c = fruit.root()->AddComponent<Card>();
    GameObject::Create("Leaf", fruit.root()->transform());
    EXPECT_EQ(c->awakes, 0) << "nothing in a prefab runs";
    driver.Frame();
    EXPECT_EQ(GameObject::Find("Fruit"), nullptr);

    GameObject* a = Instantiate(fruit.root(), Vector3{5, 0, 0}, Quaternion::Euler(0, 0, 90));
    GameObject* b = Instantiate(fruit);
    // The prefab's component has not woken, so the copy inherits 0 and its own Awake makes 1.
    EXPECT_EQ(a->GetComponent<Card>()->awakes, 1);
    EXPECT_EQ(b->GetComponent<Card>()->awakes, 1);
    EXPECT_EQ(a->transform()->position(), (Vector3{5, 0, 0}));
    EXPECT_NEAR(a->transform()->eulerAngles().z, 90.0f, 1e-3);
    EXPECT_NE(a->transform()->Find("Leaf"), nullptr);
    EXPECT_EQ(c->awakes, 0);
}

TEST_F(InstantiateTest, InactiveTemplateGivesInactiveCopyThatWakesWhenActivated) {
    GameObject* tmpl = GameObject::Create("Hidden");
    // Must come before AddComponent, which would otherwise wake the Card at once and leave a count
    // of 1 to copy.
    tmpl->SetActive(false);
    tmpl->AddComponent<Card>();
    GameObject* copy = Instantiate(tmpl);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->GetComponent<Card>()->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Card>()->awakes, 1);
}

TEST_F(InstantiateTest, TransformWorldAndLocalPoseWithParenting) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    GameObject* child = GameObject::Create("C");
    child->transform()->SetPosition({10, 4, 0});
    // True keeps the world pose. The offset from the parent is (0, 4, 0); turned back by 90
    // degrees it is (4, 0, 0), and divided by the scale of 2 it gives the local (2, 0, 0).
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_NEAR(child->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(child->transform()->position().y, 4, 1e-4);
    EXPECT_NEAR(child->transform()->localPosition().x, 2, 1e-4);
    EXPECT_NEAR(child->transform()->localPosition().y, 0, 1e-4);

    GameObject* other = GameObject::Create("O");
    other->transform()->SetLocalPosition({1, 0, 0});
    // False keeps the local pose: (1, 0, 0) scales to (2, 0, 0), turns to (0, 2, 0) and moves to
    // the world position (10, 2, 0).
    other->transform()->SetParent(parent->transform(), false);
    EXPECT_NEAR(other->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(other->transform()->position().y, 2, 1e-4);
    EXPECT_EQ(parent->transform()->childCount(), 2);
    other->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0), other->transform());
    // A cycle is refused.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr);
}

TEST_F(InstantiateTest, RectTransformAnchorsResolveAgainstTheParent) {
    GameObject* root = GameObject::CreateUI("Canvas");
    auto* rt = root->rectTransform();
    // A root has no parent rectangle to resolve against, so its size is given directly; pivot (0,
    // 0) puts its lower-left corner at the origin.
    rt->hasRootSize = true;
    rt->rootSize = {1280, 720};
    rt->pivot = {0, 0};
    GameObject* panel = GameObject::CreateUI("Panel", root->transform());
    auto* p = panel->rectTransform();
    p->StretchToParent();
    // Added to the stretched size: 1280 - 40 = 1240 and 720 - 40 = 680, an inset of 20 on each
    // side.
    p->sizeDelta = {-40, -40};
    GameObject* btn = GameObject::CreateUI("Btn", panel->transform());
    auto* b = btn->rectTransform();
    b->anchorMin = b->anchorMax = {1, 0};  // bottom-right corner
    // The button's own bottom-right corner is what gets placed. The panel's corner is at (1260,
    // 20), and the offset (-10, 10) moves the button's to (1250, 30).
    b->pivot = {1, 0};
    b->sizeDelta = {100, 50};
    b->anchoredPosition = {-10, 10};
    EXPECT_EQ(p->rect().size(), (Vector2{1240, 680}));
    Rect world = b->WorldRect();
    EXPECT_NEAR(world.xMax(), 1280 - 20 - 10, 1e-3);
    EXPECT_NEAR(world.yMin(), 20 + 10, 1e-3);
    EXPECT_NEAR(world.width, 100, 1e-3);
    // No frame runs before the next check, so WorldRect has to reflect the new root size when
    // asked: 720 - 20 - 10 = 690.
    rt->rootSize = {720, 1280};  // the screen turns to portrait
    EXPECT_NEAR(b->WorldRect().xMax(), 720 - 30, 1e-3);
}

}  // namespace
