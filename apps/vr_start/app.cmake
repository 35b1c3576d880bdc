add_executable(vr_start ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(vr_start PRIVATE anwendung forms_berichte forms_shell klassen_shell programs_glutil programs_umgebung)
