add_executable(vr_programmmasken_render ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(vr_programmmasken_render PRIVATE anwendung forms_shell klassen_shell klassen_projekt
                      klassen_projekt_report programs_umgebung)
