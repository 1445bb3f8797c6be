# Every dependency is a Debian package; tools/install-deps.sh installs them.
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_ttf REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_mixer REQUIRED IMPORTED_TARGET SDL2_mixer)
# The window test moves the X server's own pointer (XTEST); its headers are needed to build.
pkg_check_modules(XTST REQUIRED x11 xtst)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# librsvg and cairo render the SVG drawings. Only their headers are used at build time:
# the engine opens the libraries when it renders its first drawing (SvgLibrary.h).
pkg_check_modules(RSVG REQUIRED librsvg-2.0 cairo)
find_package(box2d REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(httplib::httplib ALIAS PkgConfig::HTTPLIB)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
