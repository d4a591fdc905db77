list(APPEND TRAVIK_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bootloader_download.cpp
)
list(APPEND TRAVIK_UI_LIBS travik_core_firmware)
