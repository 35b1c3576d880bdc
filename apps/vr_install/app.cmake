add_executable(vazido_install ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(vazido_install PRIVATE programs_dictionary)
