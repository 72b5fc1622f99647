# The Debian package of the lesson: cpack -G DEB in a build tree (README, "Install on classroom
# machines"). Included from the top-level CMakeLists.txt, where cpack looks for its settings.
set(CPACK_PACKAGE_NAME lesson-player)
set(CPACK_PACKAGE_VENDOR "Lesson player authors")
set(CPACK_PACKAGE_CONTACT "Lesson player authors <lesson-player@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "electronic informatics lesson on linear C++ programs")
# CPack puts the summary first and indents the body; an empty line separates paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A complete informatics lesson for school, in Bulgarian, on library functions
in linear C++ programs: the lesson plan point by point with viewing times,
26 programming tasks with a clock, hints and model solutions, a dictionary
of terms and background material for the teacher.

A teacher adapts the lesson to a class with a configuration file, written
with lcfwriter. Each user's answers are saved in a lesson folder under the
user's documents.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The Qt libraries it links come from shlibdeps; what it loads by name is listed: the Bulgarian
# texts of the standard buttons and the fonts that stand in for Times New Roman and Arial. The
# JPEG and GIF plugins its pictures need are part of libqt6gui6, which shlibdeps brings.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-user-dirs")
# The machine's settings file is the administrator's: kept on upgrade and removed on purge.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/conffiles)
include(CPack)
