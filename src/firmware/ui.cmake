list(APPEND TRAVIK_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bootloader_download.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_baud.cpp
)
list(APPEND TRAVIK_UI_LIBS travik_core_firmware)
