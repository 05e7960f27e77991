# Writes the service worker (sw.js.in) for the page's FILES in FOLDER: its
# cache is named by a digest of them all, so a new version of any file is a new
# cache, and the list is what it keeps ("./" for the page's own address).
set(_digests "")
set(_list "'./'")
foreach(_file IN LISTS FILES)
  file(SHA256 ${FOLDER}/${_file} _digest)
  string(APPEND _digests "${_file}:${_digest}\n")
  string(APPEND _list ", '${_file}'")
endforeach()
string(SHA256 _version "${_digests}")
string(SUBSTRING ${_version} 0 16 ZIMBALO_PAGE_VERSION)
set(ZIMBALO_PAGE_FILES "${_list}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
