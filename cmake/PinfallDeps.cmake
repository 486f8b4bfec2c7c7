# Third-party libraries, all from Debian packages (see deps/*.txt).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Bullet REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED SDL2_mixer)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(Boost 1.74 REQUIRED)  # header-only: Beast and Asio for the service's sockets

add_library(pinfall_bullet INTERFACE)
target_include_directories(pinfall_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(pinfall_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(pinfall_thirdparty INTERFACE)
target_link_libraries(pinfall_thirdparty INTERFACE
  nlohmann_json::nlohmann_json pinfall_bullet
  PkgConfig::SDL2 PkgConfig::GLES PkgConfig::FREETYPE PkgConfig::PNG
  PkgConfig::JPEG Threads::Threads ${CMAKE_DL_LIBS})
# libcurl and SDL2_mixer are loaded when first needed, by the HTTP client and by the sound device
# (see engine/net/HttpClient.cpp and engine/audio/MixerAudio.cpp): only their headers are used at
# build time.
target_include_directories(pinfall_thirdparty SYSTEM INTERFACE ${CURL_INCLUDE_DIRS} ${SDL2_MIXER_INCLUDE_DIRS})

# Debian builds cpp-httplib as a shared library (with its TLS and compression switches in the
# pkg-config flags); the service also needs the databases, hashing and PNG writing, and serves
# its sockets with Boost.Beast.
add_library(pinfall_server_deps INTERFACE)
target_link_libraries(pinfall_server_deps INTERFACE
  nlohmann_json::nlohmann_json Boost::headers PkgConfig::HTTPLIB PkgConfig::SQLITE PkgConfig::LIBPQ PkgConfig::OPENSSL
  PkgConfig::PNG Threads::Threads)
