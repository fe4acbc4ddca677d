#include <cstdio>
#include <cstring>
#include <string>

#include "platform/engine/engine_all.h"

int main(int argc, char** argv) {
    int frames = 0;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::stoi(argv[++i]);
    engine::FrameDriver driver;
    driver.Frames(frames);
    std::printf("rubo: ran %d frames\n", frames);
    return 0;
}
