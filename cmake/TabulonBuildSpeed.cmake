# Precompiled headers for every target of the tree.
#
# Two precompiled headers per tree: one for the libraries and programs (Qt, the standard library,
# abseil's hash maps), one for the test executables (the same plus GoogleTest and QTest). Each is
# compiled once, by a target of its own, and the other targets reuse it, which needs the same compile
# flags: they come from the tree's configuration alone. Only angle-bracket headers are listed, so that
# the precompiled header is the same bytes in any clone and ccache can share it.
#
# TABULON_PCH=OFF compiles every file with its own includes alone: the check that no file leans on a
# header only the precompiled one brings in.

option(TABULON_PCH "Precompile the Qt, standard-library and abseil headers every file pulls in" ON)

set(tabulon_pch_headers
    <algorithm> <array> <cmath> <deque> <functional> <limits> <map> <memory> <optional> <random>
    <span> <string> <utility> <vector>
    <absl/container/flat_hash_map.h> <absl/container/flat_hash_set.h>
    <QApplication> <QColor> <QDateTime> <QEvent> <QHash> <QImage> <QKeyEvent> <QLineEdit>
    <QMetaProperty> <QPainter> <QPalette> <QPointer> <QString> <QStringList> <QTimer>
    <QVarLengthArray> <QVariant> <QWidget> <QAbstractScrollArea> <QWindow>
)
set(tabulon_test_pch_headers ${tabulon_pch_headers} <gtest/gtest.h> <QTest>)

# Every target defined in <dir> and below, into <out>.
function(tabulon_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        tabulon_collect_targets(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called at the end of the top-level list, once every target exists.
function(tabulon_speed_up_build)
    if(NOT TABULON_PCH)
        return()
    endif()
    tabulon_collect_targets(${PROJECT_SOURCE_DIR} targets)
    set(dir ${PROJECT_BINARY_DIR}/precompiled)
    file(CONFIGURE OUTPUT ${dir}/Precompiled.cpp
        CONTENT "// Compiles the precompiled header that the other targets reuse.\n")
    add_library(tabulon_precompiled OBJECT ${dir}/Precompiled.cpp)
    target_link_libraries(tabulon_precompiled PRIVATE Qt6::Widgets absl::flat_hash_map)
    target_precompile_headers(tabulon_precompiled PRIVATE ${tabulon_pch_headers})
    if(TARGET tabulon_testsupport)
        add_library(tabulon_test_precompiled OBJECT ${dir}/Precompiled.cpp)
        target_link_libraries(tabulon_test_precompiled
            PRIVATE Qt6::Widgets Qt6::Test absl::flat_hash_map GTest::gtest GTest::gmock)
        target_precompile_headers(tabulon_test_precompiled PRIVATE ${tabulon_test_pch_headers})
    endif()
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        if(target MATCHES "_tests$")
            # The test executables' own flags must match their header's: all link QTest.
            target_link_libraries(${target} PRIVATE Qt6::Test)
            target_precompile_headers(${target} REUSE_FROM tabulon_test_precompiled)
        else()
            target_link_libraries(${target} PRIVATE absl::flat_hash_map)
            target_precompile_headers(${target} REUSE_FROM tabulon_precompiled)
        endif()
    endforeach()
endfunction()
