// Fuzzes decoding a picture (PNG or JPEG) from bytes.
#include <cstdint>

#include "platform/engine/assets/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::DecodeImage(data, size);
    return 0;
}
