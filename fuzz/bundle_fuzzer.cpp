// Fuzzes opening a content bundle from a file and reading each of its assets.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once per process; the process id keeps fuzzers running side by side from overwriting
    // each other's file.
    static const std::string path = "/tmp/rubo-fuzz-bundle-" + std::to_string(::getpid());
    engine::Debug::SetStderrEnabled(false);
    // The unnamed stream is destroyed at the end of this statement, so the bytes are in the file
    // before it is opened below.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (auto bundle = engine::AssetBundle::LoadFromFile(path)) {
        for (const auto& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
        bundle->Unload(true);
    }
    return 0;
}
