# The libraries of the browser build. The toolchain keeps its own system root, so the host's packages
# are not found there; the header-only ones the engine uses (nlohmann-json, glm, stb) are taken from the
# host's include folder through a folder of links to just them, never the whole of /usr/include, whose C
# headers are not the toolchain's. Threads and cpp-httplib have no place in a page: web requests go
# through the browser (engine/browser/fetch_transport.cpp).
set(LANDMARKS_HOST_INCLUDE "/usr/include" CACHE PATH "Where the host's header-only libraries are")
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(library nlohmann glm stb)
  if(NOT EXISTS "${LANDMARKS_HOST_INCLUDE}/${library}")
    message(FATAL_ERROR "${LANDMARKS_HOST_INCLUDE}/${library} is missing (scripts/deps.sh installs it)")
  endif()
  file(CREATE_LINK "${LANDMARKS_HOST_INCLUDE}/${library}" "${host_headers}/${library}" SYMBOLIC)
endforeach()
add_library(landmarks_host_headers INTERFACE)
target_include_directories(landmarks_host_headers SYSTEM INTERFACE "${host_headers}")
# The names the desktop's packages give these targets, so the engine's CMake reads the same in both.
add_library(nlohmann_json::nlohmann_json ALIAS landmarks_host_headers)
add_library(glm::glm ALIAS landmarks_host_headers)
add_library(landmarks_stb ALIAS landmarks_host_headers)
add_library(landmarks_no_library INTERFACE)
add_library(PkgConfig::HTTPLIB ALIAS landmarks_no_library)
add_library(Threads::Threads ALIAS landmarks_no_library)

# C++20 coroutines are still "experimental" in this library (engine/coroutine.h), which the compiler
# warns about at every coroutine, and their hand-over from one routine to the next is a tail call, which
# WebAssembly has as a feature of its own; exceptions are WebAssembly's own too. Browsers run both
# natively. The library's floating-point to_chars and from_chars are missing: float_charconv.h adds them
# to every source.
add_compile_options(-Wno-deprecated-experimental-coroutine -fwasm-exceptions -mtail-call
  "SHELL:-include ${PROJECT_SOURCE_DIR}/engine/browser/float_charconv.h")
add_link_options(-fwasm-exceptions -mtail-call)
