# What the tests and benchmarks need from the machine, looked for when the build
# is configured. A part whose tools are missing is left out with a warning that
# names the Debian packages to install (scripts/install-deps test installs every
# one), so that no test or benchmark goes missing without a word.
#
#   zimbalo_find_tools(<var> <part> <program>=<package> ...)
#
# finds each program (cached as ZIMBALO_TOOL_<program>) and sets <var> TRUE when
# all are there; otherwise FALSE, and warns that <part> is left out.
function(zimbalo_find_tools var part)
  set(_missing "")
  foreach(_pair IN LISTS ARGN)
    string(FIND "${_pair}" "=" _at)
    string(SUBSTRING "${_pair}" 0 ${_at} _tool)
    math(EXPR _at "${_at} + 1")
    string(SUBSTRING "${_pair}" ${_at} -1 _package)
    string(MAKE_C_IDENTIFIER "${_tool}" _id)
    find_program(ZIMBALO_TOOL_${_id} ${_tool})
    if(NOT ZIMBALO_TOOL_${_id})
      list(APPEND _missing "${_tool} (Debian: ${_package})")
    endif()
  endforeach()
  if(_missing)
    zimbalo_left_out("${part}" "${_missing}")
    set(${var} FALSE PARENT_SCOPE)
  else()
    set(${var} TRUE PARENT_SCOPE)
  endif()
endfunction()

# zimbalo_left_out(<part> <what is missing, with its package>): the warning.
function(zimbalo_left_out part missing)
  string(REPLACE ";" ", " _missing "${missing}")
  message(WARNING "${part}: left out; missing ${_missing} (scripts/install-deps test installs them)")
endfunction()
