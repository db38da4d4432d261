# The warning flags of the project's own targets, through one interface target, so that what
# find_package brings in is compiled as its makers chose.
add_library(giften_warnings INTERFACE)
if(MSVC)
    target_compile_options(giften_warnings INTERFACE /W4)
else()
    target_compile_options(giften_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
endif()

# CI turns it on: a warning there stops the build.
option(GIFTEN_WARNINGS_AS_ERRORS "Treat every warning in the project's own code as an error"
       OFF)
if(GIFTEN_WARNINGS_AS_ERRORS)
    target_compile_options(giften_warnings INTERFACE $<IF:$<BOOL:${MSVC}>,/WX,-Werror>)
endif()

# Every library and program defined under dir (and its subfolders) gets the flags, those added
# later to a folder's list included, without each one naming them.
function(giften_add_warnings dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
            target_link_libraries(${target} PRIVATE giften_warnings)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        giften_add_warnings(${subdir})
    endforeach()
endfunction()
