# A precompiled header that other targets reuse. It holds only headers from outside the project, so it never goes stale.
function(velora_precompiled_header name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    list(TRANSFORM ARGN REPLACE "(.+)" "<\\1>" OUTPUT_VARIABLE headers)
    target_precompile_headers(${name} PRIVATE ${headers})
    if(VELORA_CCACHE)
        # A precompiled header records the absolute path of its build, so its bytes differ between two checkouts and
        # ccache would miss in all but one. What it is made of is the same in each: ccache hashes this in its place.
        string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
        file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum CONTENT
            "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}\n${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}\n${headers}\n")
    endif()
endfunction()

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
