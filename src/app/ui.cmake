list(APPEND TRAVIK_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/about_from1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/elided_label.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fitting_controls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fixed_pitch_font.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_about.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_command_baud.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_file_writes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_firmware.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_housekeeping.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_language.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_startup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_transfer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lamp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/launch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/status_bar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/travik_application.cpp
    ${CMAKE_CURRENT_LIST_DIR}/update_notice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x_check_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resources/travik.qrc
)
list(APPEND TRAVIK_UI_LIBS travik_core_app travik_core_settings)
