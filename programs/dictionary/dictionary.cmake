# The table dictionary: every tables/*.tbl is embedded into the library as a Qt
# resource under :/vazido/dictionary/, the dictionary of the offer database
# (angebot/*.tbl) under :/vazido/angebot/. The globs are re-checked at build
# time, so a new file joins without a change here.
vazido_library(programs_dictionary DIR ${CMAKE_CURRENT_LIST_DIR} DEPS platform_db platform_core)
file(GLOB vazido_dictionary_tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tables/*.tbl)
if(vazido_dictionary_tables)
  qt_add_resources(programs_dictionary vazido_dictionary_tables
    PREFIX "/vazido/dictionary"
    BASE ${CMAKE_CURRENT_LIST_DIR}/tables
    FILES ${vazido_dictionary_tables})
endif()
file(GLOB vazido_angebot_tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/angebot/*.tbl)
if(vazido_angebot_tables)
  qt_add_resources(programs_dictionary vazido_angebot_tables
    PREFIX "/vazido/angebot"
    BASE ${CMAKE_CURRENT_LIST_DIR}/angebot
    FILES ${vazido_angebot_tables})
endif()
