# Where an install for this user goes, from the environment at install time:
#   furrowmark_program_folder  FURROWMARK_FOLDER, or else furrowmark in the user's data
#                              folder ($XDG_DATA_HOME, ~/.local/share when unset or relative)
#   furrowmark_menu_folder     the desktop's menu entries of the user (applications there)
# Run as a script (cmake -P), it prints the program folder.
if(IS_ABSOLUTE "$ENV{XDG_DATA_HOME}")
  set(furrowmark_data_home "$ENV{XDG_DATA_HOME}")
elseif(IS_ABSOLUTE "$ENV{HOME}")
  set(furrowmark_data_home "$ENV{HOME}/.local/share")
else()
  message(FATAL_ERROR "Neither XDG_DATA_HOME nor HOME names a folder to install Furrowmark in")
endif()
if(NOT "$ENV{FURROWMARK_FOLDER}" STREQUAL "")
  get_filename_component(furrowmark_program_folder "$ENV{FURROWMARK_FOLDER}" ABSOLUTE)
else()
  set(furrowmark_program_folder "${furrowmark_data_home}/furrowmark")
endif()
set(furrowmark_menu_folder "${furrowmark_data_home}/applications")

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${furrowmark_program_folder}")
endif()
