// A fixture holding the assembler's tables as one assembly leaves them, reset around each test.
#pragma once

#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/label_list.h"
#include "assembler/pipeline/prg_table.h"
#include "foundation/asm_setting.h"
#include "support/fake_main_window_view.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

// The assembler's tables as one assembly leaves them, reset around each
// test, with a stand-in for the window registered as the core's view
// (language, load offset, machine and line maps) and every box recorded.
class AsmTablesTest : public ::testing::Test {
protected:
    AsmTablesTest() : savedSetting(*pAsmSetting)
    {
        pAsmSetting->SetCompactAssembleFlag(0);
        pAsmSetting->SetRetSemiColonErrorFlag(0);
        pAsmSetting->SetMaxNoRefLabelWarnKazu(3);
        setEnglish(true);
        resetTables();
    }

    ~AsmTablesTest() override
    {
        *pAsmSetting = savedSetting;
        resetTables();
        cs().SetPrgNrAtPresent(0);
    }

    static CorrectScode& cs() { return *pCorrectScode; }
    static TBasicData& bd() { return *pBasicData; }
    static PrgTable& pt() { return *pPrgTable; }
    static LabelList& ls() { return *pLabelList; }

    void resetTables()
    {
        cs().ResetAll();
        bd().ResetBD();
        pt().ResetPrgTable();
        ls().ClearLS();
        ls().WarningKazu = 0;
    }

    // The language of every table, as the driver gives it before an assembly.
    void setEnglish(bool english)
    {
        const int flag = english ? 1 : 0;
        view.setLanguage(flag);
        pAsmSetting->SetEnglish(flag);
        cs().SetEnglishFlag(flag);
        bd().SetEnglishFlag(flag);
        ls().ResetLS();
    }

    // The programs of the file by their START and END lines, in every table.
    void setPrograms(const std::vector<std::pair<int, int>>& lines)
    {
        const int n = static_cast<int>(lines.size());
        pAsmSetting->SetPrgKazu(n);
        cs().SetPrgKazuInFile(n);
        bd().SetPrgKazuInFile(n);
        pt().SetPrgKazuInFile(n);
        for (int p = 0; p < n; ++p) {
            const auto [start, end] = lines[p];
            cs().SetStartLine(start, p);
            cs().SetEndLine(end, p);
            bd().SetStartLine(p, start);
            bd().SetEndLine(p, end);
            pt().Record(p).Line = start;
            pt().Record(p).EndLine = end;
        }
    }

    static void setLabel(int line, const QString& label) { cs().Label[line] = label; }

    MessageRecorder boxes;
    AsmSetting savedSetting;
    // The core's view of the window while the test runs.
    FakeMainWindowView view;
};
