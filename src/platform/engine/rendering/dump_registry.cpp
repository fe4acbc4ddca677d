/*
 * Describes game objects as JSON and answers where to press them and how to type into them.
 * Registered callbacks sit in three maps sharing one id counter. Describe writes the built-in
 * fields first and then runs the contributors; the tree and scene dumps, IsVisible and TextOf all
 * build on it. ScreenPointOf and TypeInto instead stop at the first callback that succeeds.
 */
#include "platform/engine/rendering/dump_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/line_renderer.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/engine/rendering/text_mesh.h"
#include "platform/engine/scene.h"

namespace engine {

namespace {

struct Hooks {
    // Ids are unique across all three maps, so Remove can erase from each without knowing the
    // kind. The maps iterate by id, which makes callbacks run in order of registration.
    int nextId = 1;
    std::map<int, DumpRegistry::Contributor> contributors;
    std::map<int, DumpRegistry::ScreenPoint> screenPoints;
    std::map<int, DumpRegistry::TextInput> textInputs;
};

// Built on first use, so a module can register during static initialisation, whatever the order.
Hooks& H() {
    static Hooks h;
    return h;
}

std::string TypeName(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with free. If
    // demangling fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : raw;
    // Drops the eight characters of the leading namespace, then every anonymous-namespace marker:
    // "engine::(anonymous namespace)::Foo" becomes "Foo".
    if (name.rfind("engine::", 0) == 0) name = name.substr(8);
    static const std::string kAnonymous = "(anonymous namespace)::";
    for (size_t at; (at = name.find(kAnonymous)) != std::string::npos;)
        name.erase(at, kAnonymous.size());
    return name;
}

// The world components' own fields.
void DescribeWorldComponents(GameObject& go, nlohmann::json& j) {
    if (auto* s = go.GetComponent<SpriteRenderer>(); s && s->sprite) j["sprite"] = s->sprite->name;
    // A disabled TextMesh adds no text, so TextOf does not find it through this field.
    if (auto* t = go.GetComponent<TextMesh>(); t && t->enabled()) j["text"] = t->text;
    if (auto* r = go.GetComponent<Renderer>()) j["rendererEnabled"] = r->enabled();
    if (auto* m = go.GetComponent<MeshRenderer>()) j["mesh"] = static_cast<int>(m->primitive);
    if (auto* l = go.GetComponent<LineRenderer>()) j["linePoints"] = l->positionCount();
}

std::optional<Vector2> WorldScreenPoint(GameObject& go) {
    if (RectTransform* rt = go.rectTransform()) return rt->WorldRect().center();
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vector3 at = go.transform()->position();
    if (auto* s = go.GetComponent<SpriteRenderer>()) {
        Vector3 c[4];
        // The midpoint of two opposite corners is the sprite's centre, which can differ from the
        // transform position: corners (0, 0) and (4, 2) give (2, 1). Without corners the transform
        // position stays in use.
        if (s->WorldCorners(c)) at = (c[0] + c[2]) * 0.5f;
    }
    Vector3 p = cam->WorldToScreenPoint(at);
    // A point nearer than the near plane, or behind the camera, has no usable screen position.
    if (p.z < cam->nearClipPlane) return std::nullopt;
    return Vector2{p.x, p.y};
}

}  // namespace

int DumpRegistry::Add(Contributor fn) {
    int id = H().nextId++;
    H().contributors.emplace(id, std::move(fn));
    return id;
}

int DumpRegistry::AddScreenPoint(ScreenPoint fn) {
    int id = H().nextId++;
    H().screenPoints.emplace(id, std::move(fn));
    return id;
}

int DumpRegistry::AddTextInput(TextInput fn) {
    int id = H().nextId++;
    H().textInputs.emplace(id, std::move(fn));
    return id;
}

void DumpRegistry::Remove(int id) {
    H().contributors.erase(id);
    H().screenPoints.erase(id);
    H().textInputs.erase(id);
}

nlohmann::json DumpRegistry::Describe(GameObject& go) {
    nlohmann::json j;
    j["name"] = go.name();
    j["path"] = go.transform()->Path();
    j["active"] = go.activeInHierarchy();
    j["activeSelf"] = go.activeSelf();
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : go.components())
        if (!c->destroyed()) comps.push_back(TypeName(*c));
    j["components"] = comps;
    DescribeWorldComponents(go, j);
    // Contributors get the object with its built-in fields filled in and may overwrite them; on
    // the same key the last one registered wins.
    for (auto& [id, fn] : H().contributors) fn(go, j);
    return j;
}

nlohmann::json DumpRegistry::DescribeTree(GameObject& go) {
    nlohmann::json j = Describe(go);
    nlohmann::json children = nlohmann::json::array();
    // Destroyed children are left out together with their subtrees.
    for (auto& child : go.children())
        if (!child->destroyed()) children.push_back(DescribeTree(*child));
    j["children"] = children;
    return j;
}

nlohmann::json DumpRegistry::DumpScene(Scene& scene) {
    nlohmann::json j;
    j["scene"] = scene.name();
    nlohmann::json roots = nlohmann::json::array();
    for (GameObject* root : scene.GetRootGameObjects()) roots.push_back(DescribeTree(*root));
    j["roots"] = roots;
    return j;
}

bool DumpRegistry::IsVisible(GameObject& go) {
    if (go.destroyed() || !go.activeInHierarchy()) return false;
    nlohmann::json j = Describe(go);
    // An active object counts as visible unless a contributor says otherwise. A "visible" field
    // that is not a boolean makes this call throw.
    return j.value("visible", true);
}

std::optional<std::string> DumpRegistry::TextOf(GameObject& go) {
    nlohmann::json j = Describe(go);
    // A missing or non-string field yields no text, while an empty string is still returned as
    // text.
    if (auto it = j.find("text"); it != j.end() && it->is_string()) return it->get<std::string>();
    return std::nullopt;
}

std::optional<Vector2> DumpRegistry::ScreenPointOf(GameObject& go) {
    for (auto& [id, fn] : H().screenPoints)
        if (auto p = fn(go)) return p;
    return WorldScreenPoint(go);
}

bool DumpRegistry::TypeInto(GameObject& go, const std::string& text) {
    // Each handler may change the object, so the search ends at the first that accepts; false
    // means none did.
    for (auto& [id, fn] : H().textInputs)
        if (fn(go, text)) return true;
    return false;
}

}  // namespace engine
