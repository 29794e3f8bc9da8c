# cmake -DREADELF=<readelf> -DLIBRARIES=<shared library;...> -P NoLoaderResolvers.cmake: fails when a
# library holds a function that the dynamic loader chooses as it loads it (an IFUNC, as target_clones
# makes): the loader runs its resolver before the program is relocated, and a resolver compiled with a
# host's instrumentation (coverage for a fuzzer) then calls into the program and crashes it before main.
set(found "")
foreach(library IN LISTS LIBRARIES)
    execute_process(COMMAND ${READELF} --wide --relocs --symbols ${library} OUTPUT_VARIABLE listing
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${READELF} ${library}: ${status}")
    endif()
    string(REPLACE ";" "," listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        # A relocation resolved by a call (IRELATIVE), or a symbol of type IFUNC, which readelf names as
        # such or, in an object without the GNU ABI mark, as the OS-specific type 10.
        if(line MATCHES "R_X86_64_IRELATIVE|R_AARCH64_IRELATIVE|^ *[0-9]+: [0-9a-f]+ +[0-9]+ (IFUNC|<OS specific>: 10) ")
            string(STRIP "${line}" line)
            list(APPEND found "${library}: ${line}")
        endif()
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n" found)
    message(FATAL_ERROR "functions chosen by the dynamic loader:\n${found}")
endif()
