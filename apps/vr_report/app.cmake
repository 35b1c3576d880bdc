add_executable(vr_report ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(vr_report PRIVATE anwendung forms_berichte klassen_projekt_report forms_shell klassen_shell
                      programs_glutil programs_umgebung)
