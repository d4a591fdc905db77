list(APPEND TRAVIK_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bootloader_download.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_command_baud.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_firmware.cpp
)
list(APPEND TRAVIK_UI_LIBS travik_core_firmware)
