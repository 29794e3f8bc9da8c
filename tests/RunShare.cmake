# cmake -DPROGRAM=<test executable> -DSHARE=<i> -DSHARES=<n> [-DFILTER=<filter>] [-DBY_TEST=ON]
#     [-DCOSTS=<table> -DGROUP=<name>] -P RunShare.cmake:
# runs share i of n of the tests of a GoogleTest executable that the filter (a --gtest_filter whose
# patterns name whole suites) selects, all of them by default. The suites keep their order and are cut
# into n runs of about the same cost each, so that every test follows the tests it follows in a whole run
# (GoogleTest's own sharding deals the tests out one by one, and a test that leans on what an earlier one
# left, the pointer's place among it, would then meet another state). The cut may fall inside a suite of
# independent cases, each on a grid or window of its own: one instantiated as Cases/<suite>
# (INSTANTIATE_TEST_SUITE_P(Cases, ...)), or with BY_TEST any suite, such as the seeds of a random
# sequence; so one long suite spreads over several runs.
#
# A suite's cost is its line in the table (ShareCosts.txt, its lines "<group> <suite> <tests> <seconds>")
# for this group of shares, a test of it costing the same as any other; a suite the table does not know
# costs what the group's tests cost on average. With TABULON_SHARE_TIMES naming a folder, the share writes
# GoogleTest's report of what it ran there as <group>_<share>.xml (scripts/share-costs).
if(NOT DEFINED FILTER OR FILTER STREQUAL "")
    set(FILTER "*")
endif()
execute_process(COMMAND ${PROGRAM} --gtest_list_tests "--gtest_filter=${FILTER}" OUTPUT_VARIABLE listing
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests: ${status}")
endif()

# Milliseconds a test of each suite the table knows costs, and of any other suite.
set(known_tests 0)
set(known_cost 0)
if(DEFINED COSTS AND EXISTS "${COSTS}")
    file(STRINGS "${COSTS}" entries REGEX "^${GROUP} ")
    foreach(entry IN LISTS entries)
        if(entry MATCHES "^[^ ]+ ([^ ]+) ([0-9]+) ([0-9]+)\\.([0-9][0-9][0-9])$" AND CMAKE_MATCH_2 GREATER 0)
            math(EXPR cost "(${CMAKE_MATCH_3}${CMAKE_MATCH_4}) / ${CMAKE_MATCH_2} + 1")
            set("test_cost_${CMAKE_MATCH_1}" ${cost})
            math(EXPR known_tests "${known_tests} + ${CMAKE_MATCH_2}")
            math(EXPR known_cost "${known_cost} + ${CMAKE_MATCH_3}${CMAKE_MATCH_4}")
        endif()
    endforeach()
endif()
set(default_cost 1)
if(known_tests GREATER 0)
    math(EXPR default_cost "${known_cost} / ${known_tests} + 1")
endif()

# The runs to deal out in order: each suite, or each test of a suite of cases, and the cost of each.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(runs "")
set(costs "")
set(total 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
        set(suite "${CMAKE_MATCH_1}")
        set(cost ${default_cost})
        if(DEFINED "test_cost_${suite}")
            set(cost ${test_cost_${suite}})
        endif()
        set(cases OFF)
        if(BY_TEST OR suite MATCHES "^Cases/")
            set(cases ON)
        endif()
        if(NOT cases)
            list(APPEND runs "${suite}.*")
            list(APPEND costs 0)
        endif()
    elseif(line MATCHES "^  ([^ ]+)")
        if(cases)
            list(APPEND runs "${suite}.${CMAKE_MATCH_1}")
            list(APPEND costs ${cost})
        else()
            list(POP_BACK costs last)
            math(EXPR last "${last} + ${cost}")
            list(APPEND costs ${last})
        endif()
        math(EXPR total "${total} + ${cost}")
    endif()
endforeach()
if(total EQUAL 0)
    return()
endif()

# The shares in turn take the runs in order, each about an even part of what the shares before it left,
# the next run going to the next share when more than its middle would lie past that part.
set(filter "")
set(share 0)
set(start 0)
set(filled 0)
math(EXPR final "${SHARES} - 1")
list(LENGTH runs n)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
    list(GET runs ${i} run)
    list(GET costs ${i} cost)
    if(filled GREATER 0 AND share LESS final)
        math(EXPR past "(2 * ${filled} + ${cost}) * (${SHARES} - ${share}) - 2 * (${total} - ${start})")
        if(past GREATER 0)
            math(EXPR share "${share} + 1")
            math(EXPR start "${start} + ${filled}")
            set(filled 0)
        endif()
    endif()
    if(share EQUAL SHARE)
        string(APPEND filter "${run}:")
    endif()
    math(EXPR filled "${filled} + ${cost}")
endforeach()
if(filter STREQUAL "")
    return()
endif()
# The suites the filter leaves out stay out.
if(FILTER MATCHES "-(.*)$")
    string(APPEND filter "-${CMAKE_MATCH_1}")
endif()

set(report "")
if(NOT "$ENV{TABULON_SHARE_TIMES}" STREQUAL "")
    set(report "--gtest_output=xml:$ENV{TABULON_SHARE_TIMES}/${GROUP}_${SHARE}.xml")
endif()
execute_process(COMMAND ${PROGRAM} --gtest_brief=1 "--gtest_filter=${filter}" ${report} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM}, share ${SHARE} of ${SHARES}: ${status}")
endif()
