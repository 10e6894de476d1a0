# Tests of the wib's windows: first their window-free arithmetic and rules,
# then a running wib beside the host stand-in, driven by the suite message and
# by real mouse and keyboard input.
suite_add_test(wibsui_logic_test
  SOURCES app/geometry_test.cpp app/selection_test.cpp app/work_step_test.cpp app/wib_text_test.cpp
  LIBS wibslogic)
suite_add_test(wibsui_app_test SOURCES app/wib_app_test.cpp LIBS harness DESKTOP)
add_dependencies(wibsui_app_test wibs kiv)
