# One static library per source folder, made from the folder's own *.cpp files.
# Window-free folders link Qt Core only, so a stray widget include fails to
# compile there. Libraries may call one another freely: they are linked whole
# into the one shared library `quorv` (src/CMakeLists.txt) that `quorv_all`
# stands for.

set(QUORV_ALL_LIBRARIES "" CACHE INTERNAL "")
set(QUORV_WINDOWFREE_LIBRARIES "" CACHE INTERNAL "")

# Precompiled headers. Compiling one is the largest single step of a cold
# build, so there is one for window-free code, one for code with windows and
# one for the tests (made by the test support library), each shared by every
# target of its kind. The owners carry the same flags as their users; where a
# user adds a flag that would change the headers, the compiler falls back to
# the plain headers, slower but the same.
set(QUORV_PCH_CORE
    <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QDateTime> <QFile> <QDir>
    <QFileInfo> <QTextStream> <QRegularExpression> <QDebug>
    <string> <vector> <map> <memory> <functional> <optional> <cstdint>)
set(QUORV_PCH_WIDGETS <QWidget> <QApplication> <QPainter> <QEvent>)

function(quorv_common_settings target)
    # The build folders' paths live in a generated header, not in -D flags,
    # so that two checkouts compile identical command lines and share ccache.
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
endfunction()

# Makes the target the owner of a precompiled header that others reuse.
function(quorv_precompile_own target widgets)
    target_precompile_headers(${target} PRIVATE ${QUORV_PCH_CORE})
    if(widgets)
        target_precompile_headers(${target} PRIVATE ${QUORV_PCH_WIDGETS})
    endif()
endfunction()

foreach(kind core widgets)
    set(stub ${CMAKE_BINARY_DIR}/quorv_pch_${kind}.cpp)
    if(NOT EXISTS ${stub})
        file(WRITE ${stub} "// owner of a shared precompiled header\n")
    endif()
    add_library(quorv_pch_${kind} STATIC ${stub})
    target_link_libraries(quorv_pch_${kind} PUBLIC Qt6::Core)
    quorv_common_settings(quorv_pch_${kind})
endforeach()
target_link_libraries(quorv_pch_widgets PUBLIC Qt6::Gui Qt6::Widgets)
quorv_precompile_own(quorv_pch_core OFF)
quorv_precompile_own(quorv_pch_widgets ON)

# Gives the target the shared precompiled header of its kind.
function(quorv_precompile target widgets)
    if(widgets)
        target_precompile_headers(${target} REUSE_FROM quorv_pch_widgets)
    else()
        target_precompile_headers(${target} REUSE_FROM quorv_pch_core)
    endif()
endfunction()

# Reruns moc when the glob brings new files: the moc step's dependency list
# only holds the files it parsed last time, so a new header with Q_OBJECT would
# go unseen in an existing build folder. moc parses this generated header too,
# and it changes exactly when the folder's list of files does.
function(quorv_moc_follows_glob target sources)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.h)
    string(REPLACE ";" "\n// " content "${sources}")
    file(CONFIGURE OUTPUT ${list_file} CONTENT "// Files of ${target}:\n// ${content}\n")
    target_sources(${target} PRIVATE ${list_file})
endfunction()

function(quorv_folder_library name dir)
    cmake_parse_arguments(ARG "WIDGETS" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    set(cpp ${sources})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    if(cpp)
        # Gone, so that build steps that knew the stub see the folder changed.
        file(REMOVE ${stub})
    else()
        # An empty folder still gets a library, so that the link group is stable.
        if(NOT EXISTS ${stub})
            file(WRITE ${stub} "// no sources yet\n")
        endif()
        list(APPEND sources ${stub})
    endif()
    add_library(${name} STATIC ${sources})
    quorv_moc_follows_glob(${name} "${sources}")
    target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBS})
    if(ARG_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets)
    endif()
    quorv_common_settings(${name})
    quorv_precompile(${name} ${ARG_WIDGETS})
    set(QUORV_ALL_LIBRARIES ${QUORV_ALL_LIBRARIES} ${name} CACHE INTERNAL "")
    if(NOT ARG_WIDGETS)
        set(QUORV_WINDOWFREE_LIBRARIES ${QUORV_WINDOWFREE_LIBRARIES} ${name} CACHE INTERNAL "")
    endif()
endfunction()
