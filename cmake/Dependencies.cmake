find_package(PkgConfig REQUIRED)
# ./run and ./check install what the list names before they build, so a changed list sets the build up again and the
# look-ups below find what was added.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/packages.txt)
if(CMAKE_CROSSCOMPILING)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/packages-arm64.txt)
endif()
# So does any change of what is installed, which finds the libraries and headers anew.
if(EXISTS /var/lib/dpkg/status)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS /var/lib/dpkg/status)
endif()

pkg_check_modules(LIBRARY REQUIRED IMPORTED_TARGET
    luajit libcurl zlib minizip glesv2 libpng libjpeg libtiff-4)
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

# The XML parser reads an element by calling itself for each element inside it. It is linked from its static copy
# with its parse of one element wrapped by the linker, so that each element's parse passes through the bound of
# platform/engine/base/XmlNesting.cpp first; the parser calls that parse only through the element's table of virtual
# functions, which lies in another of its objects, where the wrap takes hold. libvelora.so keeps the copy's names to
# itself.
pkg_check_modules(TINYXML REQUIRED tinyxml)
find_library(TINYXML_STATIC NAMES libtinyxml.a HINTS ${TINYXML_LIBDIR} REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TINYXML_STATIC})
target_include_directories(velora_dependencies SYSTEM INTERFACE ${TINYXML_INCLUDE_DIRS})
target_link_libraries(velora_dependencies INTERFACE ${TINYXML_STATIC})
target_link_options(velora_dependencies INTERFACE
    LINKER:--wrap=_ZN12TiXmlElement5ParseEPKcP16TiXmlParsingData13TiXmlEncoding)

# The archive library, linked from a copy whose memory calls are the budgeted ones of
# velorasoft/core/archive/ArchiveMemory.cpp: it believes the counts that an archive declares. The LZMA library, which
# takes the dictionary that an archive declares, is copied the same way, and under names of its own, so that the other
# libraries that use it keep theirs. libvelora.so keeps the copies' names to itself.
pkg_check_modules(ARCHIVE REQUIRED libarchive)
find_library(ARCHIVE_STATIC NAMES libarchive.a HINTS ${ARCHIVE_LIBDIR} REQUIRED)
find_library(LZMA_STATIC NAMES liblzma.a HINTS ${ARCHIVE_LIBDIR} REQUIRED)
set(VELORA_ARCHIVE ${PROJECT_BINARY_DIR}/libvelora_archive.a)
set(VELORA_LZMA ${PROJECT_BINARY_DIR}/libvelora_lzma.a)
execute_process(COMMAND ${CMAKE_NM} --defined-only --extern-only --format=posix ${LZMA_STATIC}
    OUTPUT_VARIABLE lzma_listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "lzma_[A-Za-z0-9_]+ [A-Z] " lzma_names "${lzma_listing}")
list(REMOVE_DUPLICATES lzma_names)
set(lzma_renames)
foreach(name IN LISTS lzma_names)
    string(REGEX REPLACE " .*" "" name "${name}")
    string(APPEND lzma_renames "${name} vl_${name}\n")
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/lzma.renames "${lzma_renames}")
set(renamed --redefine-syms=${PROJECT_BINARY_DIR}/lzma.renames)
foreach(call malloc calloc realloc free strdup)
    list(APPEND renamed --redefine-sym ${call}=vl_archive_${call})
endforeach()
execute_process(COMMAND ${CMAKE_OBJCOPY} ${renamed} ${ARCHIVE_STATIC} ${VELORA_ARCHIVE} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_OBJCOPY} ${renamed} ${LZMA_STATIC} ${VELORA_LZMA} COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARCHIVE_STATIC} ${LZMA_STATIC})
target_include_directories(velora_dependencies SYSTEM INTERFACE ${ARCHIVE_INCLUDE_DIRS})
target_link_libraries(velora_dependencies INTERFACE ${VELORA_ARCHIVE} ${VELORA_LZMA})
# What the copies' own libraries are. Those without a development link are of parts that nothing here calls.
list(REMOVE_ITEM ARCHIVE_STATIC_LIBRARIES archive lzma)
foreach(name IN LISTS ARCHIVE_STATIC_LIBRARIES)
    find_library(ARCHIVE_USES_${name} ${name})
    if(ARCHIVE_USES_${name})
        target_link_libraries(velora_dependencies INTERFACE ${ARCHIVE_USES_${name}})
    endif()
endforeach()

pkg_check_modules(HOST REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer alsa freetype2 libcrypto)
# Their feature-test macros would clash with the precompiled header.
set_target_properties(PkgConfig::HOST PROPERTIES INTERFACE_COMPILE_OPTIONS "")
