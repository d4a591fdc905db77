list(APPEND TRAVIK_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/receive_view.cpp
)
list(APPEND TRAVIK_UI_LIBS travik_core_terminal)
