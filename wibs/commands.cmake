# Commands, keys, the settings and create-directory dialogs and telling the
# other wibs; included by CMakeLists.txt.
target_sources(wibs PRIVATE
  commands.cpp commands.h key_table.cpp key_table.h option_rules.cpp option_rules.h
  peer_sync.cpp peer_sync.h settings_dialog.cpp settings_dialog.h settings_dialog_ids.h
  createdir_dialog.cpp createdir_dialog.h
  later_commands.cpp later_commands.h menu.rc)
target_link_libraries(wibs PRIVATE comdlg32)
