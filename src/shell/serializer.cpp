#include "shell/serializer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/log.h"
#include "shell/constants.h"

namespace fs = std::filesystem;

namespace rubo {

namespace {
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

void Serializer::Save(const std::string& filename, const SerializedMap& data) {
    const std::string path = Constants::PathToPersistentDataPathUriString(filename);
    const std::string temp = path + ".tmp";
    const std::string text = data.dump();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + filename + ": " + std::strerror(errno));
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (ok) err = errno;
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot write " + filename + ": " + std::strerror(err));
    }
}

std::optional<SerializedMap> Serializer::Load(const std::string& filename) {
    const std::string path = Constants::PathToPersistentDataPathUriString(filename);
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("cannot read " + filename);
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    SerializedMap map = SerializedMap::parse(buffer.str(), nullptr, false);
    if (map.is_discarded() || !map.is_object()) {
        engine::Debug::LogError("file " + filename + " does not hold a serialised map");
        return std::nullopt;
    }
    return map;
}

bool Serializer::Exists(const std::string& filename) {
    std::error_code ec;
    return fs::exists(Constants::PathToPersistentDataPathUriString(filename), ec);
}

bool Serializer::Delete(const std::string& filename) {
    std::error_code ec;
    return fs::remove(Constants::PathToPersistentDataPathUriString(filename), ec);
}

}  // namespace rubo
