# The "Sanitize" build type: AddressSanitizer and UndefinedBehaviorSanitizer,
# what the test runs use. "Tsan" runs ThreadSanitizer for thread work.
set(_san_flags "-O0 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined")
set(CMAKE_C_FLAGS_SANITIZE "${_san_flags}" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_SANITIZE "${_san_flags}" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined" CACHE STRING "" FORCE)

set(_tsan_flags "-O1 -g -fno-omit-frame-pointer -fsanitize=thread")
set(CMAKE_C_FLAGS_TSAN "${_tsan_flags}" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_TSAN "${_tsan_flags}" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_TSAN "-fsanitize=thread" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_TSAN "-fsanitize=thread" CACHE STRING "" FORCE)
# The "Fuzz" build type (clang only, scripts/fuzz): the sanitizers of "Sanitize" plus libFuzzer's coverage.
set(_fuzz_flags "-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/../fuzz/sanitizer-ignore.txt")
set(CMAKE_C_FLAGS_FUZZ "${_fuzz_flags}" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_FUZZ "${_fuzz_flags}" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_FUZZ "-fsanitize=address,undefined" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_FUZZ "-fsanitize=address,undefined" CACHE STRING "" FORCE)

mark_as_advanced(CMAKE_C_FLAGS_FUZZ CMAKE_CXX_FLAGS_FUZZ CMAKE_EXE_LINKER_FLAGS_FUZZ CMAKE_SHARED_LINKER_FLAGS_FUZZ
                 CMAKE_C_FLAGS_SANITIZE CMAKE_CXX_FLAGS_SANITIZE CMAKE_EXE_LINKER_FLAGS_SANITIZE
                 CMAKE_SHARED_LINKER_FLAGS_SANITIZE CMAKE_C_FLAGS_TSAN CMAKE_CXX_FLAGS_TSAN
                 CMAKE_EXE_LINKER_FLAGS_TSAN CMAKE_SHARED_LINKER_FLAGS_TSAN)

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "Build type" FORCE)
endif()
