list(APPEND TRAVIK_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/code_page_entry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_string.cpp
    ${CMAKE_CURRENT_LIST_DIR}/note_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/port_listener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/port_panel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/port_session.cpp
    ${CMAKE_CURRENT_LIST_DIR}/receive_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reception.cpp
    ${CMAKE_CURRENT_LIST_DIR}/send_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/send_list_cycle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/send_list_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/send_pipeline.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x_check_box.cpp
)
list(APPEND TRAVIK_UI_LIBS travik_core_terminal)
