// Saving pictures to the device's photo gallery: a Pictures folder with one folder per album.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kits {

class NativeGallery {
public:
    enum class Permission { Denied = 0, Granted = 1, ShouldAsk = 2 };

    // Writes `bytes` to <root>/<album>/<filename>. Every "{0}" of the file name is replaced
    // by the smallest number from 1 that names no existing file. Returns the permission
    // status; nothing is written unless it is Granted. `savedPath` receives the file written
    // ("" when nothing was, also for an album or file name that is not a plain name).
    static Permission SaveImageToGallery(const std::vector<uint8_t>& bytes,
                                         const std::string& album, const std::string& filename,
                                         std::string* savedPath = nullptr);

    // Default <user data home>/Pictures.
    static void SetRoot(std::string root);
    static std::string Root();
    // The status the user gave (default Granted).
    static void SetPermission(Permission permission);
    static Permission CheckPermission();
};

const char* PermissionName(NativeGallery::Permission p);

}  // namespace kits
