# One static library per source folder, made from the folder's own *.cpp files.
# Window-free folders link Qt Core only, so a stray widget include fails to
# compile there. Libraries may call one another freely: everything links
# through the one group `quorv_all`, which the linker rescans.

set(QUORV_ALL_LIBRARIES "" CACHE INTERNAL "")

function(quorv_precompile target widgets)
    target_precompile_headers(${target} PRIVATE
        <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QDateTime> <QFile> <QDir>
        <QFileInfo> <QTextStream> <QRegularExpression> <QDebug>
        <string> <vector> <map> <memory> <functional> <optional> <cstdint>)
    if(widgets)
        target_precompile_headers(${target} PRIVATE <QWidget> <QApplication> <QPainter> <QEvent>)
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
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBS})
    if(ARG_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Gui Qt6::Widgets)
    endif()
    target_compile_definitions(${name} PUBLIC
        QUORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        QUORV_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources"
        QUORV_PROGRAM_DIR="${QUORV_PROGRAM_DIR}")
    quorv_precompile(${name} ${ARG_WIDGETS})
    set(QUORV_ALL_LIBRARIES ${QUORV_ALL_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()
