// A fixture holding the checkers' finding lists and counts, emptied around each test.
#pragma once

#include "assembler/intake/take_prg_out.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/game.h"
#include "assembler/pipeline/label_list.h"
#include "assembler/pipeline/prg_table.h"
#include "foundation/asm_setting.h"
#include "platform/string_grid.h"

#include <QStringList>
#include <gtest/gtest.h>

// The checkers' lists and counts emptied around each test, the settings kept,
// and no tip drawn, so a summary shows only what a test gathers.
class SummaryTest : public ::testing::Test {
protected:
    SummaryTest()
    {
        saved = *pAsmSetting;
        clearCheckers();
        // The next call of every routine is its fifth: no tip can be drawn then.
        for (int& c : Game::TipCounter)
            c = 3;
    }
    ~SummaryTest() override
    {
        *pAsmSetting = saved;
        clearCheckers();
    }
    static void clearCheckers()
    {
        for (Tool* t : {static_cast<Tool*>(pTakePrgOut), static_cast<Tool*>(pCorrectScode),
                        static_cast<Tool*>(pBasicData), static_cast<Tool*>(pLabelList),
                        static_cast<Tool*>(pPrgTable)}) {
            t->mslMsg.clear();
            t->mslMsgLimited.clear();
            t->ErrorKazu = t->WarningKazu = t->NoteKazu = t->MemoKazu = 0;
        }
    }
    // Column 1 of the first n rows.
    static QStringList rows(const StringGrid* grid, int n)
    {
        QStringList r;
        for (int i = 0; i < n; ++i)
            r << grid->cell(1, i);
        return r;
    }
    AsmSetting saved;
};
