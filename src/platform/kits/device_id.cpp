/*
 * Reads a 32-character identifier from a file in the data directory, or makes one from random
 * bytes and stores it there. A mutex serialises threads, exclusive creation settles a race between
 * processes, and after three failed attempts the caller gets an empty string.
 */
#include "platform/kits/device_id.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <fstream>
#include <mutex>

#include "platform/engine/application.h"

namespace kits {

std::string SystemInfo::deviceUniqueIdentifier() {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::string file = engine::Application::DataFile("device_id");
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::ifstream in(file);
        std::string id;
        std::getline(in, id);
        if (id.size() == 32) return id;
        if (sodium_init() < 0) return "";
        unsigned char raw[16];
        randombytes_buf(raw, sizeof raw);
        char hex[33];
        // Each byte becomes two hex digits, so 16 bytes give the 32 characters tested above, plus
        // a terminating zero.
        sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
        // Exclusive create: a second process starting at the same moment reads the winner's id.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            if (!in.is_open()) {
                ::usleep(1000);
                continue;
            }
            // An unreadable id file: replace it.
            std::remove(file.c_str());
            continue;
        }
        bool ok = ::write(fd, hex, 32) == 32;
        ::close(fd);
        if (ok) return hex;
    }
    return "";
}

}  // namespace kits
