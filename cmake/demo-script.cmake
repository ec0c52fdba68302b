# demo-script.cmake - the demo company's SQL script (AAP_DEMO_SCRIPT), made at
# configure time from the tree's one company schema (demo/company-schema.sql,
# AAP_COMPANY_SCHEMA_SQL) followed by the demo's rows (demo/demo.sql).
#
# The build's demo company (demo/CMakeLists.txt) and every test that builds
# the demo run this one script, and the tests' own companies start from the
# same schema, so the tables are written down once.  The script is rewritten
# only when its content changes, and configuring again follows an edit of
# either file.

set(AAP_COMPANY_SCHEMA_SQL ${PROJECT_SOURCE_DIR}/demo/company-schema.sql)
set(AAP_DEMO_ROWS_SQL ${PROJECT_SOURCE_DIR}/demo/demo.sql)
set(AAP_DEMO_SCRIPT ${PROJECT_BINARY_DIR}/demo/demo-company.sql)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${AAP_COMPANY_SCHEMA_SQL} ${AAP_DEMO_ROWS_SQL})
file(READ ${AAP_COMPANY_SCHEMA_SQL} aap_company_schema)
file(READ ${AAP_DEMO_ROWS_SQL} aap_demo_rows)
file(WRITE ${AAP_DEMO_SCRIPT}.new "${aap_company_schema}\n${aap_demo_rows}")
file(COPY_FILE ${AAP_DEMO_SCRIPT}.new ${AAP_DEMO_SCRIPT} ONLY_IF_DIFFERENT)
file(REMOVE ${AAP_DEMO_SCRIPT}.new)
