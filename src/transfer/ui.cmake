list(APPEND TRAVIK_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/file_transfer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_transfer_raw_send.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_transfer_ymodem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form2_refresh.cpp
    ${CMAKE_CURRENT_LIST_DIR}/middle_elided_edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/output_drain_watch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wire_file_name.cpp
)
list(APPEND TRAVIK_UI_LIBS travik_core_transfer)
