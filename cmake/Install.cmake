# What `cmake --install` lays down. The programs find their data beside themselves, so all of it goes into
# one folder, and bin/ holds relative links. No path is built in: the tree can be moved as a whole.

set(program_folder lib/quorvel-media)
set(commands Media Tolvane quorvel-library)

install(TARGETS ${commands} quorvel-play DESTINATION ${program_folder})
install(TARGETS regwarden DESTINATION ${program_folder}/system)
install(DIRECTORY data/help data/media data/misc data/sample-library data/service DESTINATION ${program_folder}
    PATTERN README.md EXCLUDE)
get_directory_property(stamps DIRECTORY data DEFINITION stamps)
install(FILES ${stamps} DESTINATION ${program_folder}/system)

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/links)
foreach(command IN LISTS commands)
    file(CREATE_LINK ../${program_folder}/${command} ${PROJECT_BINARY_DIR}/links/${command} SYMBOLIC)
endforeach()
install(DIRECTORY ${PROJECT_BINARY_DIR}/links/ DESTINATION bin)

install(FILES apps/media/quorvel-media.desktop apps/tolvane/quorvel-tolvane.desktop
    DESTINATION share/applications)

# An install with sudo leaves the list of installed files to root. Removing it first lets the owner of the
# build install into a folder of their own afterwards.
install(CODE "file(REMOVE \"${PROJECT_BINARY_DIR}/install_manifest.txt\")")
