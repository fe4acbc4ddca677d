// Scenes: the registered screens of the app and the loaded scene's object tree.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/application.h"

namespace engine {

class GameObject;
class Scene;

// Builds a scene's objects. Runs when the scene activates; behaviours' Awake runs after it
// returns, for every object it made.
using SceneBuilder = std::function<void(Scene&)>;

struct SceneDefinition {
    std::string name;
    std::string path;  // such as "Assets/Scenes/Logo.unity"; the name is taken from it if empty
    SceneBuilder builder;
    // Scenes that come in content bundles are registered outside the build order; they load
    // only while a bundle that lists their path is open.
    bool fromBundle = false;
};

class Scene {
public:
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    bool IsValid() const { return !name_.empty(); }
    // Roots in order. Objects are owned by the scene until it unloads.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

    // Internal.
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    void AddRoot(std::shared_ptr<GameObject> go, int index = -1);
    std::shared_ptr<GameObject> RemoveRoot(GameObject* go);
    int RootIndex(const GameObject* go) const;
    void SetLoaded(bool l) { loaded_ = l; }
    std::vector<std::shared_ptr<GameObject>>& roots() { return roots_; }

private:
    std::string name_;
    std::string path_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace engine
