# Build rules shared by every Travik target.

add_compile_options(-Wall -Wextra)
# Code that nothing calls is left out of the programs.
add_compile_options($<$<CONFIG:Release>:-ffunction-sections> $<$<CONFIG:Release>:-fdata-sections>)
add_link_options($<$<CONFIG:Release>:-Wl,--gc-sections>)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
# Every library is built with the fuzzer's coverage, so that a target is guided through the code
# under test wherever it lies, not only through the libraries it names itself.
option(TRAVIK_FUZZ "Build the fuzz targets for libFuzzer (needs clang)" OFF)
if(TRAVIK_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(TRAVIK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# travik_test(NAME name LABEL subsystem SOURCES ... [LIBS ...] [QT] [RESOURCE_LOCK lock])
# One GoogleTest executable; each test case becomes a ctest test labelled by subsystem.
# QT links the test main that owns a QApplication (offscreen platform). Tests sharing a
# RESOURCE_LOCK never run at the same time (e.g. those that start or end processes by name).
function(travik_test)
    cmake_parse_arguments(T "QT" "NAME;LABEL;RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
    set(extra_properties)
    if(T_RESOURCE_LOCK)
        set(extra_properties RESOURCE_LOCK ${T_RESOURCE_LOCK})
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    if(T_QT)
        target_link_libraries(${T_NAME} PRIVATE travik_qt_test_main)
    else()
        target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock travik_test_support)
    gtest_discover_tests(${T_NAME}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS ${T_LABEL}
                   ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                   TIMEOUT 120
                   ${extra_properties})
endfunction()

# Fuzz targets: with TRAVIK_FUZZ (clang only) each is a libFuzzer program; otherwise each replays
# its committed corpus as a test.

# travik_fuzz_target(NAME name LABEL subsystem SOURCES ... LIBS ... CORPUS dir)
function(travik_fuzz_target)
    cmake_parse_arguments(F "" "NAME;LABEL;CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${F_NAME} ${F_SOURCES})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_include_directories(${F_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    if(TRAVIK_FUZZ)
        target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
        target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    else()
        target_sources(${F_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/core/firmware/fuzz/replay_main.cpp)
        add_test(NAME ${F_NAME}_corpus COMMAND ${F_NAME} ${F_CORPUS})
        set_tests_properties(${F_NAME}_corpus PROPERTIES LABELS ${F_LABEL} TIMEOUT 120)
    endif()
endfunction()
