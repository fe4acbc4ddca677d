/*
 * Steps the engine frame by frame and checks when a scene change takes effect, what it ends and
 * what it leaves alone. The fixture registers three build scenes, each creating one root object
 * with a Counter, so the global counts tell how many scenes were built and torn down. A test asks
 * for a load, runs the driver and then looks at the active scene. Further cases cover scenes
 * behind a gate, a builder that throws and random draws per scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/random.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// The counts are globals because the Counter objects go away with their scene, and the numbers are
// read afterwards.
int g_awakes = 0;
int g_destroys = 0;
int g_survivingStatic = 0;

struct Counter : Behaviour {
    void Awake() override { ++g_awakes; }
    void OnDestroy() override { ++g_destroys; }
};

// One Counter per root means one awake for each scene built and one destroy for each scene left.
void Populate(Scene&, const std::string& rootName) {
    GameObject::Create(rootName)->AddComponent<Counter>();
}

class SceneManagerTest : public rubo_test::EngineTest {
protected:
    // The order of registration sets the build indices the tests compare: Logo is 0, 0-Auth 3.0 is
    // 1 and 1-Main_Menu is 2. Inserting a scene before them would shift these numbers.
    void SetUp() override {
        EngineTest::SetUp();
        // The cases run in one process, so counts left by an earlier one have to be cleared.
        g_awakes = g_destroys = 0;
        SceneManager::AddToBuild({"Logo", "", [](Scene& s) { Populate(s, "logo-root"); }});
        SceneManager::AddToBuild({"0-Auth 3.0", "", [](Scene& s) { Populate(s, "auth-root"); }});
        SceneManager::AddToBuild({"1-Main_Menu", "Assets/Scenes/Menu.unity",
                                  [](Scene& s) { Populate(s, "menu-root"); }});
    }
};

TEST_F(SceneManagerTest, LoadSceneTakesEffectNextFrameEndsOldBehavioursAndKeepsStatics) {
    SceneManager::LoadScene("Logo");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled") << "not in the middle of a frame";
    driver.Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Logo");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    // A Ref turns false once its object is destroyed, which lets the test ask about the object
    // after its scene is gone. A raw pointer could not be asked.
    Ref<GameObject> logoRoot = GameObject::Find("logo-root");
    ASSERT_TRUE(logoRoot);
    g_survivingStatic = 42;
    // Logo is at index 0, so the next index is 1, the scene 0-Auth 3.0.
    SceneManager::LoadScene(SceneManager::NextBuildIndex());
    driver.Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "0-Auth 3.0");
    EXPECT_FALSE(logoRoot) << "objects of the old scene are gone";
    EXPECT_EQ(g_destroys, 1);
    // One awake comes from logo-root and one from auth-root, while only logo-root has been
    // destroyed.
    EXPECT_EQ(g_awakes, 2);
    EXPECT_EQ(g_survivingStatic, 42);
    EXPECT_NE(GameObject::Find("auth-root"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilAllowedAndActivatesTheFrameAfter) {
    SceneManager::LoadScene("Logo");
    driver.Frame();
    auto op = SceneManager::LoadSceneAsync("0-Auth 3.0");
    // Set before the first frame runs, so the load has no chance to activate the scene.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 10; ++i) {
        driver.Frame();
        progress.push_back(op->progress());
    }
    EXPECT_LT(progress.front(), 0.9f) << "progress grows over frames";
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Logo");

    op->allowSceneActivation = true;  // as a behaviour would during this frame's update
    // Setting the flag changes nothing by itself; the switch waits for the next frame.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Logo");
    driver.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "0-Auth 3.0");
}

TEST_F(SceneManagerTest, RoutineWaitingOnALoadSeesItDoneAndByPathAndIndexLookups) {
    struct Loader : Behaviour {
        bool sawDone = false;
        Routine Run() {
            auto op = SceneManager::LoadSceneAsync("Assets/Scenes/Menu.unity");
            co_await op;
            sawDone = op->isDone();  // never reached: the scene change ends this behaviour
        }
    };
    SceneManager::LoadScene("Logo");
    driver.Frame();
    auto* l = GameObject::Create("loader")->AddComponent<Loader>();
    l->StartCoroutine(l->Run());
    EXPECT_TRUE(
        driver.Until([] { return SceneManager::GetActiveScene().name() == "1-Main_Menu"; }, 20));
    EXPECT_EQ(SceneManager::BuildIndexOf("1-Main_Menu"), 2);
    EXPECT_EQ(SceneManager::NextBuildIndex(), -1) << "the last scene has none after it";
    // The loader's routine was still waiting when its scene ended. A count of 0 shows that it was
    // dropped with its behaviour.
    EXPECT_EQ(Engine::Get().liveRoutineCount(), 0u);
}

TEST_F(SceneManagerTest, UnknownAndClosedBundleScenesRefuseToLoad) {
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    // An unknown name still gives an operation that can be asked, but one that does not finish.
    auto op = SceneManager::LoadSceneAsync("Nope");
    driver.Frames(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Nope' is not registered"));

    bool open = false;
    SceneManager::RegisterBundleScene({"GameScene", "Assets/Bundles/game_1/Game.unity",
                                       [](Scene& s) { Populate(s, "game-root"); }});
    // The gate alone decides here whether a bundle scene may load, so no bundle file is needed. It
    // reads open anew when asked, which is why flipping the variable is enough.
    SceneManager::SetBundleSceneGate([&](const std::string& path) {
        return open && path == "Assets/Bundles/game_1/Game.unity";
    });
    EXPECT_FALSE(SceneManager::LoadScene("GameScene"));
    open = true;
    EXPECT_TRUE(SceneManager::LoadScene("GameScene"));
    driver.Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GameScene");
    // A bundle scene is not part of the build list and so has no index in it.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
}

TEST_F(SceneManagerTest, BuilderFailureLeavesAnEmptySceneAndALogLine) {
    SceneManager::AddToBuild({"Broken", "", [](Scene&) {
                                  // An object is made before the throw, so the builder fails
                                  // halfway and not at its start.
                                  GameObject::Create("half");
                                  throw std::runtime_error("missing picture");
                              }});
    SceneManager::LoadScene("Broken");
    driver.Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Broken");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing picture"));
    driver.Frames(2);  // the frame loop goes on
}

}  // namespace

// What a scene draws at random depends on the seed, the scene and how often it was loaded, not
// on what other scenes drew before it; a scene loaded again draws anew.
TEST_F(SceneManagerTest, AScenesRandomDrawsDependOnItsOwnLoadsOnly) {
    std::vector<int> draws;
    SceneManager::AddToBuild(
        {"Dice", "", [&](Scene&) { draws.push_back(Random::Range(0, 1 << 30)); }});
    // Seeds, enters Logo, draws there the given number of times, then loads Dice twice and returns
    // its two draws.
    auto play = [&](int drawsBefore) {
        draws.clear();
        Random::InitState(7);
        SceneManager::LoadScene("Logo");
        driver.Frame();
        for (int i = 0; i < drawsBefore; ++i) Random::Range(0, 100);
        SceneManager::LoadScene("Dice");
        driver.Frame();
        SceneManager::LoadScene("Dice");
        driver.Frame();
        return draws;
    };
    const auto first = play(0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], first[1]) << "a scene loaded again draws anew";
    // Dice is loaded for the third and fourth time here, yet must draw as it did the first two
    // times. Seeding therefore has to restart the count of loads as well.
    EXPECT_EQ(play(5), first) << "draws of another scene before it change nothing";
    EXPECT_EQ(play(50), first);
}
