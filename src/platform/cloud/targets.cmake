# The cloud layer and the platform kits (included from src/CMakeLists.txt).
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(PQ REQUIRED IMPORTED_TARGET libpq)
find_package(nlohmann_json REQUIRED)
rubo_library(rubo_cloud platform/cloud DEPS rubo_engine PkgConfig::SQLITE3 PkgConfig::SODIUM PkgConfig::PQ PkgConfig::CURL nlohmann_json::nlohmann_json)
# The kits stand on the engine alone. The identity kits sign the provider tokens that the
# embedded backend verifies, with its key: they are the one kit on top of the cloud layer.
file(GLOB _kit_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/kits/*.cpp)
list(REMOVE_ITEM _kit_srcs ${CMAKE_CURRENT_SOURCE_DIR}/platform/kits/identity_kits.cpp)
add_library(rubo_kits STATIC ${_kit_srcs})
target_include_directories(rubo_kits PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(rubo_kits PUBLIC rubo_engine PkgConfig::CURL PkgConfig::SODIUM PRIVATE rubo_warnings)
add_library(rubo_identity_kits STATIC ${CMAKE_CURRENT_SOURCE_DIR}/platform/kits/identity_kits.cpp)
target_link_libraries(rubo_identity_kits PUBLIC rubo_kits rubo_cloud PRIVATE rubo_warnings)
# The networked cloud service (rubo-cloud serve) on cpp-httplib.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
rubo_library(rubo_cloud_service platform/cloud_service DEPS rubo_cloud PkgConfig::HTTPLIB)
