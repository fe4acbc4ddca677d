/*
 * Keeps the registered scenes, resolves a name or path to one of them, and replaces the active
 * scene. A load request only copies the definition into a queue; ProcessLoads later takes the
 * front entry, at most one activation per call, and Activate tears down the old scene, builds the
 * new one, wakes its objects and tells the listeners. Scenes come from three sources: the build
 * list, registered bundle scenes, and scenes assembled from a game's builders through the
 * resolver. All of it lives in one shared state object.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace engine {

namespace {

// A request waiting in the queue. It holds its own copy of the definition, so registering or
// clearing scenes afterwards does not change what a queued load builds.
struct PendingLoad {
    SceneDefinition def;
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> op;  // null for LoadScene
    int framesLoaded = 0;
};

struct ManagerState {
    std::vector<SceneDefinition> build;
    std::vector<SceneDefinition> bundle;
    std::function<bool(const std::string&)> bundleGate;
    std::map<std::string, std::vector<SceneBuilder>> games;
    std::function<std::optional<BundleGameScene>(const std::string&)> gameResolver;
    // The definitions made for games' scenes, by path; a path keeps its entry (so pointers
    // handed out stay valid) and the entry follows the bundle open now.
    std::map<std::string, SceneDefinition> gameScenes;
    // A placeholder scene exists from the start, so GetActiveScene has something to return before
    // the first load.
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled", "", -1);
    Scene* building = nullptr;
    std::deque<PendingLoad> loads;
    int loadFrames = 3;
    int nextListener = 1;
    // Ordered by id, and ids only grow, so listeners run in the order they were added.
    std::map<int, std::function<void(Scene&)>> listeners;
    ManagerState() { active->SetLoaded(true); }
};

ManagerState& M() {
    static ManagerState* m = new ManagerState();  // never destroyed: no teardown order at exit
    return *m;
}

std::string NameFromPath(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// Fills whichever of name and path is missing from the other: "Assets/Scenes/Logo.unity" gives
// "Logo", and the name "Logo" gives that path.
void Normalize(SceneDefinition& def) {
    if (def.name.empty()) def.name = NameFromPath(def.path);
    if (def.path.empty()) def.path = "Assets/Scenes/" + def.name + ".unity";
}

bool Matches(const SceneDefinition& d, const std::string& key) {
    return d.name == key || d.path == key;
}

// With no gate set, every bundle scene counts as closed.
bool BundleOpen(const SceneDefinition& d) {
    return M().bundleGate && M().bundleGate(d.path);
}

// The scene of an open bundle that names its game, built by that game's builder of its place.
const SceneDefinition* FindGameScene(const std::string& key) {
    auto& m = M();
    if (!m.gameResolver) return nullptr;
    const std::optional<BundleGameScene> found = m.gameResolver(key);
    if (!found) return nullptr;
    const auto game = m.games.find(found->game);
    // The index is zero-based and must fall inside the game's builder list; the message below
    // prints it counted from one.
    if (game == m.games.end() || found->index >= game->second.size()) {
        Debug::LogError("scene '" + key + "': no builder of game '" + found->game + "' for scene " +
                        std::to_string(found->index + 1) + " of its bundle");
        return nullptr;
    }
    // The name is left empty so that Normalize takes it from the path.
    SceneDefinition def{"", found->path, game->second[found->index], true};
    Normalize(def);
    // Overwritten in place: map entries do not move, so a pointer returned earlier now shows the
    // new definition.
    SceneDefinition& kept = m.gameScenes[found->path];
    kept = std::move(def);
    return &kept;
}

// Bundle scenes of different bundles may share a name ("Menu" in every game): a name resolves
// to the scene of an open bundle, registered by path or made by the game its bundle names.
// Returns that one, else the first match (closed), else null.
const SceneDefinition* FindBundleScene(const std::string& key) {
    const SceneDefinition* closed = nullptr;
    for (auto& d : M().bundle) {
        if (!Matches(d, key)) continue;
        if (BundleOpen(d)) return &d;
        // Remembered only as a fallback, so the caller can tell a closed bundle from an unknown
        // scene.
        if (!closed) closed = &d;
    }
    if (const SceneDefinition* game = FindGameScene(key)) return game;
    return closed;
}

// Resolves a scene for loading; logs and returns false when it cannot load now.
bool Resolve(const std::string& key, SceneDefinition& out, int& index) {
    auto& m = M();
    for (size_t i = 0; i < m.build.size(); ++i)
        if (Matches(m.build[i], key)) {
            out = m.build[i];
            index = static_cast<int>(i);
            return true;
        }
    if (const SceneDefinition* d = FindBundleScene(key)) {
        if (!BundleOpen(*d)) {
            Debug::LogError("scene '" + key + "' belongs to a content bundle that is not open");
            return false;
        }
        out = *d;
        index = -1;
        return true;
    }
    Debug::LogError("scene '" + key + "' is not registered");
    return false;
}

void TearDown(Scene& scene) {
    Engine& e = Engine::Get();
    // GetRootGameObjects returns a separate vector, so destroying roots does not disturb the loop.
    for (GameObject* root : scene.GetRootGameObjects()) e.DestroyTreeNow(root, false);
    scene.SetLoaded(false);
}

// Performs the swap. The order matters: old objects are destroyed while their scene is still the
// active one, and the new scene is already active when its builder runs, so GetActiveScene answers
// with it there.
void Activate(PendingLoad& load) {
    auto& m = M();
    Debug::Log("loading scene " + load.def.name);
    TearDown(*m.active);
    auto scene = std::make_unique<Scene>(load.def.name, load.def.path, load.buildIndex);
    m.active = std::move(scene);
    Scene& s = *m.active;
    m.building = &s;
    // Reseeded before the builder runs, so the builder's own draws come from the scene's seed too.
    Random::SeedForScene(load.def.name);
    try {
        if (load.def.builder) load.def.builder(s);
    } catch (const std::exception& ex) {
        // The load carries on after this with whatever objects the builder had made.
        Debug::LogError("building scene " + load.def.name + " failed: " + ex.what());
    }
    m.building = nullptr;
    s.SetLoaded(true);
    for (GameObject* root : s.GetRootGameObjects()) Engine::Get().ActivateTree(root);
    // Completed once the objects are activated but before the listeners hear of the scene.
    if (load.op) load.op->Complete();
    // Iterates over a copy, so a listener may add or remove listeners; such changes take effect
    // from the next load.
    auto listeners = m.listeners;
    for (auto& [id, fn] : listeners) fn(s);
}

}  // namespace

// A scene with an already registered name replaces the old entry in place, so build indices handed
// out earlier keep their meaning.
int SceneManager::AddToBuild(SceneDefinition def) {
    Normalize(def);
    auto& b = M().build;
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i].name == def.name) {
            b[i] = std::move(def);
            return static_cast<int>(i);
        }
    b.push_back(std::move(def));
    return static_cast<int>(b.size()) - 1;
}

void SceneManager::RegisterBundleScene(SceneDefinition def) {
    Normalize(def);
    def.fromBundle = true;
    auto& b = M().bundle;
    // Matched by path rather than name, because different bundles may use the same scene name.
    for (auto& d : b)
        if (d.path == def.path) {
            d = std::move(def);
            return;
        }
    b.push_back(std::move(def));
}

void SceneManager::RegisterGameScenes(const std::string& game, std::vector<SceneBuilder> builders) {
    M().games[game] = std::move(builders);
}

size_t SceneManager::GameSceneCount(const std::string& game) {
    const auto found = M().games.find(game);
    return found == M().games.end() ? 0 : found->second.size();
}

void SceneManager::SetBundleGameResolver(
    std::function<std::optional<BundleGameScene>(const std::string&)> resolver) {
    M().gameResolver = std::move(resolver);
}

// Leaves the active scene, queued loads, listeners and gameScenes as they are; keeping the last
// means pointers from FindGameScene still hold.
void SceneManager::ClearRegistry() {
    M().build.clear();
    M().bundle.clear();
    M().bundleGate = nullptr;
    M().games.clear();
    M().gameResolver = nullptr;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(M().build.size());
}

// May return a scene whose bundle is closed. A build scene's pointer leads into the build vector,
// so use it before registering more scenes.
const SceneDefinition* SceneManager::FindDefinition(const std::string& key) {
    for (auto& d : M().build)
        if (Matches(d, key)) return &d;
    return FindBundleScene(key);
}

const SceneDefinition* SceneManager::DefinitionAt(int i) {
    if (i < 0 || i >= static_cast<int>(M().build.size())) return nullptr;
    return &M().build[i];
}

int SceneManager::BuildIndexOf(const std::string& key) {
    auto& b = M().build;
    for (size_t i = 0; i < b.size(); ++i)
        if (Matches(b[i], key)) return static_cast<int>(i);
    return -1;
}

void SceneManager::SetBundleSceneGate(std::function<bool(const std::string&)> gate) {
    M().bundleGate = std::move(gate);
}

// True means the request was queued; the active scene stays until ProcessLoads reaches it.
bool SceneManager::LoadScene(const std::string& key) {
    PendingLoad load;
    if (!Resolve(key, load.def, load.buildIndex)) return false;
    M().loads.push_back(std::move(load));
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    auto* d = DefinitionAt(buildIndex);
    if (!d) {
        Debug::LogError("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    return LoadScene(d->name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& key) {
    auto op = std::make_shared<AsyncOperation>();
    PendingLoad load;
    if (!Resolve(key, load.def, load.buildIndex)) return op;  // never completes
    load.op = op;
    M().loads.push_back(std::move(load));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto* d = DefinitionAt(buildIndex);
    if (!d) {
        Debug::LogError("no scene at build index " + std::to_string(buildIndex));
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(d->name);
}

Scene& SceneManager::GetActiveScene() {
    return *M().active;
}

int SceneManager::NextBuildIndex() {
    int next = M().active->buildIndex() + 1;
    // With three build scenes, index 1 gives 2 and index 2 gives -1. A scene outside the build
    // order has index -1, so next is 0 and the answer is -1 as well.
    return next > 0 && next < sceneCountInBuildSettings() ? next : -1;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> fn) {
    int id = M().nextListener++;
    M().listeners[id] = std::move(fn);
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    M().listeners.erase(id);
}

void SceneManager::SetSimulatedLoadFrames(int frames) {
    // Zero and negative counts act as 1, which brings a load to 0.9 on its first ProcessLoads
    // call.
    M().loadFrames = std::max(1, frames);
}

// Advances only the front of the queue, so an async load that is still progressing or waiting for
// permission holds back those behind it.
void SceneManager::ProcessLoads() {
    auto& m = M();
    if (m.loads.empty()) return;
    PendingLoad& load = m.loads.front();
    if (!load.op) {
        // Moved out and popped before activation, because the pop ends the queue's element and a
        // builder or listener may queue further loads.
        PendingLoad l = std::move(load);
        m.loads.pop_front();
        Activate(l);
        return;
    }
    if (load.op->progress() < 0.9f) {
        ++load.framesLoaded;
        // With loadFrames 3 the progress goes 0.3, 0.6, 0.9 over three calls. The last step uses
        // the literal 0.9f, so the comparisons do not depend on rounding, and that same call can
        // go on to activate.
        float p = load.framesLoaded >= m.loadFrames ? 0.9f
                                                    : 0.9f * static_cast<float>(load.framesLoaded) /
                                                          static_cast<float>(m.loadFrames);
        load.op->SetProgress(p);
        if (p < 0.9f) return;
    }
    // Stays at the front with progress 0.9 until the caller allows activation; each later call
    // checks again.
    if (!load.op->allowSceneActivation) return;
    PendingLoad l = std::move(load);
    m.loads.pop_front();
    Activate(l);
}

Scene* SceneManager::sceneBeingBuilt() {
    return M().building;
}

bool SceneManager::loadPending() {
    return !M().loads.empty();
}

// Returns to the placeholder scene, drops queued loads and restores the default frame count.
// Registered scenes, the gate, the resolver and listeners stay.
void SceneManager::Reset() {
    auto& m = M();
    TearDown(*m.active);
    m.active = std::make_unique<Scene>("Untitled", "", -1);
    m.active->SetLoaded(true);
    m.building = nullptr;
    m.loads.clear();
    m.loadFrames = 3;
}

}  // namespace engine
