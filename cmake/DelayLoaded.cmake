# giften_delay_loaded(<name> <Qt module target>): an interface target that links the module.
# With MinGW the module's functions are bound first through a delay-load import library made
# from its import library, so its DLL is loaded at the first call of one of them rather than
# with the library that links it. Its data has no entry there and stays bound through the
# plain import library, with the DLL loaded at the start.
function(giften_delay_loaded name module)
    add_library(${name} INTERFACE)
    if(NOT MINGW)
        target_link_libraries(${name} INTERFACE ${module})
        return()
    endif()
    get_target_property(implib ${module} IMPORTED_IMPLIB_RELEASE)
    get_target_property(dll ${module} IMPORTED_LOCATION_RELEASE)
    get_filename_component(dll ${dll} NAME)
    execute_process(COMMAND ${CMAKE_NM} ${implib} OUTPUT_VARIABLE symbols
                    COMMAND_ERROR_IS_FATAL ANY)
    # A function's entry has its thunk in the text section ("T"), decorated with one more
    # leading underscore than the DLL's export.
    string(REGEX MATCHALL "[0-9a-f]+ T _[^\n]+" thunks "${symbols}")
    list(TRANSFORM thunks REPLACE "^[0-9a-f]+ T " "")
    set(def ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
    set(delaylib ${CMAKE_CURRENT_BINARY_DIR}/lib${name}.a)
    list(TRANSFORM thunks REPLACE "^_(.*)" "\\1" OUTPUT_VARIABLE exports)
    list(JOIN exports "\n" exports)
    file(WRITE ${def} "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
    execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --dllname ${dll}
                            --output-delaylib ${delaylib}
                    COMMAND_ERROR_IS_FATAL ANY)
    # GNU ld drops an import thunk that nothing calls by name, and the delay-load table's
    # entries start out pointing into those thunks: every module that links this one keeps
    # them all with a table of their addresses.
    list(TRANSFORM thunks PREPEND "    \".long ")
    list(TRANSFORM thunks APPEND "\\n\"")
    list(JOIN thunks "\n" table)
    set(keep ${CMAKE_CURRENT_BINARY_DIR}/${name}_thunks.cpp)
    file(WRITE ${keep} "// Made by cmake/DelayLoaded.cmake.\nasm(\".section .rdata,\\\"dr\\\"\\n\"\n"
                       "${table}\n    \".text\\n\");\n")
    target_sources(${name} INTERFACE ${keep})
    target_link_libraries(${name} INTERFACE ${delaylib} ${module})
endfunction()
