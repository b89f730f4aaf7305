find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(for_game REQUIRED IMPORTED_TARGET fmt muparser libzip libcrypto simpleini icu-uc icu-i18n)
add_library(game_libraries INTERFACE)
target_link_libraries(game_libraries INTERFACE PkgConfig::for_game Threads::Threads)

# What only src/platform may include.
pkg_check_modules(for_platform REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf openal sndfile libcurl spdlog
    pocketsphinx espeak-ng openblas)
pkg_get_variable(speech_models pocketsphinx modeldir)
add_library(platform_libraries INTERFACE)
# The English voices are opened as they first speak.
target_link_libraries(platform_libraries INTERFACE PkgConfig::for_platform flite flite_usenglish flite_cmulex ${CMAKE_DL_LIBS})
target_compile_definitions(platform_libraries INTERFACE POCKETSPHINX_MODELS="${speech_models}")

pkg_check_modules(for_local_server REQUIRED IMPORTED_TARGET cpp-httplib sqlite3)
add_library(local_server_libraries INTERFACE)
target_link_libraries(local_server_libraries INTERFACE PkgConfig::for_local_server)
