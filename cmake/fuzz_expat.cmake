# In the fuzz build the XML parser library is compiled from its source (fetched and
# checked by scripts/fuzz into KIV_FUZZ_EXPAT_DIR) with the same instrumentation as our
# code, so that the parser targets see its coverage and the sanitizers its accesses.
# Defines the target kiv_fuzz_expat; engine/platform links it instead of the system one.
if(NOT KIV_FUZZ OR NOT KIV_FUZZ_EXPAT_DIR)
  return()
endif()
set(expat_lib ${KIV_FUZZ_EXPAT_DIR}/expat/lib)
if(NOT EXISTS ${expat_lib}/xmlparse.c)
  message(FATAL_ERROR "KIV_FUZZ_EXPAT_DIR=${KIV_FUZZ_EXPAT_DIR} holds no expat/lib/xmlparse.c (run scripts/fuzz)")
endif()
add_library(kiv_fuzz_expat STATIC ${expat_lib}/xmlparse.c ${expat_lib}/xmlrole.c ${expat_lib}/xmltok.c)
target_include_directories(kiv_fuzz_expat SYSTEM BEFORE PUBLIC ${expat_lib} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/fuzz)
target_compile_options(kiv_fuzz_expat PRIVATE -w)
