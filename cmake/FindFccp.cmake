# libfccp, the header-only C++ CSV parser (Debian: libfccp-dev): the target
# Fccp::Fccp. CMAKE_DISABLE_FIND_PACKAGE_Fccp=ON hides it.
find_path(Fccp_INCLUDE_DIR libfccp/csv.h)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Fccp REQUIRED_VARS Fccp_INCLUDE_DIR)
if(Fccp_FOUND AND NOT TARGET Fccp::Fccp)
  add_library(Fccp::Fccp INTERFACE IMPORTED)
  set_target_properties(Fccp::Fccp PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${Fccp_INCLUDE_DIR})
endif()
