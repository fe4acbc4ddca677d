/*
 * Reads a folder of JSON item files into a checked catalog and turns that catalog into a tree of
 * files ready for storage. Loading parses each item, orders the items into lists and compares them
 * with the map, collecting errors as it goes and handing over a catalog only if none were added.
 * Building then walks the loaded items, writing bundles, videos, pictures and info texts, and
 * stops at the first failure. The build relies on rules that the parser enforces, such as one-line
 * fields and valid recipes, so a rule loosened in one half must be checked against the other.
 */
#include "content/tool/catalog.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "content/sounds/effect_synth.h"
#include "content/tool/narration.h"
#include "map/data/map_nodes.h"
#include "platform/engine/assets/image_codec.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/file.h"

namespace fs = std::filesystem;
using nlohmann::json;
using rubo::Game_Prefix_Categories;

namespace content_tool {

namespace {

// The tags an item file may carry; ParseItem matches the text of "tag" against these and refuses
// anything else.
constexpr Game_Prefix_Categories kTags[] = {
    Game_Prefix_Categories::game_,      Game_Prefix_Categories::story_,
    Game_Prefix_Categories::character_, Game_Prefix_Categories::mainarscene_,
    Game_Prefix_Categories::quiz_,      Game_Prefix_Categories::video_};

// Ties a list's JSON name to the Catalog member that holds it and to the tags it accepts. The
// member pointer lets loading and writing run one loop over the lists, so a new list needs only a
// new row in the table below.
struct ListSpec {
    const char* node;
    std::vector<std::string> Catalog::*list;
    std::vector<Game_Prefix_Categories> tags;
};

const std::vector<ListSpec>& Lists() {
    static const std::vector<ListSpec> lists = {
        {"Games", &Catalog::games, {Game_Prefix_Categories::game_, Game_Prefix_Categories::quiz_}},
        {"Stories", &Catalog::stories, {Game_Prefix_Categories::story_}},
        {"Videos", &Catalog::videos, {Game_Prefix_Categories::video_}},
    };
    return lists;
}

// Info files are read line by line with blank lines dropped, so every field must be one
// non-blank line; categories are also split on "/".
bool IsOneLine(const std::string& s) {
    return s.find_first_not_of(" \t\r") != std::string::npos && s.find('\n') == std::string::npos &&
           s.find('\r') == std::string::npos;
}

// Reads fields of one item and records each problem under the file's name instead of stopping, so
// one run can report several mistakes. It keeps references to the JSON and the error list, and
// both must outlive it.
class ItemReader {
public:
    ItemReader(const json& j, std::string file, std::vector<std::string>& errors)
        : j_(j), file_(std::move(file)), errors_(errors) {}

    // Once an error is recorded ok() stays false for the rest of the item, even if later fields
    // are good.
    void Fail(const std::string& message) {
        errors_.push_back(file_ + ": " + message);
        ok_ = false;
    }
    bool ok() const { return ok_; }

