# The table dictionaries: every tables/*.tbl is embedded into the library as a
# Qt resource under :/vazido/dictionary/ (the shared database), every
# angebot/*.tbl under :/vazido/angebot/ (the offer database). The globs are
# re-checked at build time, so a new file joins without a change here.
vazido_library(programs_dictionary DIR ${CMAKE_CURRENT_LIST_DIR} DEPS platform_db platform_core)
foreach(pair IN ITEMS "tables:dictionary" "angebot:angebot")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 folder)
  list(GET pair 1 prefix)
  file(GLOB vazido_${prefix}_tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${folder}/*.tbl)
  if(vazido_${prefix}_tables)
    qt_add_resources(programs_dictionary vazido_${prefix}_tables
      PREFIX "/vazido/${prefix}"
      BASE ${CMAKE_CURRENT_LIST_DIR}/${folder}
      FILES ${vazido_${prefix}_tables})
  endif()
endforeach()
# The layouts an installation gets (listen.h): every listen/*.frx of the
# project but the render tool's sample, under :/vazido/listen/.
file(GLOB vazido_listen CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/listen/*.frx)
list(FILTER vazido_listen EXCLUDE REGEX "/beispiel\\.frx$")
qt_add_resources(programs_dictionary vazido_listen
  PREFIX "/vazido/listen"
  BASE ${PROJECT_SOURCE_DIR}/listen
  FILES ${vazido_listen})
