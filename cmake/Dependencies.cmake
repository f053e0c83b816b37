find_package(PkgConfig REQUIRED)

pkg_check_modules(LIBRARY REQUIRED IMPORTED_TARGET
    luajit libcurl zlib minizip libarchive tinyxml glesv2 libpng libjpeg libtiff-4)
find_library(TOLUA_LIBRARY tolua++5.1 REQUIRED)
find_library(SIMPLEINI_LIBRARY simpleini)
find_path(JNI_INCLUDE_DIR jni.h HINTS ENV JAVA_HOME /usr/lib/jvm/default-java PATH_SUFFIXES include REQUIRED)

# What libvelora.so links. No window, audio or font library: those belong to the host.
add_library(velora_dependencies INTERFACE)
target_include_directories(velora_dependencies SYSTEM INTERFACE ${JNI_INCLUDE_DIR} ${JNI_INCLUDE_DIR}/linux)
target_link_libraries(velora_dependencies INTERFACE ${TOLUA_LIBRARY} PkgConfig::LIBRARY)
if(SIMPLEINI_LIBRARY)
    target_link_libraries(velora_dependencies INTERFACE ${SIMPLEINI_LIBRARY})
endif()

pkg_check_modules(HOST REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer alsa freetype2 libcrypto)
# Their feature-test macros would clash with the precompiled header.
set_target_properties(PkgConfig::HOST PROPERTIES INTERFACE_COMPILE_OPTIONS "")
