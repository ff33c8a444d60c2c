# SPDX-License-Identifier: GPL-2.0-or-later
# Writes OUT, a C++ source holding each .po file of CATALOGUES as a string,
# or with PO_FOLDER each as a file of that folder (the page fetches those):
# its entries only, without the header, the comments (bar the "#," flags) and
# the blank lines, which the game never reads and the page would download.
set(body "")
set(table "")
set(n 0)
foreach(po ${CATALOGUES})
  get_filename_component(code ${po} NAME_WE)
  file(READ ${po} text)
  string(PREPEND text "\n")
  string(REGEX REPLACE "\n#([^,\n][^\n]*)?" "" text "${text}")
  string(REGEX REPLACE "\n\n+" "\n" text "${text}")
  string(REGEX REPLACE "^\n" "" text "${text}")
  string(REGEX REPLACE "^msgid \"\"\nmsgstr \"\"\n(\"[^\n]*\n)*" "" text "${text}")
  if(PO_FOLDER)
    file(WRITE ${PO_FOLDER}/${code}.po.tmp "${text}")
    file(RENAME ${PO_FOLDER}/${code}.po.tmp ${PO_FOLDER}/${code}.po)
  endif()
  string(APPEND body "const char kCatalogue${n}[] = R\"vant02po(${text})vant02po\";\n")
  string(APPEND table "    {\"${code}\", kCatalogue${n}},\n")
  math(EXPR n "${n} + 1")
endforeach()
if(PO_FOLDER)
  return()
endif()
if(n EQUAL 0)
  set(table "    {\"\", \"\"},\n")
endif()
file(WRITE ${OUT}.tmp "// Generated from data/lang/*.po; do not edit.\n"
  "#include \"world/builtin_catalogues.h\"\n\nnamespace {\n${body}"
  "const BuiltInCatalogue kCatalogues[] = {\n${table}};\n}  // namespace\n\n"
  "std::span<const BuiltInCatalogue> BuiltInCatalogues() { return kCatalogues; }\n")
file(RENAME ${OUT}.tmp ${OUT})
