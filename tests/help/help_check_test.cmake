# The help check on the pages as they are, which must pass, and on a copy with faults planted,
# each of which it must name: a Japanese text unmarked in an English page and in an attribute,
# a Japanese mark taken from inside an English quote of a Japanese page, English captions
# unmarked in Japanese pages, pages marked with the other folder's language, tags closed out of
# order, a long code in a table cell and in running text that may not break, instruction forms
# outside code in running text, and a style sheet that lets code shrink, instruction forms
# break and quoted texts run off the screen.
# Run with -DPYTHON=<python3> -DCHECK=<help_check.py> -DHELP_DIR=<Help_html>
# -DWORK_DIR=<a scratch folder>.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${PYTHON} ${CHECK} ${HELP_DIR}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The help pages do not pass the help check:\n${out}${err}")
endif()

set(copy ${WORK_DIR}/help_check_plants)
file(REMOVE_RECURSE ${copy})
file(COPY ${HELP_DIR}/ DESTINATION ${copy})

# Replaces `old` by `new` once in `file` (relative to the copy); it must be there.
function(plant file old new)
    file(READ ${copy}/${file} text)
    string(FIND "${text}" "${old}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${file} no longer holds ${old}: plant another fault")
    endif()
    string(LENGTH "${old}" length)
    string(SUBSTRING "${text}" 0 ${at} before)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${text}" ${after} -1 rest)
    file(WRITE ${copy}/${file} "${before}${new}${rest}")
endfunction()

plant(en/stop_boxes.html "<span lang=\"ja\"><code>中止しました。</code></span>"
    "<span><code>中止しました。</code></span>")
plant(en/messages.html "<h1>" "<h1 title=\"指摘\">")
plant(ja/stop_boxes.html "COMET2<span lang=\"ja\">！</span>" "COMET2！")
plant(en/first_lesson.html "<code>メモ：</code></span>" "<code>メモ：</span></code>")
plant(en/stop_boxes.html "<table class=\"boxes\">" "<table>")
plant(ja/time_machine.html "<b lang=\"en\">Power Supply</b>" "<b>Power Supply</b>")
plant(ja/introduction.html "「<span lang=\"en\">Move to</span>」" "「Move to」")
plant(en/casl_basics.html "<html lang=\"en\">" "<html lang=\"ja\">")
plant(ja/casl_basics.html "<html lang=\"ja\">" "<html>")
plant(en/messages.html "<code class=\"quote\">Error: START" "<code>Error: START")
plant(en/instructions.html "<code>SLA GR1,2</code>" "SLA GR1,2")
plant(ja/programs_call.html "<code>CALL 名前</code>" "CALL 名前")
plant(style.css "font-family: monospace, monospace;" "font-family: monospace;")
plant(style.css "code { white-space: nowrap; }" "")
plant(style.css "code.quote, " "")

execute_process(COMMAND ${PYTHON} ${CHECK} ${copy}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
    message(FATAL_ERROR "The help check passed a copy with faults planted:\n${out}${err}")
endif()
# Each a pattern of one line of the check's report.
set(at "[0-9]+:[0-9]+: ")
foreach(expected
        "en/stop_boxes.html:${at}Japanese \"中止しました。\" outside lang=\"ja\""
        "en/messages.html:${at}Japanese \"指摘\" in the title of <h1> outside lang=\"ja\""
        "ja/stop_boxes.html:${at}Japanese \"！\" outside lang=\"ja\""
        "en/first_lesson.html:${at}</span> closes <code>"
        "en/stop_boxes.html:${at}the code \"An unregistered machine code of\" in a table cell"
        "ja/time_machine.html:${at}English \"Power Supply\" inside lang=\"ja\" without"
        "ja/introduction.html:${at}English \"Move to\" inside lang=\"ja\" without"
        "en/casl_basics.html:${at}<html> has lang=\"ja\" in a page under en/"
        "ja/casl_basics.html:${at}<html> has lang=\"\" in a page under ja/"
        "en/messages.html:${at}the code \"Error: START assembler instruction is not found anywhere.\" is wider"
        "en/instructions.html:${at}the instruction form \"SLA GR1,2\" outside code"
        "ja/programs_call.html:${at}the instruction form \"CALL 名前\" outside code"
        "style.css: code has no font-family beside the bare generic"
        "style.css: kbd has no font-family beside the bare generic"
        "style.css: \"code\" is not white-space: nowrap"
        "style.css: \"code.quote\" is not white-space: normal")
    if(NOT out MATCHES "(^|\n)${expected}")
        message(FATAL_ERROR "The help check did not report \"${expected}\":\n${out}${err}")
    endif()
endforeach()
file(REMOVE_RECURSE ${copy})
