# Compiler settings shared by every target of the project.
add_library(ralvex_common INTERFACE)
target_compile_features(ralvex_common INTERFACE cxx_std_20)
target_compile_definitions(ralvex_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_KEYWORDS
    QT_USE_QSTRINGBUILDER)
target_compile_options(ralvex_common INTERFACE -Wall -Wextra -Wpedantic)

# CI builds with warnings as errors, so that none creeps in unseen; a
# developer's build only shows them, so that a new compiler's warning does
# not stop the work.
option(RALVEX_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(RALVEX_WARNINGS_AS_ERRORS)
    target_compile_options(ralvex_common INTERFACE -Werror)
endif()

# The hardening of Debian's own builds (dpkg-buildflags): checked string and
# memory functions, stack protection, format checks, read-only relocations
# bound at start and a position-independent executable. The sanitizer and
# fuzzing builds turn it off, because the checked functions bypass the
# sanitizers' own checks.
option(RALVEX_HARDENING "Build with the distribution's hardening flags" ON)
if(RALVEX_HARDENING)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    target_compile_options(ralvex_common INTERFACE
        -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2
        -fstack-protector-strong
        -Wformat -Werror=format-security)
    target_link_options(ralvex_common INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
