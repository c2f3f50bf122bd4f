# Looks up the Debian packages the engine links. scripts/setup-deps installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(PostgreSQL REQUIRED)
pkg_check_modules(CRYPTOPP REQUIRED IMPORTED_TARGET libcrypto++)
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(LIBBSON REQUIRED IMPORTED_TARGET libbson-1.0)
pkg_check_modules(LIBCURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(ODBC REQUIRED IMPORTED_TARGET odbc)
pkg_check_modules(LIBSSH REQUIRED IMPORTED_TARGET libssh)
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
find_path(RAPIDXML_INCLUDE_DIR rapidxml/rapidxml.hpp REQUIRED)

add_library(corelline_deps INTERFACE)
target_include_directories(corelline_deps SYSTEM INTERFACE
  ${RAPIDJSON_INCLUDE_DIR} ${RAPIDXML_INCLUDE_DIR} ${PostgreSQL_INCLUDE_DIRS})
target_link_libraries(corelline_deps INTERFACE
  PostgreSQL::PostgreSQL PkgConfig::CRYPTOPP PkgConfig::LIBXML2 PkgConfig::LIBBSON
  PkgConfig::LIBCURL PkgConfig::ZLIB PkgConfig::ODBC PkgConfig::LIBSSH Threads::Threads ${CMAKE_DL_LIBS})

find_package(GTest)

# The keychain's Secret Service client; GLib's headers stay inside platform/keychain's sources.
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
target_link_libraries(corelline_deps INTERFACE PkgConfig::LIBSECRET)
