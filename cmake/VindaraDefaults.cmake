# Compiler flags shared by every target of the project: warnings, hardening and sanitizers.

set(VINDARA_WARNINGS -Wall -Wextra -Wnon-virtual-dtor)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND VINDARA_WARNINGS -Wshadow=local)
endif()
# Every member marked GUARDED_BY is checked against its mutex at compile time (clang only; the
# annotations are empty elsewhere).
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND VINDARA_WARNINGS -Wthread-safety -Werror=thread-safety)
endif()
if(VINDARA_WERROR)
  list(APPEND VINDARA_WARNINGS -Werror)
endif()

if(VINDARA_SANITIZE)
  string(REPLACE ";" "," _vindara_san "${VINDARA_SANITIZE}")
  add_compile_options(-fsanitize=${_vindara_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${_vindara_san})
endif()

if(CMAKE_BUILD_TYPE MATCHES "Rel" AND NOT VINDARA_SANITIZE)
  add_compile_options(-fstack-protector-strong -D_FORTIFY_SOURCE=2)
endif()

# Position-independent executables (so address randomisation covers the program's own code) and
# full RELRO (relocations resolved at start, then the tables made read-only), in every build.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Applies the project's warnings and include root (src/, so includes read "engine/core/...") to
# one of its own targets.
function(vindara_target_defaults target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:${VINDARA_WARNINGS}>)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()
