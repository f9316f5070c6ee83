# Profiles.cmake - the bundle's colour profiles in <share>/Profiles, copied at configure time from the
# ICC profiles Debian ships with Ghostscript's common files (package libgs-common).
set(_profiles_src /usr/share/color/icc/ghostscript)
set(_profiles_dst ${CORVANTINE_SHARE_DIR}/Profiles)
file(MAKE_DIRECTORY ${_profiles_dst})
foreach(pair "srgb.icc|sRGB Profile.icc" "default_rgb.icc|Generic RGB Profile.icc"
             "default_cmyk.icc|Generic CMYK Profile.icc")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  if(EXISTS ${_profiles_src}/${from})
    configure_file(${_profiles_src}/${from} "${_profiles_dst}/${to}" COPYONLY)
  else()
    message(WARNING "colour profile ${_profiles_src}/${from} missing: install libgs-common")
  endif()
endforeach()
