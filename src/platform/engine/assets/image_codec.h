// Image decoding (PNG, JPEG) into Texture2D and PNG encoding, and picture files.
//
// Texture rows are stored bottom-up (pixel (0, 0) is the bottom-left), image files top-down:
// the codec flips rows both ways. Pixels are copied without colour management, so a pure
// colour in the file reads back exactly (255 -> 1.0f).
//
// The functions keep no state: they may run on worker threads (a download decoding a
// thumbnail), as long as the texture they fill is not in use elsewhere meanwhile.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/async_operation.h"
#include "platform/engine/file.h"
#include "platform/engine/texture.h"

namespace engine {

// What a picture may claim in its header; more is refused before any pixel memory is
// allocated. The app's pictures are thumbnails, screenshots, captures and game art: none
// comes near 16 million pixels.
struct ImageLimits {
    static constexpr int maxSide = 16384;
    static constexpr size_t maxPixels = size_t{4096} * 4096;
    // Memory the JPEG decoder may hold beside the pixels (a progressive picture keeps every
    // coefficient until its last scan).
    static constexpr size_t maxJpegWorkBytes = size_t{160} << 20;
    // Scans of a progressive JPEG: real pictures have about ten; each scan walks the whole
    // picture, so thousands of empty ones only cost time.
    static constexpr int maxJpegScans = 100;
    // Deflate packs at most about 1032 bytes into one: a PNG too short to hold the pixels its
    // header claims is refused at once.
    static constexpr size_t maxPngRatio = 1100;
};

enum class ImageFormat { Unknown, Png, Jpeg };
ImageFormat DetectImageFormat(const uint8_t* data, size_t size);

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<Color32> pixels;  // bottom row first
};

// Decodes PNG or JPEG bytes (told apart by their signature). Empty on corrupt, truncated,
// unsupported or oversized data (a JPEG with any warning of corrupt data counts as corrupt);
// the reason is written to `error` when given.
std::optional<DecodedImage> DecodeImage(const uint8_t* data, size_t size,
                                        std::string* error = nullptr);

// Replaces the texture's size and pixels with the decoded picture and marks it changed.
// On bad data returns false and leaves the texture exactly as it was.
bool LoadImage(Texture2D& texture, const uint8_t* data, size_t size);
inline bool LoadImage(Texture2D& texture, const Bytes& bytes) {
    return LoadImage(texture, bytes.data(), bytes.size());
}
// A new texture named `name`, or nullptr on bad data. Bytes of an SVG document give a texture
// at the document's size that keeps the art for drawing at other sizes (render/svg);
// DecodeImage and the asynchronous decoding take PNG and JPEG only.
std::shared_ptr<Texture2D> TextureFromBytes(const Bytes& bytes, const std::string& name = {});

// Decodes on a worker thread, so a large or hostile picture never holds up a frame; the
// request completes on the main thread with the texture, or with none and the reason.
class ImageDecodeRequest : public AsyncOperation {
public:
    std::shared_ptr<Texture2D> texture;
    std::string error;
};
std::shared_ptr<ImageDecodeRequest> DecodeImageAsync(Bytes bytes, std::string name = {});

// 8-bit RGBA PNG of the texture. Never empty for a valid texture.
Bytes EncodeToPNG(const Texture2D& texture);

// Reads and decodes a picture file; nullptr (and a log line) when missing or bad.
std::shared_ptr<Texture2D> LoadTextureFile(const std::string& path);
// Encodes the texture as PNG and writes it (atomically, as File::WriteAllBytes).
bool SaveTextureAsPNG(const Texture2D& texture, const std::string& path);

}  // namespace engine
