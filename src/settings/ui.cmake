list(APPEND TRAVIK_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/cell_edit_delegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config_bundles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form3.cpp
    ${CMAKE_CURRENT_LIST_DIR}/leftover_saves.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_file_values.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sheet_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/workbook_files.cpp
)
list(APPEND TRAVIK_UI_LIBS travik_core_settings travik_core_workbook_model travik_core_app)
