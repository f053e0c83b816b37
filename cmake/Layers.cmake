# A precompiled header that other targets reuse. It holds only headers from outside the project, which the project's
# changes never touch; a change of the installed packages does, and the header is built again (below).
function(velora_precompiled_header name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    list(TRANSFORM ARGN REPLACE "(.+)" "<\\1>" OUTPUT_VARIABLE headers)
    target_precompile_headers(${name} PRIVATE ${headers})
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
        return()
    endif()

    # dpkg gives an installed file its package's time, older than a header built before the package was upgraded, so
    # the time of a header says nothing. What they hold does: the headers that go into this one are listed here, and
    # every build hashes them, which makes the precompiled header anew when that changes.
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
    if(CMAKE_CXX_COMPILER_TARGET)
        list(PREPEND flags --target=${CMAKE_CXX_COMPILER_TARGET})
    endif()
    list(TRANSFORM headers REPLACE "(.+)" "#include \\1\n" OUTPUT_VARIABLE includes)
    string(JOIN "" includes ${includes})
    file(CONFIGURE OUTPUT ${dir}/system-headers.hxx CONTENT "${includes}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -std=c++${CMAKE_CXX_STANDARD} -x c++-header -M
            -MF ${dir}/system-headers.d ${dir}/system-headers.hxx
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(READ ${dir}/system-headers.d listed)
    string(REGEX REPLACE "\\\\\n" " " listed "${listed}")
    string(REGEX REPLACE "^[^:]*: *" "" listed "${listed}")
    string(REGEX REPLACE "[ \t\n]+" ";" listed "${listed}")
    list(FILTER listed EXCLUDE REGEX "^$|system-headers.hxx$")
    list(JOIN listed "\n" listed)
    file(CONFIGURE OUTPUT ${dir}/system-headers.txt CONTENT "${listed}\n")

    add_custom_command(OUTPUT ${dir}/system-headers.checked BYPRODUCTS ${dir}/system-headers.sum
        COMMAND ${CMAKE_COMMAND} -DDIR=${dir} -P ${VELORA_CMAKE_DIR}/SystemHeaders.cmake
        COMMENT "Reading the system headers of ${name}" VERBATIM)
    set_source_files_properties(${dir}/system-headers.checked PROPERTIES SYMBOLIC TRUE)
    target_sources(${name} PRIVATE ${dir}/system-headers.checked)
    set_source_files_properties(${dir}/cmake_pch.hxx.cxx PROPERTIES OBJECT_DEPENDS ${dir}/system-headers.sum)

    if(VELORA_CCACHE)
        # A precompiled header records the absolute path of its build, so its bytes differ between two checkouts and
        # ccache would miss in all but one. What it is made of is the same in each: ccache hashes this in its place,
        # and the headers that went into it from the dependencies that the compiler lists for each object.
        file(CONFIGURE OUTPUT ${dir}/cmake_pch.hxx.pch.sum CONTENT
            "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}\n${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}\n${headers}\n")
    endif()
endfunction()
set(VELORA_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

set(VELORA_STANDARD_HEADERS
    algorithm array atomic chrono cmath cstdint cstdio cstdlib cstring deque functional list map memory mutex optional
    set span string string_view unordered_map unordered_set utility variant vector)
velora_precompiled_header(velora_pch ${VELORA_STANDARD_HEADERS})

# velora_layer(<name> FOLDERS <folder>... USES <target>... [PCH <target>])
#
# An object library of every source below the folders. Includes are written from the project's root, but the root is on
# no include path: the layer gets a directory of links to its own folders, so an include that points up does not compile.
# <name>_headers carries the include paths and system libraries without the objects.
function(velora_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "PCH" "FOLDERS;USES")
    if(NOT layer_PCH)
        set(layer_PCH velora_pch)
    endif()

    set(view ${PROJECT_BINARY_DIR}/layers/${name})
    set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
    foreach(folder IN LISTS layer_FOLDERS)
        cmake_path(GET folder PARENT_PATH parent)
        file(MAKE_DIRECTORY ${view}/${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()

    add_library(${name}_headers INTERFACE)
    target_include_directories(${name}_headers INTERFACE ${view})
    foreach(used IN LISTS layer_USES)
        if(TARGET ${used}_headers)
            set(used ${used}_headers)
        endif()
        target_link_libraries(${name}_headers INTERFACE ${used})
    endforeach()

    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PUBLIC ${name}_headers)
    target_precompile_headers(${name} REUSE_FROM ${layer_PCH})
endfunction()
