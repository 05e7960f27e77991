# Built in the Windows build itself (scripts/windows-build): the programs that
# the Windows group of the native build runs under Wine beside zimbalo.exe.
#   zimbalo-box-reader    reads a message box through the window system
#   zimbalo-damaged-start the program's entry sequence on a definition cut short
#   zimbalo-stubborn-window  a window of Zimbalo's class that ignores WM_CLOSE
#   zimbalo-end-session   asks the running program to close as the Restart Manager does
#   zimbalo-press-button  presses a button of a window, such as an installer's page
#   zimbalo-shell-stand-in   the shell (explorer.exe) that the installer starts Zimbalo through
#   zimbalo-dpi-change    sends the program's window a WM_DPICHANGED
add_executable(zimbalo-box-reader BoxReader.cpp)
target_link_libraries(zimbalo-box-reader PRIVATE zimbalo_platform_win32)
zimbalo_defaults(zimbalo-box-reader)

add_executable(zimbalo-damaged-start DamagedStart.cpp)
target_link_libraries(zimbalo-damaged-start PRIVATE zimbalo_platform_win32 zimbalo_shell zimbalo_mainwindow_definition)
target_link_options(zimbalo-damaged-start PRIVATE -mwindows)
zimbalo_defaults(zimbalo-damaged-start)

# A window program like Zimbalo, with no console of its own.
add_executable(zimbalo-stubborn-window StubbornWindow.cpp)
target_link_options(zimbalo-stubborn-window PRIVATE -mwindows)
zimbalo_defaults(zimbalo-stubborn-window)

add_executable(zimbalo-end-session EndSession.cpp)
zimbalo_defaults(zimbalo-end-session)

add_executable(zimbalo-press-button PressButton.cpp)
target_link_libraries(zimbalo-press-button PRIVATE zimbalo_platform_win32)
zimbalo_defaults(zimbalo-press-button)

add_executable(zimbalo-shell-stand-in ShellStandIn.cpp)
target_link_libraries(zimbalo-shell-stand-in PRIVATE zimbalo_platform_win32 shell32)
target_link_options(zimbalo-shell-stand-in PRIVATE -mwindows)
zimbalo_defaults(zimbalo-shell-stand-in)

add_executable(zimbalo-dpi-change DpiChange.cpp)
target_link_libraries(zimbalo-dpi-change PRIVATE zimbalo_platform_win32)
zimbalo_defaults(zimbalo-dpi-change)

add_custom_target(zimbalo_windows_helpers DEPENDS zimbalo-box-reader zimbalo-damaged-start
                  zimbalo-stubborn-window zimbalo-end-session zimbalo-press-button
                  zimbalo-shell-stand-in zimbalo-dpi-change)
