# The layers, enforced: every build checks that each library and program of src/ and app/ links
# exactly the project's libraries whose headers its own sources include, and reaches every Qt
# module it includes from, whatever the include's form (<QWidget> or <QtWidgets/QWidget>).
# What the targets are made of is written at configure time; the include lines are read at
# build time, again whenever a source changes. A header that a target uses for its inline
# parts alone, without linking its library, is named in the target's GIFTEN_HEADERS_ONLY.

set(GIFTEN_QT_MODULES Core Gui Widgets Sql Test PrintSupport)

# The project's targets defined under dir and its subfolders, into out.
function(giften_targets_under dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        giften_targets_under(${subdir} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(giften_add_layer_check)
    giften_targets_under(${PROJECT_SOURCE_DIR}/src src_targets)
    giften_targets_under(${PROJECT_SOURCE_DIR}/app app_targets)
    set(manifest "")
    set(checked "")
    set(all_sources "")
    foreach(target IN LISTS src_targets app_targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(dir ${target} SOURCE_DIR)
        set(links "")
        if(type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
        else()
            list(APPEND checked ${target})
            get_target_property(links ${target} LINK_LIBRARIES)
            get_target_property(sources ${target} SOURCES)
            set(files "")
            foreach(source IN LISTS sources)
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE)
                if(EXISTS ${source} AND NOT source MATCHES "^${PROJECT_BINARY_DIR}/"
                   AND source MATCHES "\\.(h|cpp)$")
                    list(APPEND files ${source})
                endif()
            endforeach()
            list(APPEND all_sources ${files})
            get_target_property(headers_only ${target} GIFTEN_HEADERS_ONLY)
            if(NOT headers_only)
                set(headers_only "")
            endif()
            string(APPEND manifest "set(${target}_SOURCES \"${files}\")\n"
                                   "set(${target}_HEADERS_ONLY \"${headers_only}\")\n")
        endif()
        string(APPEND manifest "set(${target}_LINKS \"${links}\")\n")
        list(APPEND project_targets ${target})
    endforeach()
    foreach(module IN LISTS GIFTEN_QT_MODULES)
        get_target_property(includes Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
        get_target_property(links Qt6::${module} INTERFACE_LINK_LIBRARIES)
        string(REGEX MATCHALL "Qt6::[A-Za-z]+" links "${links}")
        list(FILTER includes INCLUDE REGEX "/Qt${module}$")
        string(APPEND manifest "set(Qt6__${module}_INCLUDE \"${includes}\")\n"
                               "set(Qt6__${module}_LINKS \"${links}\")\n")
    endforeach()
    string(APPEND manifest
        "set(GIFTEN_SOURCE_ROOT \"${PROJECT_SOURCE_DIR}/src\")\n"
        "set(GIFTEN_TARGETS \"${project_targets}\")\n"
        "set(GIFTEN_CHECKED \"${checked}\")\n"
        "set(GIFTEN_QT_MODULES \"${GIFTEN_QT_MODULES}\")\n")
    set(manifest_file ${PROJECT_BINARY_DIR}/layers/manifest.cmake)
    file(CONFIGURE OUTPUT ${manifest_file} CONTENT "${manifest}" @ONLY)
    set(stamp ${PROJECT_BINARY_DIR}/layers/checked.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest_file}
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${manifest_file} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake ${all_sources}
        COMMENT "Checking each library's includes against what it links"
        VERBATIM)
    add_custom_target(giften_layers ALL DEPENDS ${stamp})
endfunction()
