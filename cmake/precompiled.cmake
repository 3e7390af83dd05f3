# Precompiled headers: the standard, glm, engine and GoogleTest headers that nearly every source includes
# are parsed once instead of once per file; parsing them was most of a test build's time. A precompiled
# header is large (a hundred megabytes with the sanitizers), so targets with the same flags share one.
option(LANDMARKS_PCH "Precompile the headers that most sources include" ON)

# landmarks_precompile(target [ENGINE] [GTEST]): its own precompiled header; ENGINE adds the engine's main
# header, GTEST GoogleTest's. landmarks_precompile(target REUSE other): the one `other` made.
function(landmarks_precompile target)
  if(NOT LANDMARKS_PCH)
    return()
  endif()
  cmake_parse_arguments(PCH "ENGINE;GTEST" "REUSE" "" ${ARGN})
  if(PCH_REUSE)
    target_precompile_headers(${target} REUSE_FROM ${PCH_REUSE})
    return()
  endif()
  set(headers <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <string_view>
      <vector> <glm/glm.hpp>)
  if(PCH_ENGINE)
    list(APPEND headers ${PROJECT_SOURCE_DIR}/engine/engine.h)
  endif()
  if(PCH_GTEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
