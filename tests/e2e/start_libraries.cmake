# The libraries that the program loads before main runs, followed through their own dependencies,
# hold none of those it loads at their first use: libcurl and its TLS tree
# (src/foundation/platform/curl_library.h), libzip and the libcrypto it brings
# (src/spreadsheet/zip_library.h). Run by CTest: cmake -DPROGRAM=<program> -P start_libraries.cmake
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM "linux+elf")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL "objdump")
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${PROGRAM}" RESOLVED_DEPENDENCIES_VAR resolved
     UNRESOLVED_DEPENDENCIES_VAR unresolved)
list(LENGTH resolved count)
foreach(library IN LISTS resolved unresolved)
  if(library MATCHES "/lib(curl|zip|crypto)[^/]*$|^lib(curl|zip|crypto)")
    message(FATAL_ERROR "${PROGRAM} loads ${library} at start")
  endif()
endforeach()
message(STATUS "${count} libraries at start, libcurl, libzip and libcrypto not among them")
