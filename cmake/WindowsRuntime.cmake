# Windows: the library, the host and every DLL and plugin they need in one folder, bin/, so
# the folder can be copied beside a host program as it stands.
set(GIFTEN_RUNTIME_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${GIFTEN_RUNTIME_DIR})

function(giften_add_windows_runtime)
    set(qt_dlls Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Test)
    set(plugins
        platforms Qt6::QWindowsIntegrationPlugin
        platforms Qt6::QOffscreenIntegrationPlugin
        sqldrivers Qt6::QSQLiteDriverPlugin
        styles Qt6::QWindowsVistaStylePlugin)
    set(commands)
    foreach(dll IN LISTS qt_dlls)
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
             $<TARGET_FILE:${dll}> ${GIFTEN_RUNTIME_DIR})
    endforeach()
    while(plugins)
        list(POP_FRONT plugins folder plugin)
        list(APPEND commands
             COMMAND ${CMAKE_COMMAND} -E make_directory ${GIFTEN_RUNTIME_DIR}/${folder}
             COMMAND ${CMAKE_COMMAND} -E copy_if_different
             $<TARGET_FILE:${plugin}> ${GIFTEN_RUNTIME_DIR}/${folder})
    endwhile()

    # The one sqlite3.dll that Qt's driver and the engine both use.
    get_filename_component(sqlite_root ${SQLite3_INCLUDE_DIR} DIRECTORY)
    find_file(GIFTEN_SQLITE3_DLL sqlite3.dll HINTS ${sqlite_root}/bin REQUIRED)
    set(dlls ${GIFTEN_SQLITE3_DLL})
    if(MINGW)
        foreach(name libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll)
            execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
            if(EXISTS ${path})
                list(APPEND dlls ${path})
            endif()
        endforeach()
    endif()
    foreach(dll IN LISTS dlls)
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
             ${dll} ${GIFTEN_RUNTIME_DIR})
    endforeach()
    add_custom_target(giften_windows_runtime ALL ${commands} VERBATIM)
endfunction()
