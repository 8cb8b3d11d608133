# `expect(file what)`: notes in `failures` when `file` does not hold `what`.
# Included by the checks run with cmake -P; each reports `failures` itself.
set(failures "")
macro(expect file what)
    file(READ "${file}" _text)
    string(FIND "${_text}" "${what}" _at)
    if(_at EQUAL -1)
        string(APPEND failures "\n  ${file} lacks: ${what}")
    endif()
endmacro()
