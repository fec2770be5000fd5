# The few kinds of target that this project has.

# A set of library headers that is compiled once and reused by many targets.
function(quorvel_precompiled_headers name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;HEADERS")
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PUBLIC ${arg_USES})
    target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

set(core_headers
    <algorithm> <array> <functional> <map> <memory> <optional> <set> <span> <string> <unordered_map> <vector>
    <QDateTime> <QHash> <QList> <QMap> <QSet> <QString> <QStringList>)
set(widget_headers
    ${core_headers}
    <QAction> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QKeyEvent> <QLabel>
    <QLineEdit> <QListWidget> <QMenu> <QMessageBox> <QPlainTextEdit> <QPointer> <QPushButton> <QRadioButton>
    <QTabWidget> <QTableView> <QTimer> <QToolButton> <QTreeWidget>)

quorvel_precompiled_headers(core_headers USES Qt6::Core HEADERS ${core_headers})
quorvel_precompiled_headers(widget_headers USES Qt6::Widgets HEADERS ${widget_headers})
quorvel_precompiled_headers(test_headers USES Qt6::Widgets Qt6::Test GTest::gmock
    HEADERS ${widget_headers} <QTest> <gmock/gmock.h> <gtest/gtest.h>)

# Every source and header in a folder and below it.
function(quorvel_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# The library of one folder of src/. It has windows unless it says NO_WIDGETS.
function(quorvel_folder name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_WIDGETS" "" "USES")
    quorvel_sources(sources ${PROJECT_SOURCE_DIR}/src/${name})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES})
    if(arg_NO_WIDGETS)
        target_precompile_headers(${name} REUSE_FROM core_headers)
    else()
        target_precompile_headers(${name} REUSE_FROM widget_headers)
    endif()
endfunction()

# The tests of one folder of tests/, as the program NAME_tests under the CTest label NAME.
function(quorvel_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
    quorvel_sources(sources ${PROJECT_SOURCE_DIR}/tests/${name})
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${arg_USES})
    target_precompile_headers(${name}_tests REUSE_FROM test_headers)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()

# Builds the .sql files of a folder into a target, which includes them as "Schema.inc".
function(quorvel_schema target folder)
    file(GLOB scripts CONFIGURE_DEPENDS ${folder}/*.sql)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/schema/Schema.inc)
    add_custom_command(OUTPUT ${output} DEPENDS ${scripts}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DOUTPUT=${output} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedSchema.cmake)
    target_sources(${target} PRIVATE ${output})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/schema)
endfunction()
