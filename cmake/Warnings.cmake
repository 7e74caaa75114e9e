# Our own targets build with warnings as errors; third-party headers come in as system includes.
# At -O3 GCC 12 reports false out-of-bounds and overlapping-copy warnings from inside the
# standard library's own code (std::string, std::vector), so the optimised build leaves them out.
# The fuzzing build uses clang, whose warnings differ; it reports them without stopping.
function(ragdoll_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<NOT:$<BOOL:${RAGDOLL_FUZZ}>>:-Werror> -Wno-unused-parameter
                         $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-restrict -Wno-array-bounds -Wno-stringop-overflow>)
endfunction()
