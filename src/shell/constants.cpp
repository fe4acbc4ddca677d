/*
 * Builds data file paths and lays a settings file over the compiled-in deployment values. Those
 * values are writable statics, so loading belongs before any code that reads them.
 */
#include "shell/constants.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/engine/application.h"
#include "platform/engine/file.h"
#include "platform/engine/log.h"

namespace rubo {

std::string Constants::PathToPersistentDataPathUriString(const std::string& filename) {
    // Pass a relative name: std::filesystem lets an absolute right-hand path replace the
    // directory.
    return (std::filesystem::path(engine::Application::persistentDataPath()) / filename).string();
}

bool Constants::LoadDeploymentSettings(const std::string& path) {
    std::error_code ec;
    // exists() follows links, so a dangling link counts as missing there; the is_symlink test
    // sends it on to the read, where the failure is logged.
    if (!std::filesystem::exists(path, ec) && !std::filesystem::is_symlink(path, ec)) return true;
    // A few addresses: anything larger, or anything but a regular file, is not a settings file.
    constexpr size_t kMaxBytes = 64 * 1024;
    std::string why;
    auto text = engine::File::ReadAllText(path, kMaxBytes, &why);
    if (!text) {
        engine::Debug::LogError("deployment settings unreadable (" + why + "); defaults kept");
        return false;
    }
    // With exceptions off, bad JSON comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError("deployment settings " + path +
                                " are not a JSON object; defaults kept");
        return false;
    }
    // Fields are judged one by one: an empty "appUrl" logs a warning and keeps its default, while
    // a good "storageBucket" still applies and the load returns true.
    auto take = [&](const char* key, std::string& field) {
        if (auto it = j.find(key); it != j.end()) {
            if (it->is_string() && !it->get<std::string>().empty())
                field = it->get<std::string>();
            else
                engine::Debug::LogWarning(std::string("deployment setting ") + key +
                                          " is not a text; default kept");
        }
    };
    take("storageBucket", MY_STORAGE_BUCKET);
    take("appUrl", APP_URL);
    take("appHuaweiUrl", APP_HUWAWEI_URL);
    engine::Debug::Log("Deployment settings read from " + path);
    return true;
}

}  // namespace rubo
