// The controller's line lists that connect the editor, the assembler's rows and
// the memory grid after an assembly.
#include "mainwindow/tmainform.h"

#include "assembler/intake/source_views.h"
#include "assembler/pipeline/basic_data.h"
#include "platform/editor_text.h"
#include "platform/text_trim.h"

#include <algorithm>

int TMainForm::ResetLineTexts()
{
    // One blank per editor line: a line the assembler does not rebuild keeps its row.
    mslLineText = QStringList(GetMemoLineCount(), QStringLiteral(" "));
    return static_cast<int>(mslLineText.size());
}

int TMainForm::CopyBdLines(TBasicData* bd)
{
    mslBdLine.clear();
    const int lines = GetMemoLineCount();
    for (int i = 0; i < lines; ++i) {
        // Rows past the table read as empty: such lines hold no code the assembler kept.
        const QString* row = bd && i <= TBasicData::kMaxPSc4Row ? bd->GetPSc4(i) : nullptr;
        mslBdLine.append(row ? *row : QString());
    }
    return static_cast<int>(mslBdLine.size());
}

int TMainForm::ApplyLineTexts()
{
    const qsizetype n = std::min(mslLineText.size(), mslDspLine.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString rebuilt = trimRightBlanks(mslLineText[i]);
        if (!rebuilt.isEmpty())
            mslDspLine[i] = rebuilt;
    }
    return 0;
}

int TMainForm::BuildSourceViews()
{
    RemoveSpaceBeforeComma(mslBdLine, mslDspLine);
    ApplyLineTexts();
    return MergeMemoAndDspLines(Memo ? editorLines(Memo) : QStringList(), mslDspLine, mslMemoSpan);
}
