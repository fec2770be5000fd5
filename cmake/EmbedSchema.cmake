# Run as a script: writes the .sql files of FOLDER, in name order, to OUTPUT as C++ string literals.

file(GLOB scripts ${FOLDER}/*.sql)
set(literals "")
foreach(script IN LISTS scripts)
    file(READ ${script} text)
    string(APPEND literals "R\"schema(${text})schema\",\n")
endforeach()
file(WRITE ${OUTPUT} "${literals}")
