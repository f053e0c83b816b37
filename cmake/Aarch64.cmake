# Builds for the 64-bit ARM of phones with the desktop's clang, against Debian's arm64 packages: the C and C++ libraries
# and every dependency installed beside the desktop's own (dpkg's multiarch), in /usr/lib/aarch64-linux-gnu. The
# programs run under qemu's user-mode emulation. tools/setup.sh installs all of it; see docs/phones.md.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
# The desktop's binutils read only its own processor's objects.
set(CMAKE_AR llvm-ar-19)
set(CMAKE_RANLIB llvm-ranlib-19)
set(CMAKE_NM llvm-nm-19)
set(CMAKE_OBJCOPY llvm-objcopy-19)
set(CMAKE_READELF llvm-readelf-19)
# and its linker only its own. mold 1.10 fails on the branch thunks of a library this large, so lld links.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT -fuse-ld=lld-19)
endforeach()
set(VELORA_LINKER lld-19)

# The libraries of the packages that cannot be installed beside their desktop copies are unpacked here by
# tools/setup.sh, and come before the system's. Their programs are the desktop's.
set(VELORA_UNPACKED ${CMAKE_CURRENT_LIST_DIR}/../build/packages-arm64/usr)
cmake_path(NORMAL_PATH VELORA_UNPACKED)
# Without them the search would go on to the desktop's copies in /usr/lib, which only the link would refuse.
if(NOT EXISTS ${VELORA_UNPACKED}/lib)
    message(FATAL_ERROR "${VELORA_UNPACKED} is missing: ./check arm64 unpacks it there")
endif()
list(PREPEND CMAKE_LIBRARY_PATH ${VELORA_UNPACKED}/lib)

# pkg-config answers with the arm64 packages' own flags, never the desktop's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})

# Tests and generated programs run through the emulator, which finds the arm64 loader and libraries in their
# multiarch places.
find_program(VELORA_QEMU qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELORA_QEMU})
