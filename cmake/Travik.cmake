# Build rules shared by every Travik target.

add_compile_options(-Wall -Wextra)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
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
