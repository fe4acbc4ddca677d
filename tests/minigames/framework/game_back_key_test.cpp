#include "minigames/framework/game_back_key.h"

#include <string>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/engine/ui/ui_builders.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace rubo {
namespace {

class GameBackKeyTest : public rubo_test::EngineTest {};

// The open panel drawn last closes first, whatever order the panels were added in (a game adds
// its own panels after the template's, though they may lie under them).
TEST_F(GameBackKeyTest, ClosesTheTopmostOpenPanelElseGoesBack) {
    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    GameObject* under = ui::MakeObject(canvas, "Under");
    GameObject* over = ui::MakeObject(canvas, "Over");
    GameObject* nested = ui::MakeObject(over, "Nested");
    auto* key = canvas->gameObject()->AddComponent<Game_Back_Key>();
    std::vector<std::string> done;
    key->back = [&] { done.push_back("back"); };
    for (GameObject* panel : {nested, over, under})
        key->Add_Panel(panel, [&done, panel] {
            done.push_back(panel->name());
            panel->SetActive(false);
        });

    key->Press();  // all open: the nested panel is drawn over its parent
    key->Press();
    key->Press();
    key->Press();  // none open
    EXPECT_EQ(done, (std::vector<std::string>{"Nested", "Over", "Under", "back"}));

    under->SetActive(true);
    over->SetActive(true);  // Nested stays closed
    done.clear();
    key->Press();
    EXPECT_EQ(done, std::vector<std::string>{"Over"});
}

TEST_F(GameBackKeyTest, APanelWithoutCloseSwallowsThePress) {
    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    GameObject* loading = ui::MakeObject(canvas, "Loading");
    auto* key = canvas->gameObject()->AddComponent<Game_Back_Key>();
    int backs = 0;
    key->back = [&] { ++backs; };
    key->Add_Panel(loading, nullptr);
    key->Press();
    EXPECT_EQ(backs, 0) << "nothing leaves while the next scene loads";
    loading->SetActive(false);
    key->Press();
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace rubo
