list(APPEND TRAVIK_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/device_discovery.cpp
)
list(APPEND TRAVIK_UI_LIBS travik_core_discovery)
