// rubo-art: draws the pictures listed in text files into a folder of PNG files, and writes each
// vector picture (content none, svg or robot) as an SVG document beside its PNG, which the app
// loads first and draws at any size.
//
//   rubo-art --out build/generated/art content/art/pictures.txt [more lists...]
//
// Exits non-zero (naming the file and line, or the picture and its svg file) when a list has a
// malformed line, an svg file is missing or malformed, or a picture cannot be written, so a
// broken list fails the build.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/picture.h"
#include "platform/engine/assets/image_codec.h"
#include "platform/engine/file.h"
#include "platform/engine/log.h"

int main(int argc, char** argv) {
    std::string out;
    std::vector<std::string> lists;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            lists.push_back(arg);
    }
    if (out.empty() || lists.empty()) {
        std::fprintf(stderr, "usage: rubo-art --out FOLDER LIST...\n");
        return 2;
    }
    engine::Debug::SetStderrEnabled(false);
    int failures = 0, written = 0;
    for (const auto& listPath : lists) {
        auto text = engine::File::ReadAllText(listPath);
        if (!text) {
            std::fprintf(stderr, "%s: cannot read\n", listPath.c_str());
            ++failures;
            continue;
        }
        art::PictureList list = art::ParsePictureList(*text);
        for (const auto& e : list.errors)
            std::fprintf(stderr, "%s: %s\n", listPath.c_str(), e.c_str());
        failures += static_cast<int>(list.errors.size());
        for (const auto& spec : list.pictures) {
            std::string error;
            auto texture = art::RenderPicture(spec, &error);
            if (!texture) {
                std::fprintf(stderr, "%s: picture %s: %s\n", listPath.c_str(), spec.name.c_str(),
                             error.c_str());
                ++failures;
                continue;
            }
            const std::filesystem::path base = std::filesystem::path(out) / spec.name;
            std::string path = base.string() + ".png";
            const std::string document =
                art::IsVectorPicture(spec) ? art::PictureSvgDocument(spec) : std::string();
            // A picture that stopped being vector art must not leave its old document first
            // in the app's search.
            std::error_code ec;
            if (document.empty()) std::filesystem::remove(base.string() + ".svg", ec);
            if (!engine::SaveTextureAsPNG(*texture, path) ||
                (!document.empty() &&
                 !engine::File::WriteAllBytes(base.string() + ".svg",
                                              engine::Bytes(document.begin(), document.end())))) {
                std::fprintf(stderr, "%s: cannot write\n", path.c_str());
                ++failures;
                continue;
            }
            ++written;
        }
    }
    std::printf("rubo-art: %d pictures written to %s\n", written, out.c_str());
    return failures ? 1 : 0;
}
