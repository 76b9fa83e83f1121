# Who and what the installed program says it is. Read by packaging/ and by tests/packaging/,
# so that the tests look for the same names that the install rules write.

# Reverse-DNS id of the desktop application: the name of the launcher entry, the icon and the
# AppStream component. Use a domain the project controls once it has one.
set(PINARKI_APP_ID "org.example.pinarki" CACHE STRING
    "Reverse-DNS id of the desktop application (launcher entry, icon, AppStream id)")
set(PINARKI_HOMEPAGE "https://example.org/pinarki" CACHE STRING
    "Project home page, shown by software centres and in the package")
set(PINARKI_SCREENSHOT_URL "${PINARKI_HOMEPAGE}/screenshot.png" CACHE STRING
    "Public address of the main window's screenshot for the AppStream metadata")
set(PINARKI_MAINTAINER "Pinarki maintainers <maintainers@users.noreply.c-seed-26de0343.example>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")

# The sizes of the program icon in the hicolor theme, and where the build draws them.
set(PINARKI_ICON_SIZES 16 32 48 64 128 256)
set(PINARKI_ICON_ROOT "${PROJECT_BINARY_DIR}/packaging/icons/hicolor")
