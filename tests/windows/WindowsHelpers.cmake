# Built in the Windows build itself (scripts/windows-build): the programs that
# the Windows group of the native build runs under Wine beside zimbalo.exe.
#   zimbalo-box-reader    reads a message box through the window system
#   zimbalo-damaged-start the program's entry sequence on a definition cut short
add_executable(zimbalo-box-reader BoxReader.cpp)
target_link_libraries(zimbalo-box-reader PRIVATE zimbalo_platform_win32)
zimbalo_defaults(zimbalo-box-reader)

add_executable(zimbalo-damaged-start DamagedStart.cpp)
target_link_libraries(zimbalo-damaged-start PRIVATE zimbalo_platform_win32 zimbalo_shell zimbalo_mainwindow_definition)
target_link_options(zimbalo-damaged-start PRIVATE -mwindows)
zimbalo_defaults(zimbalo-damaged-start)

add_custom_target(zimbalo_windows_helpers DEPENDS zimbalo-box-reader zimbalo-damaged-start)
