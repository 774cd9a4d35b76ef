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
