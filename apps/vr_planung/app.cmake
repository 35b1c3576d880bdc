add_executable(vr_planung ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(vr_planung PRIVATE anwendung forms_shell klassen_shell programs_glutil programs_umgebung)
