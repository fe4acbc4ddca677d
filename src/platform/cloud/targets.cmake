# The cloud layer and the platform kits (included from src/CMakeLists.txt).
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(nlohmann_json REQUIRED)
rubo_library(rubo_cloud platform/cloud DEPS rubo_engine PkgConfig::SQLITE3 PkgConfig::SODIUM nlohmann_json::nlohmann_json)
rubo_library(rubo_kits platform/kits DEPS rubo_engine rubo_cloud PkgConfig::CURL PkgConfig::SODIUM)
