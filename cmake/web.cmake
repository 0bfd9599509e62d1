# The build with emscripten (emcmake cmake): the core compiled to WebAssembly, for the driver and
# its tables under Node.js and for the page. Included by the root file before any target.

# The driver reports a wrong script with an exception; emscripten leaves catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# GoogleTest from Debian's sources, compiled here: the tables' find_package(GTest) takes these
# targets through the config file beside this one.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(GTest_DIR ${CMAKE_CURRENT_LIST_DIR}/web CACHE PATH "GoogleTest built from source" FORCE)

# zelmora_node_program(TARGET...): each runs under Node.js as a program does natively: the real
# files and standard streams, its exit status, the module inside the one .js file.
function(zelmora_node_program)
  foreach(target IN LISTS ARGN)
    set_property(TARGET ${target} APPEND PROPERTY LINK_OPTIONS
      -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1 -sENVIRONMENT=node)
  endforeach()
endfunction()

# Programs run at build time (the tables list their cases) run under the Node.js on PATH; the
# toolchain's default asks for a flag that current Node.js refuses.
find_program(ZELMORA_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELMORA_NODE} CACHE FILEPATH "Node.js" FORCE)