    std::string String(const char* key, bool required = true) {
        // The JSON is const here, and nlohmann's const operator[] must not be used with a key that
        // is absent, so contains() has to come first.
        if (!j_.contains(key)) {
            if (required) Fail(std::string("missing \"") + key + "\"");
            return {};
        }
        if (!j_[key].is_string()) {
            Fail(std::string("\"") + key + "\" is not a text");
            return {};
        }
        return j_[key].get<std::string>();
    }
    std::string Line(const char* key) {
        std::string s = String(key);
        // The form is checked only while the item has no error yet, so a field that is missing is
        // not reported a second time as blank. A badly formed line after an earlier error shows up
        // once that error is gone.
        if (ok_ && !IsOneLine(s)) Fail(std::string("\"") + key + "\" must be one non-blank line");
        return s;
    }
    std::vector<std::string> Strings(const char* key) {
        std::vector<std::string> out;
        if (!j_.contains(key) || !j_[key].is_array()) {
            Fail(std::string("\"") + key + "\" must be a list of texts");
            return out;
        }
        for (const auto& v : j_[key]) {
            if (!v.is_string()) {
                Fail(std::string("\"") + key + "\" holds something other than a text");
                // Goes on after a bad entry so that the others are checked too; the shorter list
                // that results belongs to an item already marked as failed.
                continue;
            }
            out.push_back(v.get<std::string>());
        }
        return out;
    }
    // The item file holds only the part after the name, so the name is put in front to make the
    // "name | ..." line that the picture parser takes. A failure returns an empty spec, which is
    // harmless only because Fail has already made ParseItem return false.
    art::PictureSpec Picture(const std::string& what, const json& v, const std::string& name) {
        if (!v.is_string()) {
            Fail(what + " is not a picture line");
            return {};
        }
        std::string error;
        auto spec = art::ParsePictureLine(name + " | " + v.get<std::string>(), &error);
        if (!spec) {
            Fail(what + ": " + (error.empty() ? "empty picture" : error));
            return {};
        }
        return *spec;
    }
    // Bundle entries: {"entry name": value}.
    template <typename Fn>
    void Entries(const char* key, Fn&& take) {
        // An absent group is allowed and adds nothing.
        if (!j_.contains(key)) return;
        if (!j_[key].is_object()) return Fail(std::string("\"") + key + "\" must be an object");
        for (auto it = j_[key].begin(); it != j_[key].end(); ++it) {
            // The manifest name is reserved for the bundle itself, so no item may use it for an
            // entry.
            if (it.key().empty() || it.key() == engine::AssetBundle::kManifestName) {
                Fail(std::string("bad bundle entry name \"") + it.key() + "\"");
                continue;
            }
            take(it.key(), it.value());
        }
    }

private:
    const json& j_;
    std::string file_;
    std::vector<std::string>& errors_;
    bool ok_ = true;
};

// Drops folder and extension: "Sprites/cat.png" becomes "cat". An entry without a stem still gets
// a name, because the picture line needs one.
std::string PictureName(const std::string& entry) {
    std::string name = fs::path(entry).stem().string();
    return name.empty() ? "picture" : name;
}

bool WriteFile(const std::string& path, const std::string& bytes, std::string& error) {
    if (!engine::File::WriteAllBytes(path, engine::Bytes(bytes.begin(), bytes.end()))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Writes a PNG even for vector pictures, unlike BundlePicture, which stores those as SVG.
bool WritePicture(const art::PictureSpec& spec, const std::string& path, std::string& error) {
    auto texture = art::RenderPicture(spec);
    if (!texture || !engine::SaveTextureAsPNG(*texture, path)) {
        error = "cannot draw or write " + path;
        return false;
    }
    return true;
}

}  // namespace

rubo::ContentNames CatalogItem::names() const {
    return rubo::DeriveContentNames(tag, name, "");
}

std::string CatalogItem::folder() const {
    return rubo::CategoryPathFor(tag) + "/" + name;
}

// The pointer leads into items and is good only until that vector changes. Null means there is no
// such item.
const CatalogItem* Catalog::Find(const std::string& name) const {
    for (const auto& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

// Checks the fields shared by all kinds first, then splits: characters and videos return early
// with their own rules, and the rest are read as bundles. On false the item may be partly filled
// and must not be used, while errors says why.
bool ParseItem(const std::string& text, const std::string& fileName, CatalogItem& item,
               std::vector<std::string>& errors) {
    // With exceptions off, malformed JSON comes back as a discarded value, which is tested next.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        errors.push_back(fileName + ": not a JSON object");
        return false;
    }
    ItemReader r(j, fileName, errors);
    item = CatalogItem{};
    std::string tag = r.String("tag");
    auto known = std::find_if(std::begin(kTags), std::end(kTags),
                              [&](Game_Prefix_Categories t) { return tag == rubo::ToString(t); });
    if (r.ok() && known == std::end(kTags)) r.Fail("unknown tag \"" + tag + "\"");
    if (known != std::end(kTags)) item.tag = *known;

    item.name = r.String("name");
    if (r.ok() && !rubo::IsSafeContentName(item.name))
        r.Fail("unsafe catalog name \"" + item.name + "\" (only letters, digits and \"_\")");
    if (r.ok()) {
        // The min keeps substr from throwing when the name is shorter than the tag; the id is then
        // empty and fails the digit test. With the tag "story_", the name "story_000012" leaves
        // "000012". LoadCatalog cuts the last six characters off each name to sort by, so it
        // depends on this length.
        std::string id = item.name.substr(std::min(item.name.size(), tag.size()));
        bool digits = id.size() == 6 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
                          return std::isdigit(c);
                      });
        if (item.name.rfind(tag, 0) != 0 || !digits)
            r.Fail("catalog name \"" + item.name + "\" must be \"" + tag + "\" and six digits");
    }
    item.title = r.Line("title");
    // Without a "map" key the item keeps the default it was created with.
    if (j.contains("map")) {
        if (j["map"].is_boolean())
            item.onMap = j["map"].get<bool>();
        else
            r.Fail("\"map\" must be true or false");
    }
    // Characters end here, so keys used by the other kinds, such as a thumbnail or scenes, are not
    // looked at.
    if (item.isCharacter()) {
        // A missing episode becomes a null value, which fails the is_array test below. The
        // conditional yields a temporary, and binding it to a const reference keeps it alive to
        // the end of the block.
        const json& lines = j.contains("episode") ? j["episode"] : json();
        if (!lines.is_array() || lines.empty() || lines.size() > size_t(kMaxEpisodeLines)) {
            r.Fail("\"episode\" must list 1 to " + std::to_string(kMaxEpisodeLines) + " lines");
            return false;
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            const json& l = lines[i];
            const bool ok = l.is_object() && l.contains("text") && l["text"].is_string() &&
                            IsOneLine(l["text"].get<std::string>()) && l.contains("picture") &&
                            l["picture"].is_string() && !l["picture"].get<std::string>().empty();
            if (!ok) {
                r.Fail("episode line " + std::to_string(i + 1) +
                       " needs a one-line \"text\" and a \"picture\" name");
                // Only this line is skipped, so each bad line of the episode is reported with its
                // own number.
                continue;
            }
            item.episode.push_back({l["text"].get<std::string>(), l["picture"].get<std::string>()});
        }
        return r.ok();
    }
    if (j.contains("thumbnail"))
        item.thumbnail = r.Picture("thumbnail", j["thumbnail"], "thumbnail");
    else
        r.Fail("missing \"thumbnail\"");

    if (item.isVideo()) {
        if (j.contains("video")) {
            const json& v = j["video"];
            // Set before the checks, so a faulty "video" is reported once and does not also lead
            // to a complaint about a missing link.
            item.madeVideo = true;
            if (!v.is_object() || !v.contains("slides") || !v["slides"].is_array() ||
                v["slides"].empty() || v["slides"].size() > size_t(kMaxStoryPages) ||
                !v.contains("narration") || !v["narration"].is_string() ||
                !IsOneLine(v["narration"].get<std::string>()))
                r.Fail("\"video\" needs 1 to " + std::to_string(kMaxStoryPages) +
                       " \"slides\" and a one-line \"narration\"");
            else {
                for (size_t i = 0; i < v["slides"].size(); ++i)
                    item.video.slides.push_back(r.Picture("slide " + std::to_string(i + 1),
                                                          v["slides"][i],
                                                          "slide" + std::to_string(i + 1)));
                item.video.narration = v["narration"].get<std::string>();
            }
        }
        // A link given in the file wins. Without one, a made video points at the file that
        // BuildStagingTree will stage under the same folder, and a video with neither is reported
        // as missing its "link".
        item.link = j.contains("link") || !item.madeVideo
                        ? r.Line("link")
                        : "storage:" + item.folder() + "/" + item.VideoFile();
        // These fields have no place in a video's two-line info text or its staged files, so they
        // are refused rather than silently dropped.
        for (const char* key : {"categories", "description", "screenshots", "scenes"})
            if (j.contains(key)) r.Fail(std::string("a video has no \"") + key + "\"");
        return r.ok();
    }

    item.categories = r.Strings("categories");
    if (item.categories.empty()) r.Fail("\"categories\" is empty");
    // InfoText joins the categories with "/", so a slash inside one would read back as two
    // categories.
    for (const auto& c : item.categories)
        if (!IsOneLine(c) || c.find('/') != std::string::npos)
            r.Fail("category \"" + c + "\" must be one line without \"/\"");
    item.description = r.Line("description");

    if (!j.contains("screenshots") || !j["screenshots"].is_array() ||
        j["screenshots"].size() != kScreenshotCount)
        r.Fail("\"screenshots\" must list " + std::to_string(kScreenshotCount) + " pictures");
    else
        for (int i = 0; i < kScreenshotCount; ++i)
            item.screenshots.push_back(r.Picture("screenshot " + std::to_string(i),
                                                 j["screenshots"][i],
                                                 "screenshot" + std::to_string(i)));

    item.scenes = r.Strings("scenes");
    if (item.scenes.empty()) r.Fail("a bundle needs at least one scene");
    // insert reports whether the path was new; an empty path is refused before it gets that far.
    std::set<std::string> seen;
    for (const auto& s : item.scenes)
        if (s.empty() || !seen.insert(s).second)
            r.Fail("scene path \"" + s + "\" empty or repeated");

    // The game is optional, but once the key is present it may not be empty. Capital letters are
    // refused too.
    if (j.contains("game")) {
        item.game = r.String("game");
        const bool safe =
            !item.game.empty() && std::all_of(item.game.begin(), item.game.end(), [](char ch) {
                return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
            });
        if (r.ok() && !safe)
            r.Fail("game \"" + item.game + "\" must be a game folder name (a-z, 0-9, \"_\")");
    }

    // Order matters little here: a bad picture still adds its entry, and the error already
    // recorded rejects the item.
    r.Entries("pictures", [&](const std::string& entry, const json& v) {
        item.pictures.emplace_back(entry, r.Picture(entry, v, PictureName(entry)));
    });
    r.Entries("texts", [&](const std::string& entry, const json& v) {
        if (!v.is_string()) return r.Fail(entry + " is not a text");
        item.texts.emplace_back(entry, v.get<std::string>());
    });
    if (j.contains("pages")) {
        const json& pages = j["pages"];
        if (!pages.is_array() || pages.empty() || pages.size() > size_t(kMaxStoryPages))
            r.Fail("\"pages\" must list 1 to " + std::to_string(kMaxStoryPages) + " pages");
        else
            for (size_t i = 0; i < pages.size(); ++i) {
                // Pages are counted from 1 in messages and picture names, matching the page1,
                // page2 entries that AddStoryPages writes.
                const std::string n = "page " + std::to_string(i + 1);
                const json& p = pages[i];
                if (!p.is_object() || !p.contains("text") || !p["text"].is_string() ||
                    !p.contains("picture") || !IsOneLine(p["text"].get<std::string>()) ||
                    p["text"].get<std::string>().empty()) {
                    r.Fail(n + " needs a one-line \"text\" and a \"picture\"");
                    continue;
                }
                item.pages.push_back({p["text"].get<std::string>(),
                                      r.Picture(n, p["picture"], "page" + std::to_string(i + 1))});
            }
    }
    // The length test demands a name between the two parts: "Sounds/.ogg" has the right start and
    // end but only 11 characters, while "Sounds/a.ogg" has 12 and passes.
    auto soundEntry = [&](const std::string& entry) {
        const bool ok = entry.starts_with("Sounds/") && entry.ends_with(".ogg") &&
                        entry.size() > std::string("Sounds/.ogg").size();
        if (!ok) r.Fail("sound entry \"" + entry + "\" must be \"Sounds/<name>.ogg\"");
        return ok;
    };
    r.Entries("speech", [&](const std::string& entry, const json& v) {
        if (!soundEntry(entry)) return;
        if (!v.is_string() || !IsOneLine(v.get<std::string>()))
            return r.Fail(entry + ": the speech must be one non-blank line");
        item.speech.emplace_back(entry, v.get<std::string>());
    });
    r.Entries("effects", [&](const std::string& entry, const json& v) {
        if (!soundEntry(entry)) return;
        std::string why;
        // The effect is really synthesized and the clip thrown away, so a bad recipe is found
        // while loading and not during the build. An empty reason means the value was not a text
        // and the synthesizer never ran.
        if (!v.is_string() || !rubo_sounds::Synthesize_Effect(entry, v.get<std::string>(), why))
            return r.Fail(entry + ": the effect " + (why.empty() ? "must be a recipe text" : why));
        item.effects.emplace_back(entry, v.get<std::string>());
    });
    // A JSON object holds each key once, so a repeat found here comes from two different groups,
    // such as the same sound given under both "speech" and "effects".
    std::set<std::string> entries;
    auto once = [&](const std::string& entry) {
        if (!entries.insert(entry).second) r.Fail("bundle entry \"" + entry + "\" given twice");
    };
    for (const auto& [entry, picture] : item.pictures) once(entry);
    for (const auto* list : {&item.texts, &item.speech, &item.effects})
        for (const auto& [entry, value] : *list) once(entry);
    return r.ok();
}

namespace {
// Game and quiz menus built on the game framework name their scenes after the level id.
const std::string kMenuSceneSuffix = "_1_MainMenu";

// Compares map and catalog in both directions: each node must lead to an item that is meant for
// the map, and each such item, apart from AR ones, must have a node. An unreadable or malformed
// map ends the check early, since every item would otherwise be reported as missing.
void CheckMapNodes(const fs::path& file, const Catalog& c, std::vector<std::string>& errors) {
    const std::string shown = std::string(kMapNodesFile);
    auto text = engine::File::ReadAllText(file.string());
    rubo::Map_Node_Table table;
    std::vector<std::string> tableErrors;
    if (!text || !rubo::Parse_Map_Nodes(*text, table, tableErrors)) {
        if (!text) tableErrors.push_back("cannot read");
        for (const auto& e : tableErrors) errors.push_back(shown + ": " + e);
        return;
    }
    for (const auto& node : table.nodes) {
        const CatalogItem* item = c.Find(node.catalogName());
        if (!item)
            errors.push_back(shown + ": node " + node.levelId + " has no item items/" +
                             node.catalogName() + ".json");
        else if (!item->onMap)
            errors.push_back(shown + ": node " + node.levelId + " stands for " + item->name +
                             ", which is marked \"map\": false");
    }
    for (const auto& item : c.items) {
        // AR items are opened from the AR menu on their printed pictures, not from the map.
        if (item.tag == Game_Prefix_Categories::mainarscene_ || !item.onMap) continue;
        const auto node =
            std::find_if(table.nodes.begin(), table.nodes.end(),
                         [&](const rubo::Map_Node& n) { return n.catalogName() == item.name; });
        if (node == table.nodes.end()) {
            errors.push_back(shown + ": " + item.name + " has no node on the map");
            continue;
        }
        // Only scenes whose file name ends in the menu suffix are compared; others may be called
        // anything. For a stem "X_1_MainMenu" the part "X" must equal the level id.
        const std::string levelId = item.names().contentRef;
        for (const auto& scene : item.scenes) {
            const std::string stem = fs::path(scene).stem().string();
            // The strict comparison passes over a stem that is nothing but the suffix, and keeps
            // the subtraction below from wrapping around.
            if (stem.size() > kMenuSceneSuffix.size() &&
                stem.compare(stem.size() - kMenuSceneSuffix.size(), kMenuSceneSuffix.size(),
                             kMenuSceneSuffix) == 0 &&
                stem.substr(0, stem.size() - kMenuSceneSuffix.size()) != levelId)
                errors.push_back("items/" + item.name + ".json: menu scene " + stem +
                                 " is not named after the level id " + levelId);
        }
    }
}
}  // namespace

// Works on a local catalog and moves it out only at the end, so the caller's catalog is untouched
// on failure. The caller's error list may already hold entries, which is why success is judged by
// whether it grew.
bool LoadCatalog(const std::string& folder, Catalog& catalog, std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    Catalog c;
    std::error_code ec;
    std::vector<fs::path> files;
    // If the folder cannot be opened, the iterator starts at its end, the loop does nothing and
    // the reason is reported from ec below.
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / "items", ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) errors.push_back(folder + "/items: " + ec.message());
    // Directory order is unspecified; sorting makes the order of items and messages the same on
    // every machine.
    std::sort(files.begin(), files.end());

