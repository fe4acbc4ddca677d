// SceneManager: the build order, loading at once or asynchronously, the active scene.
//
// A load never swaps scenes in the middle of a frame: LoadScene takes effect at the start of
// the next frame; LoadSceneAsync reports progress over the following frames, stops at 0.9
// while allowSceneActivation is false, and activates at the start of the first frame that
// finds activation allowed (so the frame after the one that allowed it). Activation ends
// every behaviour of the old scene (OnDisable, OnDestroy), builds the new one, runs Awake
// and OnEnable for all of it, and Start before the first update. Static state survives.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/async_operation.h"
#include "platform/engine/scene.h"

namespace engine {

// A scene of an open bundle whose manifest names the game that builds it: the game, the
// scene's path, and its place in the bundle's scene list.
struct BundleGameScene {
    std::string game;
    std::string path;
    size_t index = 0;
};

class SceneManager {
public:
    // Registration. AddToBuild appends to the build order (index = position). Bundle scenes
    // are told apart by path: bundles may repeat a scene name, which then loads the scene of
    // the open bundle.
    static int AddToBuild(SceneDefinition def);
    static void RegisterBundleScene(SceneDefinition def);
    static void ClearRegistry();
    static int sceneCountInBuildSettings();
    // Build scenes first; among bundle scenes of one name, the one whose bundle is open.
    static const SceneDefinition* FindDefinition(const std::string& nameOrPath);
    static const SceneDefinition* DefinitionAt(int buildIndex);
    static int BuildIndexOf(const std::string& nameOrPath);
    // The content-bundle layer answers whether a bundle scene's path is currently open.
    static void SetBundleSceneGate(std::function<bool(const std::string& path)> gate);
    // A game's builders, one per scene in the order of the scene list of every bundle whose
    // manifest names `game`: such a bundle's scenes load, by path or by name, while it is open,
    // whatever its paths, so one game serves several bundles (several level ids).
    static void RegisterGameScenes(const std::string& game, std::vector<SceneBuilder> builders);
    // How many scenes `game`'s builders make (0 when the game registered none).
    static size_t GameSceneCount(const std::string& game);
    // The content-bundle layer finds the open bundle scene of a game by path or name.
    static void SetBundleGameResolver(
        std::function<std::optional<BundleGameScene>(const std::string& nameOrPath)> resolver);

    // Loading. Unknown names log an error and return false / an operation that never loads
    // (isDone stays false, progress 0).
    static bool LoadScene(const std::string& nameOrPath);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene& GetActiveScene();
    // The scene that follows the active one in the build order (-1 when it is the last).
    static int NextBuildIndex();

    // Called after a scene has activated (its Awake/OnEnable have run).
    static int AddSceneLoadedListener(std::function<void(Scene&)> fn);
    static void RemoveSceneLoadedListener(int id);

    // Frames an asynchronous load spends before it reports 0.9 (default 3).
    static void SetSimulatedLoadFrames(int frames);

    // Engine internals.
    static void ProcessLoads();  // start of each frame
    static Scene* sceneBeingBuilt();
    static void Reset();  // unloads everything (engine reset)
    static bool loadPending();
};

}  // namespace engine
