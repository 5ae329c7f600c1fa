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

function(quorv_folder_library name dir)
    cmake_parse_arguments(ARG "WIDGETS" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    set(cpp ${sources})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(NOT cpp)
        # An empty folder still gets a library, so that the link group is stable.
        set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        if(NOT EXISTS ${stub})
            file(WRITE ${stub} "// no sources yet\n")
        endif()
        list(APPEND sources ${stub})
    endif()
    add_library(${name} STATIC ${sources})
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
