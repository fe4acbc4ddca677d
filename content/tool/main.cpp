// rubo-content: builds the content catalog (content/catalog) into the storage tree the app
// downloads, and publishes it into an embedded cloud folder.
//
//   rubo-content build --out DIR [--catalog DIR]
//   rubo-content publish [--cloud DIR] [--bucket NAME] [--catalog DIR] [--cloud-tool PATH]
//   rubo-content default-cloud
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/tool/catalog.h"
#include "content/tool/publish.h"
#include "platform/engine/log.h"

namespace fs = std::filesystem;

namespace {

// Goes to stderr with exit status 2, which sets wrong usage apart from failed work, where the
// status is 1.
const char* kUsage = R"(usage: rubo-content COMMAND [OPTIONS]
  build --out DIR          write the storage tree and catalog.json into DIR
  publish                  build into a temporary folder and publish it into a cloud folder
      --cloud DIR          the cloud folder (default $RUBO_CLOUD or <user data home>/rubo-cloud)
      --bucket NAME        store the files in this bucket and make it the cloud's bucket
      --cloud-tool PATH    the rubo-cloud tool (default: beside rubo-content)
  default-cloud            print the default cloud folder
  --catalog DIR            the catalog sources (default: the repository's content/catalog)
)";

int Fail(const std::string& message) {
    std::fprintf(stderr, "rubo-content: %s\n", message.c_str());
    return 1;
}

// /proc/self/exe is the Linux link to the running program, so the folder is found whatever the
// working directory. If the link cannot be read, "." makes the default tool "./rubo-cloud".
std::string SelfFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

bool Load(const std::string& folder, content_tool::Catalog& catalog) {
    std::vector<std::string> errors;
    if (content_tool::LoadCatalog(folder, catalog, errors)) return true;
    // Messages start with a path relative to the catalog folder, so putting the folder in front
    // gives one that can be opened, as in DIR/items/x.json.
    for (const auto& e : errors)
        std::fprintf(stderr, "rubo-content: %s/%s\n", folder.c_str(), e.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetStderrEnabled(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return std::fputs(kUsage, stderr), 2;
    const std::string command = args[0];
    // Defaults are set first and options overwrite them. An empty out or bucket means the option
    // was not given.
    std::string out, cloudFolder = content_tool::DefaultCloudFolder(), bucket;
    std::string catalogFolder = RUBO_CATALOG_DIR;
    std::string tool = (fs::path(SelfFolder()) / "rubo-cloud").string();
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option in last place has no value, matches no branch and ends in the usage text.
        bool hasValue = i + 1 < args.size();
        if (a == "--out" && hasValue)
            out = args[++i];
        else if (a == "--cloud" && hasValue)
            cloudFolder = args[++i];
        else if (a == "--bucket" && hasValue)
            bucket = args[++i];
        else if (a == "--catalog" && hasValue)
            catalogFolder = args[++i];
        else if (a == "--cloud-tool" && hasValue)
            tool = args[++i];
        else
            return std::fputs(kUsage, stderr), 2;
    }

    // Needs no catalog, so it is answered before loading, which could fail.
    if (command == "default-cloud") return std::printf("%s\n", cloudFolder.c_str()), 0;
    if (command != "build" && command != "publish") return std::fputs(kUsage, stderr), 2;

    content_tool::Catalog catalog;
    if (!Load(catalogFolder, catalog)) return 1;
    std::vector<content_tool::StagedFile> files;
    std::string error;

    if (command == "build") {
        if (out.empty()) return std::fputs(kUsage, stderr), 2;
        if (!content_tool::BuildStagingTree(catalog, out, files, error)) return Fail(error);
        // The + 1 counts catalog.json, which files leaves out.
        std::printf("rubo-content: %zu items, %zu files written to %s\n", catalog.items.size(),
                    files.size() + 1, out.c_str());
        return 0;
    }

    // Tested before the build, so a bad name fails before any picture is drawn or speech made.
    if (!bucket.empty() && !content_tool::IsSafeBucketName(bucket))
        return Fail("unsafe bucket name \"" + bucket + "\"");
    // mkdtemp replaces the X's in place, so this must be a writable array, not a pointer to a
    // literal.
    char pattern[] = "/tmp/rubo-content-XXXXXX";
    if (!mkdtemp(pattern)) return Fail("cannot make a temporary folder");
    std::string staging = pattern;
    bool ok = content_tool::BuildStagingTree(catalog, staging, files, error);
    if (ok) {
        content_tool::CloudToolOperator cloud(tool, cloudFolder);
        // files points into the staging folder, so the folder must last until Publish returns.
        ok = content_tool::Publish(catalog, files, cloud, {bucket}, error);
    }
    // Cleanup runs before ok is tested, so it covers success and failure alike. Its own error is
    // ignored and cannot replace the message in error.
    std::error_code ec;
    fs::remove_all(staging, ec);
    if (!ok) return Fail(error);
    std::printf("rubo-content: published %zu items (%zu files) into %s\n", catalog.items.size(),
                files.size(), cloudFolder.c_str());
    return 0;
}
