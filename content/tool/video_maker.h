// Videos made at content-build time: slides drawn with the picture toolkit, a strip that
// grows as the video plays, and the narration spoken by espeak-ng, encoded with the ffmpeg
// command (MPEG-4 picture, AAC sound, the title in the container) into one small .mp4 file.
#pragma once

#include <string>
#include <vector>

#include "content/art/picture.h"

namespace content_tool {

struct VideoSource {
    std::vector<art::PictureSpec> slides;  // shown in turn for equal shares of the length
    std::string narration;                 // Arabic text spoken over the slides
    int width = 640, height = 360, frameRate = 10;
};

// Writes the video to `outFile`; false (with `error`) when a slide, the narration or ffmpeg
// fails (the Debian package ffmpeg provides the command).
bool Make_Video(const VideoSource& source, const std::string& title, const std::string& outFile,
                std::string& error);

}  // namespace content_tool
