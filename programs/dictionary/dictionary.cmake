# The table dictionary: every tables/*.tbl is embedded into the library as a Qt
# resource under :/vazido/dictionary/. The glob is re-checked at build time,
# so a new file joins without a change here.
vazido_library(programs_dictionary DIR ${CMAKE_CURRENT_LIST_DIR} DEPS platform_db platform_core)
file(GLOB vazido_dictionary_tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tables/*.tbl)
if(vazido_dictionary_tables)
  qt_add_resources(programs_dictionary vazido_dictionary_tables
    PREFIX "/vazido/dictionary"
    BASE ${CMAKE_CURRENT_LIST_DIR}/tables
    FILES ${vazido_dictionary_tables})
endif()
