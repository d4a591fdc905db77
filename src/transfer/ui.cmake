list(APPEND TRAVIK_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/form1_transfer_clock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form2.cpp
)
