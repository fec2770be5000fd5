# The libraries we build on. Their Debian packages are listed in scripts/packages.txt.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Network WebSockets Widgets PrintSupport Svg Multimedia Test)
# Qt Test also defines each folder's own paths, with which folders could not share a precompiled header.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
# Nor may the network's definitions differ between the folders that use it and those that share their headers.
set_target_properties(Qt6::Network Qt6::WebSockets PROPERTIES INTERFACE_COMPILE_DEFINITIONS "")

# Only for making a certificate: Qt can read certificates but not make them.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)

find_package(SQLite3 REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(GTest REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(Sodium REQUIRED IMPORTED_TARGET libsodium)
find_library(CSV_LIBRARY csv REQUIRED)
