set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# -fPIC for programs too, so that one precompiled header serves every target.
add_compile_options(-fPIC -pthread -fno-semantic-interposition -Wall -Wextra -Werror)
# A node class often has an init with arguments, which hides the plain virtual one on purpose.
add_compile_options(-Wno-overloaded-virtual)
# Debian 12's std::stable_sort calls a function that its own library marks as deprecated.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-pthread)

# A toolchain file may name another linker.
if(NOT VELORA_LINKER)
    find_program(VELORA_MOLD mold)
    if(VELORA_MOLD)
        add_link_options(-fuse-ld=mold)
    endif()
endif()

find_program(VELORA_CCACHE ccache)
if(VELORA_CCACHE)
    # The sloppiness is what ccache needs to cache code that uses a precompiled header. Two checkouts share the cache:
    # the precompiled header is hashed by what it is made of (see Layers.cmake).
    set(CMAKE_CXX_COMPILER_LAUNCHER /usr/bin/env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 ${VELORA_CCACHE})
    # Named to the driver, the header is a path that ccache knows to make relative; the driver finds the .pch beside it.
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp" -fdebug-compilation-dir=.)
endif()

# Debian's own interpreter has the packaged modules; another may come first on PATH.
set(VELORA_PYTHON /usr/bin/python3 CACHE FILEPATH "The Python that builds and serves the sample")
