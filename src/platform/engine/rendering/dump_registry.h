// What automation sees of a scene: the object tree as JSON (dumps, text and visibility
// checks), where to press an object on screen, and how to type into it.
//
// Component modules describe their own types by registering contributors, so the automation
// driver needs none of their headers: the user-interface module adds "text" and
// "interactable", the animator its "animator" state, and so on. Fields with a meaning for
// the driver:
//   "text"     (string) a visible text the object shows; `text:` targets and expect-text
//   "visible"  (bool)   false hides an active object (a transparent group, an empty image)
//   "sprite"   (string) the sprite's name
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/math.h"

namespace engine {

class GameObject;
class Scene;

class DumpRegistry {
public:
    using Contributor = std::function<void(GameObject&, nlohmann::json&)>;
    using ScreenPoint = std::function<std::optional<Vector2>(GameObject&)>;
    using TextInput = std::function<bool(GameObject&, const std::string&)>;

    static int Add(Contributor fn);
    // Answers the screen point (pixels, origin bottom-left) where a press hits the object;
    // the first resolver that answers wins, before the built-in ones.
    static int AddScreenPoint(ScreenPoint fn);
    // Sets an input's text; returns false when the object takes no text.
    static int AddTextInput(TextInput fn);
    static void Remove(int id);

    // The object's own fields (no children): name, path, active, activeSelf, components and
    // every contributor's fields.
    static nlohmann::json Describe(GameObject& go);
    // The object with its whole subtree under "children".
    static nlohmann::json DescribeTree(GameObject& go);
    // {"scene": name, "roots": [trees]}.
    static nlohmann::json DumpScene(Scene& scene);

    // Active in the hierarchy and not hidden by a contributor.
    static bool IsVisible(GameObject& go);
    // The object's visible text, if any.
    static std::optional<std::string> TextOf(GameObject& go);
    // A RectTransform's world rectangle centre (screen pixels for an overlay canvas), else
    // the object's renderer or position projected through Camera::main.
    static std::optional<Vector2> ScreenPointOf(GameObject& go);
    static bool TypeInto(GameObject& go, const std::string& text);
};

}  // namespace engine
