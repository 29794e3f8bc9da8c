# Unity builds: each target's files are compiled in batches, one translation unit per batch, so the Qt,
# standard-library and GoogleTest headers every file includes are parsed, and their inline functions
# compiled, once per batch instead of once per file. Every file still compiles on its own
# (-DTABULON_UNITY=OFF), which is why no file may lean on what an earlier file of its batch includes.
#
# Names at file scope (anonymous namespaces, static functions) share the batch: two files of one target
# cannot both define a helper of the same name.

option(TABULON_UNITY "Compile each target's files in batches" ON)
set(TABULON_UNITY_BATCH_SIZE 16 CACHE STRING "Files per batch of a unity build")

if(TABULON_UNITY)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${TABULON_UNITY_BATCH_SIZE})
    # GCC warns about a type of an anonymous namespace used by a class outside the main file, and in a
    # batch every file but the first is outside it. Clang has no such warning.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# Shared libraries: a change inside one library relinks that library alone. The programs and test
# executables that load it are not relinked (their link does not depend on a shared library's file),
# which is what keeps touching one engine file from relinking every test executable.
# Inside another project the choice is that project's: a BUILD_SHARED_LIBS it sets holds here too, and
# without one this folder alone builds shared libraries.
if(PROJECT_IS_TOP_LEVEL)
    option(BUILD_SHARED_LIBS "Build the libraries as shared libraries" ON)
elseif(NOT DEFINED BUILD_SHARED_LIBS)
    set(BUILD_SHARED_LIBS ON)
endif()
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
