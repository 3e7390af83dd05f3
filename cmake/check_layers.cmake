# Checks that no source includes a header from a folder above its own layer; run by ctest as
#   cmake -DSOURCE_DIR=<top of the tree> -P cmake/check_layers.cmake
# Each folder may include its own headers and those of the folders listed for it. The game's layers build
# on one another in this order: engine, framework, data, services, gameplay, economy, ui, startup, content,
# app. The window backend (engine/gl) sits on the engine, the browser backend (engine/browser) on both;
# the engine never includes them.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: pass -DSOURCE_DIR=<top of the tree>")
endif()

set(order engine framework data services gameplay economy ui startup content)
set(below "")
foreach(layer IN LISTS order)
  set(allowed_${layer} ${below})
  list(APPEND below ${layer})
endforeach()
set(allowed_engine_gl engine)
# The programs share their command-line reader (cli/, standard library only). The server checks its table
# by the game's own rule (data/balance_table_check.h, standard library only), compiled into it.
set(allowed_cli "")
set(allowed_engine_browser engine engine_gl)
set(allowed_app ${below} engine_gl engine_browser packaging cli)
set(allowed_sim ${below} cli)
set(allowed_packaging "")
set(allowed_server cli data)

set(checked ${order} engine_gl engine_browser app sim packaging server cli)
set(faults 0)
foreach(folder IN LISTS checked)
  if(folder STREQUAL "engine_gl")
    set(dir engine/gl)
  elseif(folder STREQUAL "engine_browser")
    set(dir engine/browser)
  else()
    set(dir ${folder})
  endif()
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
  foreach(file IN LISTS files)
    if(folder STREQUAL "engine" AND file MATCHES "^engine/(gl|browser)/")
      continue()  # checked as engine_gl or engine_browser
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/([^\"]*)\".*$" "\\1;\\2" parts "${line}")
      list(GET parts 0 target)
      list(GET parts 1 rest)
      set(included "${target}/${rest}")
      if(target STREQUAL "engine" AND rest MATCHES "^gl/")
        set(target engine_gl)
      elseif(target STREQUAL "engine" AND rest MATCHES "^browser/")
        set(target engine_browser)
      endif()
      if(target STREQUAL folder OR target IN_LIST allowed_${folder})
        continue()
      endif()
      message("${file}: includes \"${included}\", above or beside its layer '${folder}' "
              "(it may use: ${allowed_${folder}})")
      math(EXPR faults "${faults} + 1")
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "check_layers: ${faults} include(s) against the layer order; move the code down a "
                      "layer, or reach upward through an event or an injected callback")
endif()
message(STATUS "check_layers: every include keeps to the layer order")
