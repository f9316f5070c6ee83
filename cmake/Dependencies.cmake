# Dependencies.cmake - every outside library, found once as an imported target named PkgConfig::<NAME>.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(CAIRO     REQUIRED IMPORTED_TARGET cairo cairo-pdf cairo-ps cairo-svg)
pkg_check_modules(PIXMAN    REQUIRED IMPORTED_TARGET pixman-1)
pkg_check_modules(PANGO     REQUIRED IMPORTED_TARGET pango pangocairo pangoft2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(HARFBUZZ  REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(HARFBUZZ_SUBSET REQUIRED IMPORTED_TARGET harfbuzz-subset)
pkg_check_modules(LCMS2     REQUIRED IMPORTED_TARGET lcms2)
pkg_check_modules(ICU       REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(PLIST     REQUIRED IMPORTED_TARGET libplist-2.0)
# the update check's HTTPS transfers (toolbox/net)
pkg_check_modules(CURL      REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(GSF       REQUIRED IMPORTED_TARGET libgsf-1)
# spelling in the rich-text editor (dictionaries: hunspell)
pkg_check_modules(ENCHANT   REQUIRED IMPORTED_TARGET enchant-2)
pkg_check_modules(LIBXML2   REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(GLIB      REQUIRED IMPORTED_TARGET glib-2.0 gobject-2.0 gio-2.0)
pkg_check_modules(POPPLER   REQUIRED IMPORTED_TARGET poppler-glib)
pkg_check_modules(JPEG      REQUIRED IMPORTED_TARGET libjpeg)
# JPEG 2000 pictures written by exports and read by imports
pkg_check_modules(OPENJP2   REQUIRED IMPORTED_TARGET libopenjp2)
# the movie decoder module (toolbox/movies/gstreamer), loaded when the first movie opens
pkg_check_modules(GSTREAMER REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-app-1.0 gstreamer-video-1.0
                  gstreamer-pbutils-1.0 gio-2.0)
# pictures imported: GIF, bitmaps, icons, XPM, XBM and Targa through gdk-pixbuf's loaders; TIFF; WebP
pkg_check_modules(GDKPIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
pkg_check_modules(TIFF      REQUIRED IMPORTED_TARGET libtiff-4)
pkg_check_modules(WEBP      REQUIRED IMPORTED_TARGET libwebp libwebpdemux)
pkg_check_modules(GTK3      REQUIRED IMPORTED_TARGET gtk+-3.0 gtk+-unix-print-3.0)
pkg_check_modules(X11       REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(ZLIB      REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(XLSXWRITER IMPORTED_TARGET xlsxwriter)

find_package(nlohmann_json 3 REQUIRED)

# Loki ships headers and a library without a pkg-config file.
find_path(LOKI_INCLUDE_DIR loki/SmartPtr.h REQUIRED)
find_library(LOKI_LIBRARY loki REQUIRED)
add_library(Loki::loki UNKNOWN IMPORTED)
set_target_properties(Loki::loki PROPERTIES IMPORTED_LOCATION ${LOKI_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${LOKI_INCLUDE_DIR})

if(CORVANTINE_TESTS)
  find_package(GTest REQUIRED)
  # The desktop tests inject input through the X server's test extension.
  pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)
endif()
if(CORVANTINE_BENCH)
  find_package(benchmark REQUIRED)
endif()