    for (const auto& path : files) {
        std::string shown = "items/" + path.filename().string();
        auto text = engine::File::ReadAllText(path.string());
        CatalogItem item;
        if (!text) {
            errors.push_back(shown + ": cannot read");
            continue;
        }
        if (!ParseItem(*text, shown, item, errors)) continue;
        // Since two files in a folder cannot share a name, this rule also keeps item names unique,
        // so Find has one possible answer.
        if (path.stem().string() != item.name)
            errors.push_back(shown + ": the file must be named after its item (" + item.name +
                             ".json)");
        else
            c.items.push_back(std::move(item));
    }

    // Shared by the lists, so a name can be entered only once in the whole catalog.
    std::set<std::string> listed;
    for (const auto& spec : Lists()) {
        std::string shown = std::string(spec.node) + ".json";
        const fs::path listFile = fs::path(folder) / shown;
        if (!fs::exists(listFile)) {
            // No list: every item of the list's kinds, in level id order.
            std::vector<const CatalogItem*> kind;
            for (const auto& item : c.items)
                if (std::find(spec.tags.begin(), spec.tags.end(), item.tag) != spec.tags.end())
                    kind.push_back(&item);
            // Compares the six digits that ParseItem guarantees, so games and quizzes mix by id
            // instead of being grouped by tag. When two ids are equal, the stable sort keeps the
            // file name order from above.
            std::stable_sort(kind.begin(), kind.end(), [](const auto* a, const auto* b) {
                return a->name.substr(a->name.size() - 6) < b->name.substr(b->name.size() - 6);
            });
            for (const auto* item : kind)
                if (listed.insert(item->name).second) (c.*spec.list).push_back(item->name);
            continue;
        }
        auto text = engine::File::ReadAllText(listFile.string());
        // An unreadable file becomes a null value, so it takes the same path as a file that does
        // not hold a list.
        json j = text ? json::parse(*text, nullptr, false) : json();
        if (!j.is_array()) {
            errors.push_back(shown + ": missing or not a JSON list");
            continue;
        }
        for (const auto& v : j) {
            // An entry that is not a text is never used as a name; the test right after this turns
            // it into an error.
            std::string name = v.is_string() ? v.get<std::string>() : v.dump();
            if (!v.is_string() || !rubo::IsSafeContentName(name)) {
                errors.push_back(shown + ": unsafe catalog name " + v.dump() +
                                 " (only letters, digits and \"_\")");
                continue;
            }
            const CatalogItem* item = c.Find(name);
            if (!item) {
                errors.push_back(shown + ": " + name + " has no items/" + name + ".json");
                continue;
            }
            // Keeps a list to its own kinds, for example no story among the games. Characters and
            // AR items belong to no list, so naming one is an error here as well.
            if (std::find(spec.tags.begin(), spec.tags.end(), item->tag) == spec.tags.end()) {
                errors.push_back(shown + ": " + name + " does not belong in this list");
                continue;
            }
            if (!listed.insert(name).second) {
                errors.push_back(shown + ": " + name + " is listed twice");
                continue;
            }
            (c.*spec.list).push_back(name);
        }
    }
    const fs::path mapFile = fs::path(folder) / kMapNodesFile;
    // The map is optional, and it is checked against the accepted items only: an item refused
    // above also shows up here as a node without an item, and that message goes away with the
    // first error.
    if (fs::exists(mapFile)) CheckMapNodes(mapFile, c, errors);
    if (errors.size() != errorsBefore) return false;
    catalog = std::move(c);
    return true;
}

// The order of lines is the format: title and link for a video; title, categories and description
// for the rest. Categories "a" and "b" become "a/b". The one-line rule in ParseItem keeps a field
// from shifting those after it.
std::string InfoText(const CatalogItem& item) {
    if (item.isVideo()) return item.title + "\n" + item.link + "\n";
    std::string categories;
    for (size_t i = 0; i < item.categories.size(); ++i)
        categories += (i ? "/" : "") + item.categories[i];
    return item.title + "\n" + categories + "\n" + item.description + "\n";
}

// Each list is written under its own key in catalog order, and a list without items appears as an
// empty array.
std::string CatalogJson(const Catalog& catalog) {
    json j = json::object();
    for (const auto& spec : Lists()) j[spec.node] = catalog.*spec.list;
    return j.dump(2) + "\n";
}

// A picture inside a bundle: vector pictures as their SVG document (read back by content, so
// the game draws them sharp at any size), the others as PNG. Empty, with the reason, when the
// picture cannot be drawn.
static engine::Bytes BundlePicture(const art::PictureSpec& spec, std::string& error) {
    if (art::IsVectorPicture(spec)) {
        // A document that could not be made is empty and so gives empty bytes, which callers treat
        // as failure just like a picture that did not render.
        const std::string document = art::PictureSvgDocument(spec, &error);
        return engine::Bytes(document.begin(), document.end());
    }
    auto texture = art::RenderPicture(spec, &error);
    return texture ? engine::EncodeToPNG(*texture) : engine::Bytes();
}

// Each page's text, picture, narration and timing file.
static bool AddStoryPages(const CatalogItem& item, engine::BundleWriter& bundle,
                          std::string& error) {
    for (size_t i = 0; i < item.pages.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const CatalogItem::Page& page = item.pages[i];
        engine::Bytes picture = BundlePicture(page.picture, error);
        if (picture.empty()) {
            error = item.name + ": cannot draw page " + n + ": " + error;
            return false;
        }
        // The entry is called .png even when it holds an SVG document, so the name is the same for
        // both kinds of picture.
        bundle.AddAsset("Sprites/page" + n + ".png", std::move(picture));
        bundle.AddAsset("Texts/page" + n + ".txt", page.text);
        Narration narration;
        // The clip and the timing file come from the same narration, so the two stored entries
        // belong together; replacing one alone would break the match.
        if (!Narrate(page.text, narration, error)) {
            error = item.name + ": page " + n + ": " + error;
            return false;
        }
        bundle.AddAsset("Sounds/page" + n + ".ogg", narration.clip->EncodeOgg(0.3f));
        bundle.AddAsset("Timings/page" + n + ".txt", narration.timingFile());
    }
    return true;
}

// The item's spoken lines and effects.
static bool AddSounds(const CatalogItem& item, engine::BundleWriter& bundle, std::string& error) {
    for (const auto& [entry, text] : item.speech) {
        Narration spoken;
        // Spoken lines go through the same narration as story pages, but only the clip is stored,
        // without a timing file.
        if (!Narrate(text, spoken, error)) {
            error = item.name + ": " + entry + ": " + error;
            return false;
        }
        bundle.AddAsset(entry, spoken.clip->EncodeOgg(0.3f));
    }
    for (const auto& [entry, recipe] : item.effects) {
        // Loading has already tried this recipe, but a catalog built in code has not been through
        // ParseItem, so the result is checked again.
        auto clip = rubo_sounds::Synthesize_Effect(entry, recipe, error);
        if (!clip) {
            error = item.name + ": " + entry + ": " + error;
            return false;
        }
        bundle.AddAsset(entry, clip->EncodeOgg(0.4f));
    }
    return true;
}

// Works through the items in order and returns false at the first failure, leaving what was
// written so far on disk. A file is listed before it is written, so the list describes finished
// files only when the result is true.
bool BuildStagingTree(const Catalog& catalog, const std::string& outFolder,
                      std::vector<StagedFile>& files, std::string& error) {
    files.clear();
    // Records the file, creates its folder and returns the local path to write to, so call it once
    // for each file. A folder that cannot be created is not reported here; the write that follows
    // fails instead.
    auto stage = [&](const CatalogItem& item, const std::string& fileName) {
        StagedFile f;
        f.storagePath = item.folder() + "/" + fileName;
        f.localPath = (fs::path(outFolder) / f.storagePath).string();
        files.push_back(f);
        std::error_code ec;
        fs::create_directories(fs::path(f.localPath).parent_path(), ec);
        return f.localPath;
    };
    for (const auto& item : catalog.items) {
        // Names are checked on load; a catalog built by hand must not escape the folder either.
        if (!rubo::IsSafeContentName(item.name)) {
            error = "unsafe catalog name \"" + item.name + "\" (only letters, digits and \"_\")";
            return false;
        }
        // A mascot episode is compiled into the app: nothing of it is stored.
        if (item.isCharacter()) continue;
        const rubo::ContentNames names = item.names();
        if (!item.isVideo()) {
            // Everything is gathered in memory first and written once at the end, so a page or
            // sound that fails leaves no half-made bundle file for this item.
            engine::BundleWriter bundle(names.contentName);
            for (const auto& scene : item.scenes) bundle.AddScene(scene);
            bundle.SetGame(item.game);
            for (const auto& [entry, spec] : item.pictures) {
                // Empty bytes are the sign of failure, and the reason is already in error, where
                // the item and entry names are put in front of it.
                engine::Bytes picture = BundlePicture(spec, error);
                if (picture.empty()) {
                    error = item.name + ": cannot draw " + entry + ": " + error;
                    return false;
                }
                bundle.AddAsset(entry, std::move(picture));
            }
            for (const auto& [entry, text] : item.texts) bundle.AddAsset(entry, text);
            if (!AddStoryPages(item, bundle, error) || !AddSounds(item, bundle, error))
                return false;
            std::string bundleError;
            if (!bundle.Write(stage(item, names.contentName), &bundleError)) {
                error = item.name + ": cannot write the bundle: " + bundleError;
                return false;
            }
        }
        // This depends on the slides and not on the link, so a video with its own link is still
        // made and staged if it has a "video" part.
        if (item.madeVideo &&
            !Make_Video(item.video, item.title, stage(item, item.VideoFile()), error)) {
            error = item.name + ": " + error;
            return false;
        }
        // Videos get a thumbnail too, while screenshots belong only to bundle items.
        if (!WritePicture(item.thumbnail, stage(item, names.ThumbnailFile()), error)) return false;
        if (!item.isVideo())
            for (int i = 0; i < static_cast<int>(item.screenshots.size()); ++i)
                if (!WritePicture(item.screenshots[i], stage(item, names.ScreenshotFile(i)), error))
                    return false;
        if (!WriteFile(stage(item, names.InfoFile()), InfoText(item), error)) return false;
    }
    // Written last, so an earlier failure never reaches it. It sits at the top of the output
    // folder and is not added to files, so a caller working from that list must handle it
    // separately.
    return WriteFile((fs::path(outFolder) / "catalog.json").string(), CatalogJson(catalog), error);
}

}  // namespace content_tool
