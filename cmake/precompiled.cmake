# Precompiled headers: the standard, glm, engine and GoogleTest headers that nearly every source includes
# are parsed once per target instead of once per file; parsing them was most of a test build's time.
option(LANDMARKS_PCH "Precompile the headers that most sources include" ON)

# landmarks_precompile(target [ENGINE] [GTEST]): ENGINE adds the engine's main header, GTEST GoogleTest's.
function(landmarks_precompile target)
  if(NOT LANDMARKS_PCH)
    return()
  endif()
  cmake_parse_arguments(PCH "ENGINE;GTEST" "" "" ${ARGN})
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
