# Copies the files of SRC into DST where the source is newer, so that a
# rebuild refreshes the shipped samples without overwriting files the user
# edited in the build folder afterwards.
file(GLOB files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
    if(NOT EXISTS ${DST}/${f} OR ${SRC}/${f} IS_NEWER_THAN ${DST}/${f})
        file(COPY ${SRC}/${f} DESTINATION ${DST})
    endif()
endforeach()
