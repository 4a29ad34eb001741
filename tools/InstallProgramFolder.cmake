# The install's last step, run by `cmake --install` after the program and its assets are
# in the program folder (the install's prefix):
# - a folder that has its database keeps it, records and password alike;
# - else the records of an earlier program folder are copied in, the earlier copy left
#   where it was (FURROWMARK_EARLIER_FOLDER; by default build/furrowmark in the source
#   tree, where the install used to put the program);
# - else the installer step makes a new database and settings file.
# The user's own program folder (tools/ProgramFolder.cmake) also gets the desktop's menu
# entry; a folder installed anywhere else gets none.
# Set by the build: FURROWMARK_SETUP (the installer step), FURROWMARK_SOURCE_DIR.
include("${CMAKE_CURRENT_LIST_DIR}/ProgramFolder.cmake")
file(REAL_PATH "${CMAKE_INSTALL_PREFIX}" folder)
if(NOT DEFINED FURROWMARK_EARLIER_FOLDER)
  set(FURROWMARK_EARLIER_FOLDER "${FURROWMARK_SOURCE_DIR}/build/furrowmark")
endif()

if(EXISTS "${folder}/silo/yield.mgr")
  message(NOTICE "Keeping the records in ${folder}/silo")
else()
  set(arguments "${folder}")
  if(EXISTS "${FURROWMARK_EARLIER_FOLDER}/silo/yield.mgr")
    set(arguments --records-from "${FURROWMARK_EARLIER_FOLDER}" "${folder}")
  endif()
  execute_process(COMMAND "${FURROWMARK_SETUP}" ${arguments} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE said ERROR_VARIABLE said OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The installer step failed: ${said}")
  endif()
  message(NOTICE "${said}")
endif()

file(REAL_PATH "${furrowmark_program_folder}" user_folder)
if(folder STREQUAL user_folder)
  # The Exec value quoted as the desktop entry format asks, then escaped as a string.
  set(exec "${folder}/Furrowmark")
  foreach(character "\\" "\"" "`" "$")
    string(REPLACE "${character}" "\\${character}" exec "${exec}")
  endforeach()
  string(REPLACE "%" "%%" exec "\"${exec}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\\" "\\\\" icon "${folder}/images/quillfen.png")
  set(entry "${furrowmark_menu_folder}/furrowmark.desktop")
  file(WRITE "${entry}" "[Desktop Entry]
Type=Application
Name=Furrowmark
Comment=Crop records of the farm: seeding, chemicals, fertilizer, expenses, suppliers and weather
Exec=${exec}
Icon=${icon}
Terminal=false
Categories=Office;
")
  message(NOTICE "The desktop's menu starts Furrowmark: ${entry}")
endif()
