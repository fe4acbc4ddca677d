// What a game benchmark starts with: the fresh engine of Prepare_Bench_Engine with the content
// scenes registered, the repository's catalog built into a storage tree in its data folder, and
// one catalog item's bundle opened from there, as a child starts it. Benchmarks that include it
// link rubo_scenes and rubo_content_tool and define RUBO_BENCH_SOURCE_DIR.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_engine.h"
#include "content/tool/catalog.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "scenes/startup/startup_scenes.h"

// Null when the catalog could not be built or lacks the item.
inline std::shared_ptr<engine::AssetBundle> Open_Bench_Game_Bundle(const std::string& folderName,
                                                                   const std::string& itemName) {
    Prepare_Bench_Engine(folderName);
    rubo::scenes::RegisterContentScenes();
    const auto storage = std::filesystem::path(engine::Application::persistentDataPath()) / "tree";
    content_tool::Catalog catalog;
    std::vector<std::string> errors;
    std::vector<content_tool::StagedFile> files;
    std::string error;
    if (!content_tool::LoadCatalog(std::string(RUBO_BENCH_SOURCE_DIR) + "/content/catalog", catalog,
                                   errors) ||
        !content_tool::BuildStagingTree(catalog, storage.string(), files, error))
        return nullptr;
    const auto* item = catalog.Find(itemName);
    if (!item) return nullptr;
    return engine::AssetBundle::LoadFromFile(
        (storage / item->folder() / item->names().contentName).string(), &error);
}
