// A fixture holding the program-extraction checker and its tables, reset around each test.
#pragma once

#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/prg_table.h"
#include "foundation/asm_setting.h"
#include "support/fake_main_window_view.h"
#include "support/message_recorder.h"

#include <QStringList>
#include <gtest/gtest.h>

// The program-extraction checker and the tables it writes, reset around each
// test, with a stand-in for the window as the core's view and every box recorded.
class IntakeTest : public ::testing::Test {
protected:
    IntakeTest() : savedSetting(*pAsmSetting)
    {
        pAsmSetting->SetRetSemiColonErrorFlag(0);
        setEnglish(true);
    }

    ~IntakeTest() override
    {
        *pAsmSetting = savedSetting;
        resetAll();
    }

    static TakePrgOut& tpo() { return *pTakePrgOut; }
    static TBasicData& bd() { return *pBasicData; }
    static CorrectScode& cs() { return *pCorrectScode; }

    void setEnglish(bool english)
    {
        const int flag = english ? 1 : 0;
        view.setLanguage(flag);
        pAsmSetting->SetEnglish(flag);
        resetAll();
        cs().SetEnglishFlag(flag);
    }

    void resetAll()
    {
        tpo().ResetTPO();
        bd().ResetBD();
        cs().ResetAll();
        pPrgTable->ResetPrgTable();
        pVersionText->Reset();
        tpo().FileInGuard = 0;
    }

    // The source read and normalised, as the first steps of an assembly do.
    int intake(const QStringList& lines, const QString& fileName = {})
    {
        tpo().FileInGuard = 0;
        const int read = tpo().FileIn(&bd(), {lines, lines, fileName});
        return read != 0 ? read : tpo().EditSrcLines(&bd());
    }

    // Intake, both START/END checks and the hand-out, stopping where an
    // assembly would; the first non-zero result, or 0.
    int extract(const QStringList& lines)
    {
        if (int r = intake(lines))
            return r;
        if (int r = tpo().CkStartEndAriNasi(&bd()); r != 0 || tpo().ErrorKazu > 0)
            return r;
        if (int r = tpo().CkStartEndKazu(&bd()); r != 0 || tpo().ErrorKazu > 0)
            return r;
        tpo().SetPrgKazuToAll();
        tpo().SetStartEndLinesToAll();
        return 0;
    }

    static QStringList msg() { return tpo().mslMsg; }

    MessageRecorder boxes;
    AsmSetting savedSetting;
    // The core's view of the window while the test runs.
    FakeMainWindowView view;
};
