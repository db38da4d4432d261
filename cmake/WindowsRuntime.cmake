# Windows: the library, the host and every DLL and plugin they need in one folder, bin/, so
# the folder can be copied beside a host program as it stands.
set(GIFTEN_RUNTIME_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${GIFTEN_RUNTIME_DIR})

# What a host installs carries no symbols: the DLLs are stripped on their way into bin/ (copied
# as they are where there is no strip), the library and the host when they are linked.
if(MINGW)
    add_link_options(-s)
endif()

# The command that puts the file into the folder under its name.
function(giften_place file name folder out)
    if(CMAKE_STRIP)
        set(${out} COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${folder}/${name} ${file}
            PARENT_SCOPE)
    else()
        set(${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${folder} PARENT_SCOPE)
    endif()
endfunction()

function(giften_add_windows_runtime)
    set(qt_dlls Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
    set(plugins
        platforms Qt6::QWindowsIntegrationPlugin
        platforms Qt6::QOffscreenIntegrationPlugin
        sqldrivers Qt6::QSQLiteDriverPlugin
        styles Qt6::QWindowsVistaStylePlugin)
    set(commands)
    foreach(dll IN LISTS qt_dlls)
        giften_place($<TARGET_FILE:${dll}> $<TARGET_FILE_NAME:${dll}> ${GIFTEN_RUNTIME_DIR}
                     place)
        list(APPEND commands ${place})
    endforeach()
    while(plugins)
        list(POP_FRONT plugins folder plugin)
        giften_place($<TARGET_FILE:${plugin}> $<TARGET_FILE_NAME:${plugin}>
                     ${GIFTEN_RUNTIME_DIR}/${folder} place)
        list(APPEND commands
             COMMAND ${CMAKE_COMMAND} -E make_directory ${GIFTEN_RUNTIME_DIR}/${folder} ${place})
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
        get_filename_component(name ${dll} NAME)
        giften_place(${dll} ${name} ${GIFTEN_RUNTIME_DIR} place)
        list(APPEND commands ${place})
    endforeach()
    # Qt's dialogs in Dutch. The file is the same on every platform: the toolchain's Qt when
    # it has translations, else the build machine's.
    find_file(GIFTEN_QTBASE_NL qtbase_nl.qm NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
              PATHS ${Qt6_DIR}/../../../translations ${QT_HOST_PATH}/share/qt6/translations)
    if(GIFTEN_QTBASE_NL)
        list(APPEND commands
             COMMAND ${CMAKE_COMMAND} -E make_directory ${GIFTEN_RUNTIME_DIR}/translations
             COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GIFTEN_QTBASE_NL}
                     ${GIFTEN_RUNTIME_DIR}/translations)
    else()
        message(STATUS "No qtbase_nl.qm: Qt's dialogs stay in English")
    endif()
    add_custom_target(giften_windows_runtime ALL ${commands} VERBATIM)
endfunction()
