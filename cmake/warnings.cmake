# Warnings in our own code (errors with LANDMARKS_WERROR, as CI builds); third-party headers come in as
# system includes.
function(landmarks_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(LANDMARKS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Optimised GCC 12 builds report impossible overlaps inside std::string copies (-Wrestrict) and
    # uninitialised members inside std::regex's own std::function (-Wmaybe-uninitialized), and oversized
    # copies in the same std::string code (-Wstringop-overflow): known false
    # positives in its standard headers, not in our code.
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow -Wno-maybe-uninitialized)
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      # GCC 12 at -O2 also sees out-of-bounds offsets and over-reads in the memcpy of a string built from a
      # literal and a std::string ("x" + s), in char_traits.h; later versions, and -O1, do not.
      target_compile_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-Wno-array-bounds -Wno-stringop-overread>)
    endif()
  endif()
endfunction()
