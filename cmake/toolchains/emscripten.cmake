# WebAssembly by Debian's emscripten (Debian: emscripten): each program becomes PROGRAM.js with
# its PROGRAM.wasm, which Node.js runs on the real descriptors (the tests, the transcripts) and
# the page runs in a Web Worker (web/). Node.js (Debian: nodejs) is the emulator of the tests.
set(SORTLAB_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "emscripten's own folder")
include(${SORTLAB_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

find_program(SORTLAB_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SORTLAB_NODE})

# Debian's emscripten finds its JavaScript optimiser's parser (acorn) only among Debian's own
# Node.js modules, and the link is where it runs.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# The descriptors and the clock come from web/descriptors.js, which reaches them through Node.js
# or through the page. The runtime is ended when main returns, so that its status is told; the
# memory may grow for the test suite.
set(SORTLAB_WEB_PREJS ${CMAKE_CURRENT_LIST_DIR}/../../web/descriptors.js)
cmake_path(NORMAL_PATH SORTLAB_WEB_PREJS)
string(CONCAT CMAKE_EXE_LINKER_FLAGS_INIT
       "--pre-js ${SORTLAB_WEB_PREJS} -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 "
       "-sENVIRONMENT=web,worker,node -lnodefs.js")

# WebAssembly's 128-bit vector instructions, which every browser of the pages and Node.js run: the
# methods' fast forms count eight values at a time with them (the Shell method's closed form, the
# Hoare sort's blocks), as on x86-64, and the compiler uses them wherever it finds a loop of lanes.
string(APPEND CMAKE_C_FLAGS_INIT " -msimd128")
string(APPEND CMAKE_CXX_FLAGS_INIT " -msimd128")

# No GoogleTest is built for WebAssembly: it is built here from its sources (Debian: googletest).
set(SORTLAB_GTEST_FROM_SOURCE ON CACHE BOOL "Build GoogleTest from its sources with this toolchain")
