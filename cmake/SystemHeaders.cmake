# cmake -DDIR=<folder> -P SystemHeaders.cmake
#
# Hashes what the headers that DIR/system-headers.txt names hold into DIR/system-headers.sum, which the precompiled
# header depends on. The sum is written only when it changes, so that only then is the header built again.
file(STRINGS ${DIR}/system-headers.txt headers)
set(held)
foreach(header IN LISTS headers)
    if(EXISTS ${header})
        file(SHA256 ${header} hash)
    else()
        set(hash gone)
    endif()
    string(APPEND held "${hash} ${header}\n")
endforeach()
string(SHA256 held "${held}")
set(old)
if(EXISTS ${DIR}/system-headers.sum)
    file(READ ${DIR}/system-headers.sum old)
endif()
if(NOT old STREQUAL "${held}\n")
    file(WRITE ${DIR}/system-headers.sum "${held}\n")
endif()
