# Code that is not ours, compiled for the target from the sources that scripts/setup provides.

set(TINYXML_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/deps/tinyxml" CACHE PATH "TinyXML 2.6.2, without TIXML_USE_STL")
set(GOOGLETEST_SOURCE_DIR "/usr/src/googletest/googletest" CACHE PATH "GoogleTest's sources")
if(NOT EXISTS "${TINYXML_SOURCE_DIR}/tinyxml.cpp" OR NOT EXISTS "${GOOGLETEST_SOURCE_DIR}/src/gtest-all.cc")
  message(FATAL_ERROR "The sources of TinyXML or GoogleTest are missing: run scripts/setup.")
endif()

add_library(tinyxml STATIC
  "${TINYXML_SOURCE_DIR}/tinystr.cpp"
  "${TINYXML_SOURCE_DIR}/tinyxml.cpp"
  "${TINYXML_SOURCE_DIR}/tinyxmlerror.cpp"
  "${TINYXML_SOURCE_DIR}/tinyxmlparser.cpp"
)
target_include_directories(tinyxml SYSTEM PUBLIC "${TINYXML_SOURCE_DIR}")

add_library(gtest STATIC
  "${GOOGLETEST_SOURCE_DIR}/src/gtest-all.cc"
  "${GOOGLETEST_SOURCE_DIR}/src/gtest_main.cc"
)
target_include_directories(gtest SYSTEM PUBLIC "${GOOGLETEST_SOURCE_DIR}/include" PRIVATE "${GOOGLETEST_SOURCE_DIR}")
target_compile_options(gtest PRIVATE -O0)
